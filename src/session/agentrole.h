#pragma once

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMetaType>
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
