#include "session/agentrole.h"

#include "csta/events/agentevents.h"
#include "csta/events/callgroupevents.h"
#include "csta/messages/agentstaterequests.h"

AgentRole AgentRole::fromCsta(const Role &role)
{
    AgentRole out;
    out.type = int(role.roleType);
    out.id = QString::fromStdString(role.roleId);
    out.name = QString::fromStdString(role.roleName);
    out.ext = QString::fromStdString(role.roleExt);
    if (role.loginAvailable)
        out.login |= AgentLogin::Available;
    if (role.loggedOnState)
        out.login |= AgentLogin::On;
    return out;
}

AgentRoleMember AgentRoleMember::fromCstaAgentMember(const QString &groupId, const CallGroupMember &member)
{
    AgentRoleMember out;
    out.id = AgentId(groupId, QString::fromStdString(member.userId));
    out.priority = member.priority;
    out.isSupervisor = member.isSupervisor;
    out.canCall = member.canCall;
    out.canChat = member.canChat;
    return out;
}

AgentRoleMember AgentRoleMember::fromCstaAgentInfo(const QString &agentId, const AgentInfo &info)
{
    AgentRoleMember out;
    out.id = AgentId(QString::fromStdString(info.roleId), agentId);
    out.isSupervisor = info.isSupervisor;
    out.priority = info.priority;
    out.vm = info.mailboxAccess ? 1 : 0;
    out.recordingOnDemand = info.recordingAccess ? 1 : 0;
    out.autoRecording = int(info.autoRecordingAccess);
    out.canCall = info.canCall;
    out.canChat = info.canChat;
    return out;
}

bool AgentRoleMember::merge(const AgentRoleMember &other)
{
    if (other.id != id)
        return false;
    const AgentRoleMember before = *this;
    isSupervisor = other.isSupervisor;
    priority = other.priority;
    canChat = other.canChat;
    canCall = other.canCall;
    if (other.vm != -1)
        vm = other.vm;
    if (other.recordingOnDemand != -1)
        recordingOnDemand = other.recordingOnDemand;
    if (other.autoRecording != 0)
        autoRecording = other.autoRecording;
    return !(before == *this);
}
