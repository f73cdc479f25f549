#pragma once

// Agent (call) group membership: members added, updated, deleted and their
// login state. Parsed on the connector's worker thread.

#include "csta/events/eventparser.h"

#include <string>
#include <vector>

struct _xmlNode;

template <typename T>
struct CallGroupMembersEventData
{
    std::string groupId;
    std::vector<T> members;
};

struct CallGroupMember
{
    std::string userId;
    int priority = 0;
    bool isSupervisor = false;
    bool canCall = false;
    bool canChat = false;
};

struct CallGroupMemberStatus
{
    std::string userId;
    bool loggedIn = false;
};

class AbstractCallGroupMembersEvent : public EventParser
{
public:
    // Reads "//groupId" and every "//Agents/Agent"; delivered only with a
    // group id.
    bool parse(const std::string& xml) override;
    virtual void parseMemberNode(_xmlNode* agent) = 0;

protected:
    virtual std::string& groupIdField() = 0;
};

template <typename Params>
class CallGroupEventParserBase : public AbstractCallGroupMembersEvent
{
public:
    Params* getParams() { return &params; }
    Params params;

protected:
    std::string& groupIdField() override { return params.groupId; }
};

// Roots "CallGroupMembersAddedEvent" and "CallGroupMembersUpdatedEvent".
class CallGroupMembersEvent : public CallGroupEventParserBase<CallGroupMembersEventData<CallGroupMember>>
{
public:
    void parseMemberNode(_xmlNode* agent) override;
};

// Root "CallGroupMembersDeletedEvent".
class CallGroupMembersDeletedEvent : public CallGroupEventParserBase<CallGroupMembersEventData<std::string>>
{
public:
    void parseMemberNode(_xmlNode* agent) override;
};

// Root "CallGroupMembersStatusChangedEvent".
class CallGroupMembersStatusEvent : public CallGroupEventParserBase<CallGroupMembersEventData<CallGroupMemberStatus>>
{
public:
    void parseMemberNode(_xmlNode* agent) override;
};
