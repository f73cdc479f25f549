#pragma once

// The login settings the start-up reads: the last login of the application
// scope and the options of one login profile.

#include "app/base/settings/settings.h"
#include "connection/login/logintypes.h"

namespace LoginConfigurationKeys {
inline const QString Section = QStringLiteral("Login/");
inline const QString UserName = Section + QStringLiteral("userName");
inline const QString Host = Section + QStringLiteral("host");
inline const QString Mode = Section + QStringLiteral("mode");
inline const QString SavePassword = Section + QStringLiteral("savePassword");
inline const QString TrustedDeviceSection = Section + QStringLiteral("TrustedDevice/");
inline const QString TrustedDeviceEnabled = TrustedDeviceSection + QStringLiteral("enabled");
inline const QString TrustedDeviceID = TrustedDeviceSection + QStringLiteral("id");
} // namespace LoginConfigurationKeys

// The application scope: what was used at the last login. GUI thread.
class LoginConfiguration : public Settings
{
public:
    LoginConfiguration();

    QString userName() const;
    void setUserName(const QString &userName);
    QString host() const;
    void setHost(const QString &host);
};

// The profile of one login name on one PBX host (the current default
// profile when either is empty). GUI thread.
class LoginProfileConfiguration : public Settings
{
public:
    explicit LoginProfileConfiguration(const LoginDetails &details);

    // SSOSAML when never stored; an unknown text reads as Password.
    LoginMode loginMode() const;
    bool isSavePasswordEnabled() const;
    bool isTrustedDeviceEnabled() const;
    QString trustedDeviceID() const;
};

namespace LoginTools {
// The details get the saved password of their profile (empty when none),
// as plain text.
void restorePassword(LoginDetails &details);
// The last user name and host with their profile's saved password (when
// saving is on) and trusted-device id (when the trusted device is on).
LoginDetails restoreDetails();
// "Login/silent" in the profile of the details.
bool isSilentLoginEnabled(const LoginDetails &details);
} // namespace LoginTools
