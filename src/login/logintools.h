#pragma once

#include "login/logininputdetails.h"

#include "app/base/settings/settings.h"

#include <QSet>

// What the login remembers: the last user name and server, their
// histories, the profile's login mode, the remembered password (through the
// keychain layer only), the trusted device and the silent options. GUI
// thread.
namespace LoginTools {

// The profile scope of the details' profile (the current default profile
// when the user name or the host is empty).
Settings profileSettings(const LoginDetails &details);

// Stores the password of the details as the profile's remembered password.
// Returns false when it could not be kept (no keychain): nothing is stored
// in clear then.
bool savePassword(const LoginDetails &details);
bool savePasswordIfNeeded(const LoginDetails &details);
// Saves with SavePassword in Password mode, removes otherwise. A failed
// save is reported through the error bridge.
void saveOrRemovePassword(const LoginDetails &details);
// The last user name and host, the profile's mode and remember option, then
// the password as saveOrRemovePassword.
void saveDetails(const LoginDetails &details);
// Puts the user name and the host first in their histories.
void saveHistory(const LoginDetails &details);
void changePassword(LoginDetails &details, const QString &password);

void restorePassword(LoginDetails &details);
void restoreTrustedDevice(LoginDetails &details);
void restoreProfileDetails(LoginDetails &details);
LoginDetails restoreDetails(const QString &userName, const QString &host);
LoginDetails restoreDetails();

bool isFlagEnabled(GeneralLoginFlag flag);
bool isFlagEnabled(const Settings &settings, GeneralLoginFlag flag);
void setFlagEnabled(GeneralLoginFlag flag, bool enabled);
void setFlagEnabled(Settings &settings, GeneralLoginFlag flag, bool enabled);

// The first of SSOSAML, Password, LDAP in the set; Password otherwise.
LoginMode preferredLoginMode(const QSet<LoginMode> &modes);

// Whether the details are enough to start a login: user name and host, and
// a password in Password mode.
bool isUsable(const LoginDetails &details);

} // namespace LoginTools
