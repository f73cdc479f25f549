#pragma once

#include <QString>

// The logged-in user as the session learned it at login: PBX user id,
// login name, display name and extension; empty while nobody is logged in.
// The session, the stores below it and the current-user handler above it
// share this one copy. Written by the GUI thread, read from any thread
// (under a lock).
namespace CurrentUserInfo {

QString id();
QString name();
QString loginName();
QString extension();

void set(const QString &id, const QString &name, const QString &loginName, const QString &extension);
// Changes the id alone.
void setId(const QString &id);
void clear();

} // namespace CurrentUserInfo
