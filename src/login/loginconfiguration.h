#pragma once

// The login settings: the last login and the histories of the application
// scope, and the options of one login profile.

#include "app/base/settings/settings.h"
#include "connection/login/logintypes.h"

namespace LoginConfigurationKeys {
inline const QString Section = QStringLiteral("Login/");
inline const QString UserName = Section + QStringLiteral("userName");
inline const QString UserNameHistory = Section + QStringLiteral("userNameHistory");
inline const QString Host = Section + QStringLiteral("host");
inline const QString HostHistory = Section + QStringLiteral("hostHistory");
inline const QString Mode = Section + QStringLiteral("mode");
inline const QString SavePassword = Section + QStringLiteral("savePassword");
inline const QString Silent = Section + QStringLiteral("silent");
inline const QString EmbeddedSSO = Section + QStringLiteral("embeddedSSO");
inline const QString TrustedDeviceSection = Section + QStringLiteral("TrustedDevice/");
inline const QString TrustedDeviceEnabled = TrustedDeviceSection + QStringLiteral("enabled");
inline const QString TrustedDeviceID = TrustedDeviceSection + QStringLiteral("id");
inline const QString AgentSilent = QStringLiteral("AgentLogin/silent");
inline const QString AgentHistory = QStringLiteral("AgentLogin/history");
// The longest history kept per field.
constexpr int MaxHistory = 10;
} // namespace LoginConfigurationKeys

// The application scope: what was used at the last login and the entries
// used before, most recent first. GUI thread.
class LoginConfiguration : public Settings
{
public:
    LoginConfiguration();

    QString userName() const;
    void setUserName(const QString &userName);
    QString host() const;
    void setHost(const QString &host);
    QStringList userNameHistory() const;
    QStringList hostHistory() const;
    // Puts the entry first in its history (once), keeping at most MaxHistory.
    void addUserNameHistory(const QString &userName);
    void addHostHistory(const QString &host);
    // Removes the entry from its history, and the last value when it is
    // that entry.
    void removeUserName(const QString &userName);
    void removeHost(const QString &host);
};

// The profile of one login name on one PBX host (the current default
// profile when either is empty). GUI thread.
class LoginProfileConfiguration : public Settings
{
public:
    explicit LoginProfileConfiguration(const LoginDetails &details);

    // SSOSAML when never stored; an unknown text reads as Password.
    LoginMode loginMode() const;
    void setLoginMode(LoginMode mode);
    bool isSavePasswordEnabled() const;
    void setSavePasswordEnabled(bool enabled);
    // The single sign-on page inside the client (never on here: there is no
    // embedded browser yet).
    bool isEmbeddedSSOLoginEnabled() const;
    bool isTrustedDeviceEnabled() const;
    void setTrustedDeviceEnabled(bool enabled);
    QString trustedDeviceID() const;
    void setTrustedDeviceID(const QString &id);
    void removeTrustedDeviceID();
};
