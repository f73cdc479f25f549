#pragma once

#include "app/base/settings/settings.h"

extern const QString ApplicationSection;                   // "General/"
extern const QString ApplicationLaunchOnStartupKey;        // General/launchOnStartup
extern const QString ApplicationLoggingKey;                // General/logActivity
extern const QString ApplicationSendAnalyticsKey;          // UI/sendAnalytics
extern const QString ApplicationWindowsStayOnTopKey;       // UI/stayOnTop
extern const QString ApplicationQuitOnMainWindowClosedKey; // UI/closeBehavior

// The application-wide behaviour settings of the login profile in use.
// Open it as a local object, like any Settings. Thread of its opener.
class ApplicationConfiguration : public Settings
{
public:
    explicit ApplicationConfiguration(Settings::Scope scope = Settings::ProfileScope);

    bool launchOnStartup() const;         // default false
    void setLaunchOnStartup(bool enabled);
    bool isLoggingEnabled() const;        // default false
    void setLoggingEnabled(bool enabled);
    bool isSendAnalyticsEnabled() const;  // default true
    void setSendAnalyticsEnabled(bool enabled);
    bool windowsStayOnTop() const;        // default false
    void setWindowsStayOnTop(bool enabled);
    bool quitOnMainWindowClosed() const;  // default false
    void setQuitOnMainWindowClosed(bool enabled);
};
