#include "csta/events/serviceevents.h"

#include "csta/xml/xmltools.h"

bool ServiceListEvent::parse(const std::string& xml)
{
    return m_parser.parse(xml, params.services);
}

bool ServicePresenceEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/agentPresence/", PropertyMap());
}

void ServicePresenceEvent::parseAttributes(_xmlXPathContext* const& context)
{
    params.roleId = getAttribute("/agentPresence", "roleId", context);
    params.status = getAttribute("/agentPresence", "status", context);
}
