#pragma once

// Call-centre agent state: read the agent's ready state, presence and roles,
// log roles on and off, set the agent presence.

#include "csta/messages/messagelimits.h"
#include "csta/messages/protocolvalues.h"
#include "csta/messages/request.h"

#include <map>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;
struct _xmlXPathObject;

// One agent role (call group) of the user.
struct Role
{
    std::string roleId;
    std::string roleExt;
    std::string roleName;
    bool loggedOnState = false;
    bool loginAvailable = false;
    CallGroupType roleType = CallGroupNone;
};

// 0 logged on ("loggedOn"), anything else logged off ("loggedOff").
enum AgentRoleState { AgentRoleLoggedOn = 0, AgentRoleLoggedOff = 1 };

// The node with that index of a node-set result; a default role when there is
// no such node.
Role parseRole(_xmlXPathObject* result, int index);

struct GetAgentStateResponse : CSTAGeneralResponse
{
    std::vector<Role> roles;
    bool readyState = false;
    std::string presence;
};

struct SetAgentStateResponse : CSTAGeneralResponse
{
    std::map<std::string, bool> groups;
};

class GetAgentStateRequest : public Request
{
public:
    GetAgentStateRequest();
    GetAgentStateRequest(const wchar_t* device, const wchar_t* group);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    GetAgentStateResponse* agentStateResponse() const { return responseAs<GetAgentStateResponse>(); }

    std::wstring device;
    std::wstring group;
};

class SetAgentStateRequest : public Request
{
public:
    SetAgentStateRequest();
    SetAgentStateRequest(AgentRoleState state, const std::vector<std::wstring>& roles);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    SetAgentStateResponse* agentStateResponse() const { return responseAs<SetAgentStateResponse>(); }

    // Per-role results under one answer element; the first result of a role wins.
    static std::map<std::string, bool> parseRoles(_xmlNode* responseElement, _xmlDoc* doc);

    std::wstring requestedAgentState;
    std::vector<std::wstring> roles;
};

// Sets the agent presence; the PBX does not answer it.
class SetAgentPresenceRequest : public Request
{
public:
    SetAgentPresenceRequest() = default;
    explicit SetAgentPresenceRequest(const std::string& status) : status(status) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::string status;
};
