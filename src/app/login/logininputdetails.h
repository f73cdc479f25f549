#pragma once

#include "connection/login/logintypes.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// What the start-up asks of the first login: the details to log in with
// (none: the last saved login), the forced active role, the agent roles and
// the location.
struct LoginInputDetails
{
    quint32 flags = 0;
    std::optional<LoginDetails> details;
    std::optional<QString> activeRole;
    std::optional<QStringList> roles;
    std::optional<QString> location;
};

Q_DECLARE_METATYPE(LoginInputDetails)
