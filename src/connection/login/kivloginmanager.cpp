#include "connection/login/kivloginmanager.h"

#include "connection/login/kivloginhandler.h"
#include "connection/login/kivloginlisteners.h"
#include "connection/login/kivloginmanagerprivate.h"
#include "connection/relogin/kivreloginhandler.h"

namespace {

KivConnectionLostChangeReason lostChangeReason(std::optional<LogoutReason> reason)
{
    return reason == LogoutReason::Failover ? KivConnectionLostChangeReason::Failover
                                            : KivConnectionLostChangeReason::Normal;
}

} // namespace

KivLoginManagerPrivate::KivLoginManagerPrivate(CstaWrapper *wrapper)
    : wrapper(wrapper)
{
}

KivLoginManagerPrivate::~KivLoginManagerPrivate() = default;

void KivLoginManagerPrivate::initialize()
{
    loginHandler = new KivLoginHandler(wrapper, owner);
    QObject::connect(loginHandler, &KivLoginHandler::loggedIn, owner,
                     [this](const LoginResult &result) { loggedIn(result); });
    QObject::connect(loginHandler, &KivLoginHandler::logoutAboutToBeInvoked, owner,
                     [this] { logoutAboutToBeInvoked(); });
    QObject::connect(loginHandler, &KivLoginHandler::loggedOut, owner,
                     [this](LogoutReason reason) { loggedOut(reason); });

    connectionListener = new KivLoginConnectionListener(loginHandler, owner);
    connectionLostListener = new KivLoginConnectionLostListener(owner, owner);
    reloginHandler = new KivReloginHandler(loginHandler, owner);

    KivReloginHandler *relogin = reloginHandler;
    QObject::connect(connectionLostListener, &KivConnectionLostListener::connectionLostChanged, relogin,
                     [relogin](bool lost) {
                         if (lost)
                             relogin->relogin(KivReloginOption::ConnectionCheck);
                         else
                             relogin->invalidate();
                     });
}

bool KivLoginManagerPrivate::login(LoginType type, const LoginDetails &details)
{
    loginAboutToBeInvoked();
    return loginHandler->login(type, details);
}

void KivLoginManagerPrivate::invalidateConnectionLost(std::optional<LogoutReason> reason)
{
    connectionLostListener->invalidate(lostChangeReason(reason));
}

void KivLoginManagerPrivate::loginAboutToBeInvoked()
{
    connectionLostListener->invalidate(KivConnectionLostChangeReason::Relogin);
}

void KivLoginManagerPrivate::loggedIn(const LoginResult &result)
{
    emit owner->loggedIn(result);
}

void KivLoginManagerPrivate::logoutAboutToBeInvoked()
{
    emit owner->logoutAboutToBeInvoked();
}

void KivLoginManagerPrivate::loggedOut(LogoutReason reason)
{
    if (pendingLogoutReason) {
        // A reason other than Normal (a lost link, the PBX's own cause)
        // wins over the one asked for.
        if (reason == LogoutReason::Normal)
            reason = *pendingLogoutReason;
        pendingLogoutReason.reset();
    }
    emit owner->loggedOut(reason);
}

KivLoginManager::KivLoginManager(KivLoginManagerPrivate *d, QObject *parent)
    : KivAbstractLoginManager(parent)
    , d_ptr(d)
{
    d_ptr->owner = this;
    d_ptr->initialize();
}

KivLoginManager::~KivLoginManager()
{
    d_ptr->connectionLostListener->invalidate(KivConnectionLostChangeReason::Normal);
    // The handler ends a live login while it goes; this manager's reactions
    // are cut first, so nothing reaches a half-destroyed manager.
    disconnect(d_ptr->loginHandler, nullptr, this, nullptr);
    delete d_ptr->loginHandler;
    d_ptr->loginHandler = nullptr;
}

const LoginDetails &KivLoginManager::loginDetails() const
{
    return d_ptr->loginHandler->loginDetails();
}

std::optional<LoginResult> KivLoginManager::loginResult() const
{
    return d_ptr->loginHandler->loginResult();
}

bool KivLoginManager::isLoggedIn() const
{
    return d_ptr->loginHandler && d_ptr->loginHandler->isLoggedIn();
}

void KivLoginManager::logout(std::optional<LogoutReason> reason)
{
    if (isLoggedIn()) {
        d_ptr->pendingLogoutReason = reason;
        d_ptr->loginHandler->logout();
        return;
    }
    d_ptr->invalidateConnectionLost(reason);
}

void KivLoginManager::abort(std::optional<LogoutReason> reason)
{
    if (isLoggedIn())
        d_ptr->pendingLogoutReason = reason;
    else
        d_ptr->invalidateConnectionLost(reason);
    d_ptr->loginHandler->abort();
}

CSTACallbacksConnector *KivLoginManager::callbacksConnector() const
{
    return d_ptr->loginHandler->callbacksConnector();
}

KivConnectionListener *KivLoginManager::connectionListener() const
{
    return d_ptr->connectionListener;
}

KivConnectionLostListener *KivLoginManager::connectionLostListener() const
{
    return d_ptr->connectionLostListener;
}

KivLoginHandler *KivLoginManager::loginHandler() const
{
    return d_ptr->loginHandler;
}

KivReloginHandler *KivLoginManager::reloginHandler() const
{
    return d_ptr->reloginHandler;
}
