#pragma once

#include <QString>

// The id of the logged-in user as the stores below the session need it to
// tell the user's own messages from those of others. The session sets it at
// login and clears it at logout. Any thread.
namespace CurrentUserInfo {
// An empty text when no user is set.
QString id();
void setId(const QString &id);
} // namespace CurrentUserInfo
