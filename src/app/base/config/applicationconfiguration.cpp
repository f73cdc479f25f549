#include "app/base/config/applicationconfiguration.h"

#include "app/base/settings/settingskeys.h"

const QString ApplicationSection = QStringLiteral("General/");
const QString ApplicationLaunchOnStartupKey = ApplicationSection + QStringLiteral("launchOnStartup");
const QString ApplicationLoggingKey = ApplicationSection + QStringLiteral("logActivity");
const QString ApplicationSendAnalyticsKey = cSectionUI + QStringLiteral("sendAnalytics");
const QString ApplicationWindowsStayOnTopKey = cSectionUI + QStringLiteral("stayOnTop");
const QString ApplicationQuitOnMainWindowClosedKey = cSectionUI + QStringLiteral("closeBehavior");

ApplicationConfiguration::ApplicationConfiguration(Settings::Scope scope)
    : Settings(scope)
{
}

bool ApplicationConfiguration::launchOnStartup() const
{
    return value(ApplicationLaunchOnStartupKey, false).toBool();
}

void ApplicationConfiguration::setLaunchOnStartup(bool enabled)
{
    setValue(ApplicationLaunchOnStartupKey, enabled);
}

bool ApplicationConfiguration::isLoggingEnabled() const
{
    return value(ApplicationLoggingKey, false).toBool();
}

void ApplicationConfiguration::setLoggingEnabled(bool enabled)
{
    setValue(ApplicationLoggingKey, enabled);
}

bool ApplicationConfiguration::isSendAnalyticsEnabled() const
{
    return value(ApplicationSendAnalyticsKey, true).toBool();
}

void ApplicationConfiguration::setSendAnalyticsEnabled(bool enabled)
{
    setValue(ApplicationSendAnalyticsKey, enabled);
}

bool ApplicationConfiguration::windowsStayOnTop() const
{
    return value(ApplicationWindowsStayOnTopKey, false).toBool();
}

void ApplicationConfiguration::setWindowsStayOnTop(bool enabled)
{
    setValue(ApplicationWindowsStayOnTopKey, enabled);
}

bool ApplicationConfiguration::quitOnMainWindowClosed() const
{
    return value(ApplicationQuitOnMainWindowClosedKey, false).toBool();
}

void ApplicationConfiguration::setQuitOnMainWindowClosed(bool enabled)
{
    setValue(ApplicationQuitOnMainWindowClosedKey, enabled);
}
