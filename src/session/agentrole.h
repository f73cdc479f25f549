#pragma once

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

struct Role;

enum class AgentLogin : qint32 {
    Available = 1, // the user may log in to the role
    On = 2,        // the user is logged in to the role
};
Q_DECLARE_FLAGS(AgentLoginFlags, AgentLogin)
Q_DECLARE_OPERATORS_FOR_FLAGS(AgentLoginFlags)

// One agent role (call-centre group) of the user.
struct AgentRole
{
    int type = 0; // the PBX's call-group type
    QString id;
    QString name;
    QString ext;
    AgentLoginFlags login;
    bool voiceMailAvailable = true;
    bool recordingOnDemandAvailable = true;
    int autoRecordingFlags = 0;
    bool membersReady = false;

    static AgentRole fromCsta(const Role &role);

    friend bool operator==(const AgentRole &a, const AgentRole &b)
    {
        return a.type == b.type && a.id == b.id && a.name == b.name && a.ext == b.ext && a.login == b.login
               && a.voiceMailAvailable == b.voiceMailAvailable
               && a.recordingOnDemandAvailable == b.recordingOnDemandAvailable
               && a.autoRecordingFlags == b.autoRecordingFlags && a.membersReady == b.membersReady;
    }
};

using AgentRoles = QList<AgentRole>;
using AgentLoginStates = QHash<QString, AgentLoginFlags>;

Q_DECLARE_METATYPE(AgentRole)
Q_DECLARE_METATYPE(AgentRoles)
Q_DECLARE_METATYPE(AgentLoginStates)

// An agent in one role (group). Keyed by the pair itself: two different
// pairs never count as the same member.
struct AgentId
{
    QString groupId;
    QString agentId;

    AgentId() = default;
    AgentId(const QString &groupId, const QString &agentId)
        : groupId(groupId)
        , agentId(agentId)
    {
    }

    friend bool operator==(const AgentId &a, const AgentId &b)
    {
        return a.groupId == b.groupId && a.agentId == b.agentId;
    }
    friend bool operator!=(const AgentId &a, const AgentId &b) { return !(a == b); }
};

inline uint qHash(const AgentId &id, uint seed = 0)
{
    return qHash(qMakePair(id.groupId, id.agentId), seed);
}

struct AgentInfo;
struct CallGroupMember;

// One member of one of the user's agent roles.
struct AgentRoleMember
{
    AgentId id;
    bool isSupervisor = false;
    int priority = 0;
    int vm = -1;                // 1 available, 0 not, -1 unknown
    int recordingOnDemand = -1; // the same
    int autoRecording = 0;
    bool canChat = false;
    bool canCall = false;
    bool loggedIn = false;

    static AgentRoleMember fromCstaAgentMember(const QString &groupId, const CallGroupMember &member);
    // The user's own membership of a role: vm and recording on demand are
    // known (1 or 0).
    static AgentRoleMember fromCstaAgentInfo(const QString &agentId, const AgentInfo &info);
    // Takes the other member's values (vm and recording on demand only when
    // known, auto recording only when set); keeps loggedIn. False when
    // nothing changed or the ids differ.
    bool merge(const AgentRoleMember &other);

    friend bool operator==(const AgentRoleMember &a, const AgentRoleMember &b)
    {
        return a.id == b.id && a.isSupervisor == b.isSupervisor && a.priority == b.priority && a.vm == b.vm
               && a.recordingOnDemand == b.recordingOnDemand && a.autoRecording == b.autoRecording
               && a.canChat == b.canChat && a.canCall == b.canCall && a.loggedIn == b.loggedIn;
    }
};

using AgentRoleMembers = QList<AgentRoleMember>;
using AgentIds = QList<AgentId>;

Q_DECLARE_METATYPE(AgentId)
Q_DECLARE_METATYPE(AgentRoleMember)
Q_DECLARE_METATYPE(AgentRoleMembers)
Q_DECLARE_METATYPE(AgentIds)
