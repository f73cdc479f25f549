#include "connection/login/kivpairedloginmanager.h"

#include "connection/login/kivloginhandler.h"
#include "connection/login/kivloginlisteners.h"
#include "connection/login/kivloginmanagerprivate.h"
#include "connection/login/kivregularloginmanager.h"
#include "connection/relogin/kivreloginhandler.h"

#include <QDebug>

class KivPairedLoginManagerPrivate : public KivLoginManagerPrivate
{
public:
    using KivLoginManagerPrivate::KivLoginManagerPrivate;

    void initializePaired(KivRegularLoginManager *regular);
    void loginAboutToBeInvoked() override;
    void loginFailed(const LoginError &error);
    void startPendingRetry();

    struct Retry
    {
        std::chrono::seconds delay;
        KivReloginOptions options;
    };

    KivRegularLoginManager *regularManager = nullptr;         // not owned; cleared by its destructor
    KivLoginFailedListener *loginFailedListener = nullptr;     // child of the owner
    // A refused login is retried once its link is closed: the re-login
    // handler starts only from Unconnected.
    std::optional<Retry> pendingRetry;
};

void KivPairedLoginManagerPrivate::initializePaired(KivRegularLoginManager *regular)
{
    loginFailedListener = new KivLoginFailedListener(owner, owner);
    QObject::connect(loginFailedListener, &KivLoginFailedListener::loginInvalidated, owner, [this] {
        pendingRetry.reset();
        reloginHandler->invalidate();
    });
    QObject::connect(loginFailedListener, &KivLoginFailedListener::loginFailed, owner,
                     [this](const LoginError &error) { loginFailed(error); });
    QObject::connect(loginHandler, &KivLoginHandler::statusChanged, owner, [this](LoginStatus status) {
        if (status == LoginStatus::Unconnected)
            startPendingRetry();
    });
    regularManager = regular;
    if (regular)
        regular->setPairedManager(static_cast<KivPairedLoginManager *>(owner));
}

void KivPairedLoginManagerPrivate::loginAboutToBeInvoked()
{
    loginFailedListener->invalidate();
    KivLoginManagerPrivate::loginAboutToBeInvoked();
}

void KivPairedLoginManagerPrivate::loginFailed(const LoginError &error)
{
    if (error.code == LoginErrorType::NoConnection)
        pendingRetry = Retry {std::chrono::seconds(30), KivReloginOption::ConnectionCheck};
    else
        pendingRetry = Retry {std::chrono::seconds(60), KivReloginOptions()};
    if (loginHandler->status() == LoginStatus::Unconnected)
        startPendingRetry();
}

void KivPairedLoginManagerPrivate::startPendingRetry()
{
    if (!pendingRetry)
        return;
    const Retry retry = *pendingRetry;
    pendingRetry.reset();
    reloginHandler->relogin(retry.delay, retry.options);
}

KivPairedLoginManager::KivPairedLoginManager(KivRegularLoginManager *regular, CstaWrapper *wrapper, QObject *parent)
    : KivLoginManager(new KivPairedLoginManagerPrivate(wrapper), parent)
{
    dd()->initializePaired(regular);
}

KivPairedLoginManager::~KivPairedLoginManager()
{
    dd()->loginFailedListener->invalidate();
    KivRegularLoginManager *regular = dd()->regularManager;
    if (regular && regular->pairedManager() == this)
        regular->setPairedManager(nullptr);
    dd()->regularManager = nullptr;
}

KivPairedLoginManagerPrivate *KivPairedLoginManager::dd() const
{
    return static_cast<KivPairedLoginManagerPrivate *>(d_ptr.get());
}

bool KivPairedLoginManager::login(const LoginDetails &details)
{
    if (!dd()->regularManager || !dd()->regularManager->isLoggedIn()) {
        qWarning("KivPairedLoginManager::login: regular login should be first");
        return false;
    }
    return dd()->login(LoginType::Paired, details);
}

void KivPairedLoginManager::logout(std::optional<LogoutReason> reason)
{
    if (!isLoggedIn())
        dd()->loginFailedListener->invalidate();
    KivLoginManager::logout(reason);
}

void KivPairedLoginManager::abort(std::optional<LogoutReason> reason)
{
    if (!isLoggedIn())
        dd()->loginFailedListener->invalidate();
    KivLoginManager::abort(reason);
}

KivRegularLoginManager *KivPairedLoginManager::regularManager() const
{
    return dd()->regularManager;
}

KivLoginFailedListener *KivPairedLoginManager::loginFailedListener() const
{
    return dd()->loginFailedListener;
}

void KivPairedLoginManager::releaseRegularManager()
{
    dd()->regularManager = nullptr;
}
