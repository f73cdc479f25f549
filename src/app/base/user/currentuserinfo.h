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

// The password changed during this login (empty when none): a re-login
// uses it in place of the one the login started with. A secret: never
// logged.
QString password();
void setPassword(const QString &password);

// Leaves the password alone.
void set(const QString &id, const QString &name, const QString &loginName, const QString &extension);
// Changes the id alone.
void setId(const QString &id);
// Everything, the password included.
void clear();

} // namespace CurrentUserInfo
