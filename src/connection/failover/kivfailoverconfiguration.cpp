#include "connection/failover/kivfailoverconfiguration.h"

KivFailoverConfiguration::KivFailoverConfiguration()
    : Settings(Settings::ProfileScope)
{
}

KivFailoverConfiguration::KivFailoverConfiguration(const QString &profileKey)
    : Settings(profileKey)
{
}

QString KivFailoverConfiguration::url() const
{
    return value(KivFailoverConfigurationKeys::URL, QString()).toString();
}

void KivFailoverConfiguration::setURL(const QString &url)
{
    if (url.isEmpty())
        remove(KivFailoverConfigurationKeys::URL);
    else
        setValue(KivFailoverConfigurationKeys::URL, url);
}
