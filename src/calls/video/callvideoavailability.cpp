#include "calls/video/callvideoavailability.h"

#include "data/calls/softphone.h"

CallVideoAvailability::CallVideoAvailability(SoftPhone *softPhone, QObject *parent)
    : ObjectAvailability(parent)
    , m_softPhone(softPhone)
{
    refresh();
}

void CallVideoAvailability::refresh()
{
    setAvailable(m_softPhone && m_softPhone->isActive());
}
