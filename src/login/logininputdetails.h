#pragma once

#include "connection/login/logintypes.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// Options of one start that override the login profile's settings.
enum class GeneralLoginFlag : quint32 {
    SilentLogin = 1,             // "Login/silent"
    SilentAgentLogin = 2,        // "AgentLogin/silent"
    SilentLocationSelection = 4, // "AgentLogin/silent" as well
};

// What the start-up asks of the first login: the details to log in with
// (none: the last saved login), the active role to force, the agent roles
// ("[all]" for every role) and the location, by name.
struct LoginInputDetails
{
    quint32 flags = 0; // GeneralLoginFlag bits
    std::optional<LoginDetails> details;
    std::optional<QString> activeRole;
    std::optional<QStringList> agentRoles;
    std::optional<QString> location;

    bool hasFlag(GeneralLoginFlag flag) const { return flags & quint32(flag); }
    void setFlag(GeneralLoginFlag flag) { flags |= quint32(flag); }
};

Q_DECLARE_METATYPE(LoginInputDetails)
