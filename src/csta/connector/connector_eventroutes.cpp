// The event registry of a Connector: one processor per event root name,
// bound to the member of the callback table that receives the parsed event.
// The routes belong to the event dispatch layer, which fills them here from
// the callback table; until then every event is dropped by name.

#include "csta/connector/connector.h"

void Connector::InitEventProcessors()
{
}
