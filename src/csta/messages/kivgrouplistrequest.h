#pragma once

// The PBX systems of the group the user's PBX belongs to.

#include "csta/events/directoryevents.h"
#include "csta/messages/request.h"

struct GetKivGroupListResponse : CSTAGeneralResponse
{
    KivGroupsData data;
};

class GetKivGroupListRequest : public Request
{
public:
    GetKivGroupListRequest();
    std::string toXml() const override;
    // False for a text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    GetKivGroupListResponse* groupsResponse() const { return responseAs<GetKivGroupListResponse>(); }
};
