// The session's side of a login and a logout.

#include "session/cstasession.h"

#include "app/base/user/currentuserinfo.h"
#include "connection/monitor/kivmonitorhandler.h"

#include "connection/api/apiinfomanager.h"
#include "connection/kiv/currentkivhandler.h"
#include "connection/login/kivregularloginmanager.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/log/logctx.h"
#include "app/base/log/loghandler.h"
#include "app/base/profile/profiledatastorage.h"
#include "app/base/profile/profiledetails.h"
#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"

#include "storage/database/databaseaccessmanager.h"
#include "storage/localdatapaths.h"
#include "storage/security/securitymanager.h"

#include "csta/api/cstawrapper.h"

#include <QDebug>
#include <QScopeGuard>
#include <QSysInfo>

void CstaSession::loggedInImpl(const LoginResult &result)
{
    m_loginHandling = true;
    const auto handled = qScopeGuard([this] { m_loginHandling = false; });

    const LoginDetails details = m_loginManager->loginDetails();
    CurrentKivHandler::self()->setUrl(details.url);
    if (result.hasError()) {
        m_apiInfoManager->restore();
        emit loggedIn(result);
        const std::optional<PartiallyLoginInfo> &partial = result.error().partialInfo;
        if (partial && partial->softPhoneRegistration) {
            const SoftPhoneRegistrationInfo &registration = *partial->softPhoneRegistration;
            if (!registration.password.isEmpty())
                emit softPhonePasswordChanged(registration.password);
            emit softPhoneAutoSIPSettingsChanged(registration.protocol, registration.port);
        }
        return;
    }

    const LoginInfo &info = result.info();
    // The profile's folder is escaped into one folder level inside the data
    // folder by LocalDataPaths; the settings key by Settings::storeName.
    const ProfileDetails profile(details.loginName, details.url.host);
    LocalDataPaths::setProfileName(profile.getName());
    Settings::setDefaultProfileKey(profile.getKey());
    CurrentKivHandler::self()->setSerialNumber(result.basicInfo.serialNumber);
    CurrentUserInfo::set(info.userId, info.userName, details.loginName, info.extension);
    checkMyIdChanged();
    SecurityManager::instance()->setPhrase(
        securityPhraseFromAny(info.clientEncryptionKey.toLatin1(), details.password.toLatin1()));
    setUserLogCtx(LogProfileKey {details.loginName, details.url.host});
    ProfileDataStorage::self()->setFolderPath(LocalDataPaths::path(LocalDataLocation::ProfileStorage));
    ProfileDataStorage::self()->restore();
    if (!openDatabase())
        qWarning("loggedInImpl() the local database did not open");
    m_apiInfoManager->restore();

    emit changePasswordAvailable(details.loginMode == LoginMode::Password);
    const SoftPhoneRegistrationInfo &registration = info.softPhoneRegistration;
    if (!registration.password.isEmpty())
        emit softPhonePasswordChanged(registration.password);
    emit softPhoneAutoSIPSettingsChanged(registration.protocol, registration.port);
    changeScreenShareServer(StrongShortUrl(info.screenSharingServer.host, quint16(info.screenSharingServer.port)));
    changeMaxFileSize(info.maxFileSizeMb);

    qDebug("%s() id(%s) name(%s) ext(%s) api(%i) serial(%s) sms(%i) mms(%i) monitorCalls(%i) maxFileSizeMb(%i)",
           "loggedInImpl", qPrintable(info.userId), qPrintable(info.userName), qPrintable(info.extension),
           int(result.basicInfo.apiInfo.version), qPrintable(result.basicInfo.serialNumber),
           int(ApiFeatureTest::isEnabled(ApiFeature::Sms)), int(ApiFeatureTest::isEnabled(ApiFeature::Mms)),
           int(ApiFeatureTest::isEnabled(ApiFeature::CallMonitoring)), m_maxFileSize);

    emit loggedIn(result);
    loadRecentDevice();
    loadAgentState();
    if (m_userProfile)
        m_userProfile->restore();
}

void CstaSession::logoutAboutToBeInvoked()
{
    ProfileDataStorage::self()->save();
    m_monitorHandler->stopMonitor();
}

void CstaSession::loggedOutImpl(LogoutReason reason)
{
    m_monitorHandler->invalidate();
    if (reason == LogoutReason::ConnectionLost) {
        clearKivData();
        closeDatabase();
    } else {
        clearData();
        closeDatabase();
        CurrentUserInfo::clear();
        setApplicationLogCtx();
    }
    emit loggedOut(reason);
}

void CstaSession::checkMyIdChanged()
{
    Settings settings(Settings::ProfileScope);
    const QString stored = settings.value(cUserId, QString()).toString();
    const QString current = CurrentUserInfo::id();
    if (!stored.isEmpty() && !current.isEmpty() && stored != current) {
        qDebug("%s() old(%s) new(%s)", "checkMyIdChanged", qPrintable(stored), qPrintable(current));
        const bool wasOpen = m_databaseAccessManager->isOpen();
        m_databaseAccessManager->invalidate();
        if (wasOpen)
            openDatabase();
    }
    if (!current.isEmpty())
        settings.setValue(cUserId, current);
}

bool CstaSession::openDatabase()
{
    // The database access manager lives on the GUI thread, as the session:
    // the open runs here, never through a blocking hop from another thread.
    return m_databaseAccessManager->open();
}

void CstaSession::closeDatabase()
{
    m_databaseAccessManager->close();
    m_databaseAccessManager->setEncryptionKey(SecurityManager::instance()->keys().first);
}

void CstaSession::changeScreenShareServer(const StrongShortUrl &url)
{
    const StrongShortUrl kept = ApiVersionTest::lessThan(ApiVersion::V19) ? StrongShortUrl(QString(), url.port) : url;
    QMutexLocker locker(&m_mutex);
    if (kept.host == m_screenShareServer.host && kept.port == m_screenShareServer.port)
        return;
    m_screenShareServer = kept;
    emit screenShareServerChanged(url);
}

void CstaSession::changeMaxFileSize(int size)
{
    QMutexLocker locker(&m_mutex);
    if (size == m_maxFileSize)
        return;
    m_maxFileSize = size;
    emit maxFileSizeChanged(size);
}

void CstaSession::reportConfiguration()
{
    // One pass: an extension text with "%2" in it stays text.
    const QString text = QStringLiteral("ext: %1, platform: %2 %3, version: %4, arch: %5")
                             .arg(CurrentUserInfo::extension(), QSysInfo::productType(), QSysInfo::productVersion(),
                                  QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
    qDebug("reportConfiguration() %s", qPrintable(text));
    m_csta->CstaLogUsageStats(text.toStdWString());
}

void CstaSession::profileLoaded()
{
    tryAssignRecentDevice();
    updateCallHandlingRules();
    tryLoadKivCallLog();
    // The rules may have been the last piece of the data load.
    checkDataReceived();
}
