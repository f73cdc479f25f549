#pragma once

// Call-centre agent events: role login changes, role settings, roles added
// and removed, forced logout and the agent status. Parsed on the connector's
// worker thread; a document that is not XML is dropped rather than delivered
// as an empty change.

#include "csta/events/eventparser.h"
#include "csta/messages/agentstaterequests.h"

#include <string>
#include <vector>

struct _xmlXPathObject;

// The user's settings in one agent role.
struct AgentInfo
{
    std::string roleId;
    bool enabled = true;
    bool isSupervisor = false;
    int priority = 0;
    bool mailboxAccess = true;
    bool recordingAccess = true;
    AutoCallRecordingAccess autoRecordingAccess = AutoRecordingNone;
    bool canCall = true;
    bool canChat = false;
};

void parseAgentInfo(_xmlXPathObject* result, int index, AgentInfo* info);

struct AgentLoginChangeParams
{
    std::vector<Role> roles;
};

struct AgentInfosParams
{
    std::vector<AgentInfo> agentInfos;
};

struct AgentRoleAddedParams
{
    AgentInfo agentInfo;
    Role role;
};

struct AgentInfoParams
{
    AgentInfo agentInfo;
};

struct AgentRoleDeletedParams
{
    std::string roleId;
};

struct AgentForceLogoutParams
{
    std::string groupNames;  // comma-separated role names
    AgentForcedLogoutReason reason = AgentForcedLogoutNone;
};

struct _AgentStatus
{
    std::string status;
    std::string monitorCrossRefID;
    std::string agentDevice;
};

// Root "AgentLoginChangeEvent".
class AgentLoginChangedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    AgentLoginChangeParams params;
};

// Root "AgentsInfoEvent".
class AgentInfosEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    AgentInfosParams params;
};

// Root "AgentAddEvent".
class AgentRoleAddedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    AgentRoleAddedParams params;
};

// Root "AgentUpdateEvent".
class AgentInfoUpdatedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    AgentInfoParams params;
};

// Root "AgentDeleteEvent".
class AgentRoleDeletedEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    AgentRoleDeletedParams params;
};

// Root "AgentForcedLogoutEvent".
class AgentForceLogoutEvent : public EventParser
{
public:
    bool parse(const std::string& xml) override;
    AgentForceLogoutParams params;
};

class AgentStatusEvent : public EventParser
{
public:
    // status is the presence text of the word ("LoggedOff" "LoggedOut",
    // "Ready" "Available", "NotReady" "NotAvaliable", "WorkingAfterCall"
    // "WrapUp", others unchanged); root "Agent" + word + "Event".
    bool parseWithStatus(const std::string& xml, const std::string& statusWord);
    _AgentStatus params;
};

#define VESTO_AGENT_STATUS_EVENT(Class, Word)                                                     \
    class Class : public AgentStatusEvent                                                         \
    {                                                                                             \
    public:                                                                                       \
        bool parse(const std::string& xml) override { return parseWithStatus(xml, Word); }        \
    };

VESTO_AGENT_STATUS_EVENT(AgentReadyEvent, "Ready")
VESTO_AGENT_STATUS_EVENT(AgentNotReadyEvent, "NotReady")
VESTO_AGENT_STATUS_EVENT(AgentLoggedOffEvent, "LoggedOff")
VESTO_AGENT_STATUS_EVENT(AgentBusyEvent, "Busy")
VESTO_AGENT_STATUS_EVENT(AgentWorkingAfterCallEvent, "WorkingAfterCall")
VESTO_AGENT_STATUS_EVENT(AgentActiveEvent, "Active")
VESTO_AGENT_STATUS_EVENT(AgentOnThePhoneEvent, "OnThePhone")

#undef VESTO_AGENT_STATUS_EVENT
