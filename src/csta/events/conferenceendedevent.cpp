#include "csta/events/conferenceendedevent.h"

EventParser::PropertyMap ConferenceEndedEvent::properties() const
{
    auto* p = const_cast<ConfEndedParams*>(&params);
    return {{"confId", &p->confId}, {"accessId", &p->accessId}, {"groupId", &p->groupId}};
}
