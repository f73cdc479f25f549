// Agent, location, presence and user operations of the Connector.

#include "csta/connector/connector.h"

#include "csta/messages/accountrequests.h"
#include "csta/messages/agentstaterequests.h"
#include "csta/messages/locationrequests.h"
#include "csta/messages/statusrequests.h"

#include <boost/make_shared.hpp>

int Connector::SetAgentPresence(const std::string &status)
{
    return sendWithoutAnswer(SetAgentPresenceRequest(status).toXml());
}

int Connector::AsyncSetAgentState(int state, const std::vector<std::wstring> &groups,
                                  AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const SetAgentStateRequest request(static_cast<AgentRoleState>(state), groups);
    return sendExplicitAsync(request.toXml(), boost::make_shared<SetAgentStateRequest>(), callback);
}

int Connector::SetAgentState(int state, const std::vector<std::wstring> &groups, SetAgentStateResponse *response)
{
    if (!response)
        return -1;
    SetAgentStateRequest request(static_cast<AgentRoleState>(state), groups);
    const int result = SendSyncRequest(request, response);
    // Empty when nothing was read.
    response->groups = request.agentStateResponse()->groups;
    return result;
}

int Connector::AsyncGetAgentState(const wchar_t *device, const wchar_t *group, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const GetAgentStateRequest request(device, group);
    return sendExplicitAsync(request.toXml(), boost::make_shared<GetAgentStateRequest>(), callback);
}

int Connector::GetAgentState(const wchar_t *device, const wchar_t *group, GetAgentStateResponse *response)
{
    if (!response)
        return -1;
    GetAgentStateRequest request(device, group);
    const int result = SendSyncRequest(request, response);
    const GetAgentStateResponse *own = request.agentStateResponse();
    response->readyState = own->readyState;
    response->presence = own->presence;
    response->roles = own->roles;
    return result;
}

int Connector::AsyncGetLocations(AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const GetLocationsRequest request;
    return sendExplicitAsync(request.toXml(), boost::make_shared<GetLocationsRequest>(), callback);
}

int Connector::AsyncSetLocation(const std::string &id, const std::string &name, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const SetLocationRequest request(id, name);
    return sendExplicitAsync(request.toXml(), boost::make_shared<SetLocationRequest>(), callback);
}

int Connector::SetStatus(const std::string &status, bool automatic)
{
    return sendWithoutAnswer(SetStatusRequest(status, automatic).toXml());
}

int Connector::SetStatusNote(const std::string &note)
{
    return sendWithoutAnswer(SetStatusNoteRequest(note).toXml());
}

int Connector::ChangeUserParams(const std::string &firstName, const std::string &lastName,
                                const std::string &homePhone, const std::string &cellPhone, const std::string &email,
                                AsyncResponseCallback &callback)
{
    const ChangeUserParamsRequest request(firstName, lastName, homePhone, cellPhone, email);
    return sendExplicitAsync(request.toXml(), boost::make_shared<ChangeUserParamsRequest>(), callback);
}

int Connector::LogUsageStats(const std::wstring &stats)
{
    return sendWithoutAnswer(LogUsageStatsRequest(stats).toXml());
}
