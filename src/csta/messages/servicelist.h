#pragma once

// The PBX's services: their records and the request for the whole list.

#include "csta/messages/callenums.h"
#include "csta/messages/standardrequest.h"

#include <string>
#include <vector>

struct _xmlXPathObject;

struct ServiceInfo
{
    std::string serviceId;
    std::string serviceDid;
    std::string serviceName;
    std::string serviceType;
    std::string extension;
    std::string homeSystem;
    std::string status;
    bool canChat = false;
    NtfChangeType changeType = NtfChangeNone;
};

// Reads a service list answer ("ServiceListResponse") or event
// ("ServiceListEvent").
struct ServiceListParser
{
    explicit ServiceListParser(bool isEvent) : isEvent(isEvent) {}
    // Appends "rowCount" records (the missing ones empty, never more than a
    // sane cap beyond those sent). False for a text that is not XML or a
    // list without "rowCount".
    bool parse(const std::string& xml, std::vector<ServiceInfo>& services) const;
    static ServiceInfo parseService(_xmlXPathObject* nodes, int index);

    bool isEvent;
};

struct GetServiceListResponse : CSTAGeneralResponse
{
    std::vector<ServiceInfo> services;
};

class GetServiceListRequest : public StandardRequest
{
public:
    GetServiceListRequest();
    bool parse(const std::string& answer) override;
    std::string requestName() const override { return "Get" + responseBaseName(); }
    std::string responseBaseName() const override { return "ServiceList"; }
    GetServiceListResponse* servicesResponse() const { return responseAs<GetServiceListResponse>(); }

private:
    ServiceListParser m_parser{false};
};
