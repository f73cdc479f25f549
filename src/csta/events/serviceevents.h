#pragma once

// Changes of the PBX's service list and the presence of a service. Parsed on
// the connector's worker thread.

#include "csta/events/eventparser.h"
#include "csta/messages/servicelist.h"

#include <string>
#include <vector>

struct ServiceListParams
{
    std::vector<ServiceInfo> services;
};

struct ServicePresenceParams
{
    std::string roleId;
    std::string status;
};

// Root "ServiceListEvent".
class ServiceListEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    ServiceListParams params;

private:
    ServiceListParser m_parser{true};
};

// Root "agentPresence".
class ServicePresenceEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    void parseAttributes(_xmlXPathContext* const& context) override;
    ServicePresenceParams params;
};
