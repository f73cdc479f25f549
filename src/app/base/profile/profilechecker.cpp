#include "app/base/profile/profilechecker.h"

#include "app/base/settings/settings.h"
#include "core/uiconfigurationinterface.h"

ProfileChecker::ProfileChecker(UIConfigurationInterface *configuration, QObject *parent)
    : QObject(parent)
    , m_configuration(configuration)
{
    followDefaultProfile();
}

ProfileChecker::~ProfileChecker()
{
    setProfileKey(QString());
}

void ProfileChecker::setLoginBridge(QObject *loginBridge)
{
    disconnect(m_loginConnection);
    m_loginConnection = QMetaObject::Connection();
    if (!loginBridge || loginBridge->metaObject()->indexOfSignal("loggedIn()") < 0)
        return;
    m_loginConnection = connect(loginBridge, SIGNAL(loggedIn()), this, SLOT(followDefaultProfile()));
}

void ProfileChecker::followDefaultProfile()
{
    setProfileKey(Settings::defaultProfileKey());
}

void ProfileChecker::setProfileKey(const QString &key)
{
    if (key == m_profileKey)
        return;
    const QString remembered = Settings::defaultProfileKey();
    if (!m_profileKey.isEmpty() && m_configuration) {
        Settings::setDefaultProfileKey(m_profileKey);
        m_configuration->save();
    }
    m_profileKey = key;
    if (!m_profileKey.isEmpty() && m_configuration) {
        Settings::setDefaultProfileKey(m_profileKey);
        m_configuration->restore();
    }
    Settings::setDefaultProfileKey(remembered);
}
