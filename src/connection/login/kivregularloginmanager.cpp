#include "connection/login/kivregularloginmanager.h"

#include "connection/login/kivloginhandler.h"
#include "connection/login/kivloginmanagerprivate.h"
#include "connection/login/kivpairedloginmanager.h"

#include "app/base/error/errorbridge.h"
#include "app/base/instance/localsession.h"

#include <QDebug>

class KivRegularLoginManagerPrivate : public KivLoginManagerPrivate
{
public:
    using KivLoginManagerPrivate::KivLoginManagerPrivate;

    void initializeRegular();
    void loginAboutToBeInvoked() override;
    void loggedIn(const LoginResult &result) override;
    void loggedOut(LogoutReason reason) override;

    bool showLoginError(LoginErrorType type, const LoginResultBasicInfo &basicInfo) const;
    void cause(CategoryErrorType category, const QString &text);
    void causeForcedLogout();
    void release();
    void logoutPaired();

    KivPairedLoginManager *pairedManager = nullptr; // not owned
    LocalSession *localSession = nullptr;    // child of the owner
};

void KivRegularLoginManagerPrivate::initializeRegular()
{
    localSession = new LocalSession(owner);
    QObject::connect(loginHandler, &KivLoginHandler::connectionErrorOcurred, owner,
                     [this](const BasicError &error) { cause(CategoryErrorType::Connection, error.text()); });
    QObject::connect(loginHandler, &KivLoginHandler::statusChanged, owner, [](LoginStatus status) {
        if (status == LoginStatus::Connecting)
            ErrorBridge::instance()->invalidate(CategoryErrorType::Connection);
        else if (status == LoginStatus::LoggingIn)
            ErrorBridge::instance()->invalidate(CategoryErrorType::Login);
    });
    QObject::connect(loginHandler, &KivLoginHandler::loggedOutDuringPartialLogin, owner,
                     [this](LogoutReason reason) {
                         if (reason == LogoutReason::Forced)
                             causeForcedLogout();
                     });
}

void KivRegularLoginManagerPrivate::loginAboutToBeInvoked()
{
    logoutPaired();
    KivLoginManagerPrivate::loginAboutToBeInvoked();
}

void KivRegularLoginManagerPrivate::loggedIn(const LoginResult &result)
{
    if (result.hasError()) {
        const LoginErrorType type = result.errorType();
        const bool continues = type == LoginErrorType::SSOAuthenticationRequired
            || type == LoginErrorType::OneTimeCodeAuthenticationRequired
            || type == LoginErrorType::TrustedDeviceAuthenticationRequired;
        if (!continues) {
            release();
            if (showLoginError(type, result.basicInfo))
                cause(CategoryErrorType::Login, result.error().message);
        }
    }
    KivLoginManagerPrivate::loggedIn(result);
}

void KivRegularLoginManagerPrivate::loggedOut(LogoutReason reason)
{
    if (reason == LogoutReason::ConnectionLost) {
        KivLoginManagerPrivate::loggedOut(reason);
        return;
    }
    release();
    logoutPaired();
    KivLoginManagerPrivate::loggedOut(reason);
    if (reason == LogoutReason::Forced)
        causeForcedLogout();
}

bool KivRegularLoginManagerPrivate::showLoginError(LoginErrorType type, const LoginResultBasicInfo &basicInfo) const
{
    const bool sso = loginHandler->loginDetails().loginMode == LoginMode::SSOSAML;
    const bool offersSso = basicInfo.loginModes.contains(LoginMode::SSOSAML);
    switch (type) {
    case LoginErrorType::SSOAuthenticationRequired:
    case LoginErrorType::SSOForbidden:
    case LoginErrorType::OneTimeCodeAuthenticationRequired:
    case LoginErrorType::TrustedDeviceAuthenticationRequired:
        return false;
    case LoginErrorType::InvalidCredentials:
        return !sso || offersSso;
    case LoginErrorType::Disabled:
        return sso || !offersSso;
    default:
        return true;
    }
}

void KivRegularLoginManagerPrivate::cause(CategoryErrorType category, const QString &text)
{
    if (text.isEmpty())
        return;
    ErrorBridge::instance()->cause(CategoryError(text, category));
}

void KivRegularLoginManagerPrivate::causeForcedLogout()
{
    cause(CategoryErrorType::Login,
          QObject::tr("You were logged out as a result of logging in from a different location"));
}

void KivRegularLoginManagerPrivate::release()
{
    localSession->release();
}

void KivRegularLoginManagerPrivate::logoutPaired()
{
    if (pairedManager)
        pairedManager->logout();
}

KivRegularLoginManager::KivRegularLoginManager(CstaWrapper *wrapper, QObject *parent)
    : KivRegularLoginManager(new KivRegularLoginManagerPrivate(wrapper), parent)
{
}

KivRegularLoginManager::KivRegularLoginManager(KivRegularLoginManagerPrivate *d, QObject *parent)
    : KivLoginManager(d, parent)
{
    d->initializeRegular();
}

KivRegularLoginManager::~KivRegularLoginManager()
{
    if (KivPairedLoginManager *paired = dd()->pairedManager) {
        dd()->pairedManager = nullptr;
        paired->releaseRegularManager();
        paired->logout();
    }
}

KivRegularLoginManagerPrivate *KivRegularLoginManager::dd() const
{
    return static_cast<KivRegularLoginManagerPrivate *>(d_ptr.get());
}

bool KivRegularLoginManager::login(const LoginDetails &details)
{
    const LocalSessionKey key(details.loginName, details.url.host);
    if (key.isEmpty()) {
        qWarning("KivRegularLoginManager::login: session key is invalid");
        return false;
    }
    LocalSession *lock = dd()->localSession;
    if (!lock->canRequest(key)) {
        dd()->cause(CategoryErrorType::Login,
                    tr("The connection with specified login and server is already used on this computer"));
        return false;
    }
    if (!dd()->login(LoginType::Regular, details)) {
        dd()->release();
        return false;
    }
    lock->request(key);
    return true;
}

void KivRegularLoginManager::logout(std::optional<LogoutReason> reason)
{
    dd()->logoutPaired();
    KivLoginManager::logout(reason);
}

void KivRegularLoginManager::abort(std::optional<LogoutReason> reason)
{
    if (KivPairedLoginManager *paired = dd()->pairedManager)
        paired->abort();
    KivLoginManager::abort(reason);
}

KivPairedLoginManager *KivRegularLoginManager::pairedManager() const
{
    return dd()->pairedManager;
}

void KivRegularLoginManager::setPairedManager(KivPairedLoginManager *manager)
{
    if (manager == dd()->pairedManager)
        return;
    if (KivPairedLoginManager *old = dd()->pairedManager) {
        dd()->pairedManager = nullptr;
        if (old->regularManager() == this && manager)
            old->releaseRegularManager();
        old->logout();
    }
    dd()->pairedManager = manager;
}

LocalSession *KivRegularLoginManager::localSession() const
{
    return dd()->localSession;
}
