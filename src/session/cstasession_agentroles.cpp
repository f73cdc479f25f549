// The user's own membership of each agent role and the media each role
// offers the user (voicemail, recording on demand, automatic recording).

#include "session/cstasession.h"

#include "app/base/user/currentuserinfo.h"

#include "csta/events/agentevents.h"

#include <QMutexLocker>

AgentRoleMembers CstaSession::agentRoleMemberships() const
{
    QMutexLocker locker(&m_mutex);
    return m_agentRoleMemberships;
}

// Worker thread.
void CstaSession::agentRolesInfoAsync(const AgentInfosParams &params)
{
    qDebug("%s infos(%zu)", "agentRolesInfoAsync", params.agentInfos.size());
    QMutexLocker locker(&m_mutex);
    mergeMyAgentGroupMembership(params.agentInfos);
}

// Worker thread.
void CstaSession::agentRoleInfoUpdatedAsync(const AgentInfoParams &params)
{
    const QString roleId = QString::fromStdString(params.agentInfo.roleId);
    qDebug("%s() roleId(%s)", "agentRoleInfoUpdatedAsync", qPrintable(roleId));
    QMutexLocker locker(&m_mutex);
    if (isKnownAgentRoleId(roleId))
        mergeMyAgentGroupMembership({params.agentInfo});
}

// Under the mutex. The agent chats of a role that gains the chat permission
// are asked for; those of a role that loses it go.
void CstaSession::mergeMyAgentGroupMembership(const std::vector<AgentInfo> &infos)
{
    const QString me = CurrentUserInfo::id();
    for (const AgentInfo &info : infos) {
        const AgentRoleMember member = AgentRoleMember::fromCstaAgentInfo(me, info);
        const QString roleId = member.id.groupId;
        const auto before = m_agentRoleMembers.constFind(member.id);
        const bool chatBefore = before != m_agentRoleMembers.cend() && before->canChat;
        mergeAgentGroupMembersImpl(roleId, {member}, true);
        if (member.canChat && !chatBefore)
            loadAgentRoleChatsInfo(roleId);
        else if (!member.canChat && chatBefore)
            agentRoleChatsInvalidated(roleId);
        updateAgentRoleMediaAvailability(roleId, member.vm != 0, member.recordingOnDemand != 0, member.autoRecording);
        bool found = false;
        for (AgentRoleMember &stored : m_agentRoleMemberships) {
            if (stored.id == member.id) {
                stored = member;
                found = true;
                break;
            }
        }
        if (!found)
            m_agentRoleMemberships.append(member);
    }
}

// Under the mutex.
void CstaSession::updateAgentRoleMediaAvailability(const QString &roleId, bool voiceMail, bool recordingOnDemand,
                                                   int autoRecording)
{
    const char *name = "updateAgentRoleMediaAvailability";
    const int index = agentRoleIndexById(roleId);
    if (index < 0) {
        qWarning("%s() no role with id(%s)!", name, qPrintable(roleId));
        return;
    }
    AgentRole &role = m_agentRoles[index];
    const auto removeLocal = [this, roleId](bool recordings) {
        // The mailbox store lives on the GUI thread.
        QMetaObject::invokeMethod(
            this,
            [this, roleId, recordings] {
                if (m_agentRoleMailboxStore)
                    m_agentRoleMailboxStore->removeLocalVoiceMails(roleId, recordings);
            },
            Qt::QueuedConnection);
    };
    if (role.voiceMailAvailable != voiceMail) {
        const bool was = role.voiceMailAvailable;
        role.voiceMailAvailable = voiceMail;
        qDebug("%s(%s) VM changed(%i)", name, qPrintable(roleId), int(voiceMail));
        emit agentRoleVoiceMailAvailabilityChanged(roleId, voiceMail);
        if (was)
            removeLocal(false);
    }
    if (role.recordingOnDemandAvailable != recordingOnDemand) {
        const bool was = role.recordingOnDemandAvailable;
        role.recordingOnDemandAvailable = recordingOnDemand;
        qDebug("%s(%s) recording onDemand changed(%i)", name, qPrintable(roleId), int(recordingOnDemand));
        emit agentRoleRecordingOnDemandAvailabilityChanged(roleId, recordingOnDemand);
        if (was)
            removeLocal(true);
    }
    if (role.autoRecordingFlags != autoRecording) {
        role.autoRecordingFlags = autoRecording;
        qDebug("%s(%s) auto recording changed(%d)", name, qPrintable(roleId), autoRecording);
        emit agentRoleAutoRecordingFlagsChanged(roleId, autoRecording);
    }
}
