// The event registry of a Connector: one processor per event root name,
// bound to a copy of the member of the callback table that receives the
// parsed event, taken now. Rebuilt in place when the table is replaced.

#include "csta/connector/connector.h"

#include "csta/connector/callbacktable.h"
#include "csta/events/eventdispatch.h"

void Connector::InitEventProcessors()
{
    std::lock_guard<std::recursive_mutex> lock(m_callbacksMutex);
    CstaEvents::installEventRoutes(*this, *m_callbacks);
}
