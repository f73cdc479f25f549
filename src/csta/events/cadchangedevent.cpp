#include "csta/events/cadchangedevent.h"

#include "csta/xml/xmlwriting.h"

bool CadChangedEvent::parse(const std::string& xml)
{
    std::string type;
    const bool ok = generalParse(xml, eventRootName(m_name, true), {{"id", &params.id}, {"type", &type}});
    params.type = str2NtfChangeType(type);
    return ok && params.type != NtfChangeNone;
}
