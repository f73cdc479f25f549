#pragma once

#include <QMetaType>
#include <QSet>
#include <QString>

// The pages of the login window.
enum class LoginPageType : qint32 {
    Login = 0,
    AgentRoleAndLocation = 1,
    ChangePassword = 2,
    OneTimeCode = 3,
    Wait = 4,
};

inline uint qHash(LoginPageType type, uint seed = 0)
{
    return ::qHash(int(type), seed);
}

// The preselection of the agent role and location page, and the user's
// answer: a location id (empty when there is no location to choose) and the
// ids of the agent roles.
struct AgentRoleAndLocationLogin
{
    QString locationId;
    QSet<QString> roleIds;
};

// Registers the login user interface's value types for queued signals and
// variants. GUI thread, before the first login.
void registerLoginUITypes();

Q_DECLARE_METATYPE(LoginPageType)
Q_DECLARE_METATYPE(AgentRoleAndLocationLogin)
