#include "connection/failover/kivfailoverhandler.h"

#include "connection/callbacks/kivcallbacksconnector.h"
#include "connection/failover/kivfailovercommandcstahandler.h"
#include "connection/failover/kivfailoverconfiguration.h"
#include "connection/failover/kivfailoverlistener.h"
#include "connection/login/kivloginlisteners.h"
#include "connection/login/kivpairedloginmanager.h"
#include "connection/login/kivregularloginmanager.h"

#include "app/base/profile/profiledetails.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/cstacallbacks.h"

#include <QDebug>
#include <QPointer>

namespace {

KivFailoverHandler::TrustedDeviceRestorer &trustedDeviceRestorer()
{
    static KivFailoverHandler::TrustedDeviceRestorer restorer;
    return restorer;
}

void restoreTrustedDevice(LoginDetails &details)
{
    if (const auto &restorer = trustedDeviceRestorer())
        restorer(details);
}

} // namespace

class KivFailoverHandler::Private
{
public:
    void initialize();
    void failoverChanged(const KivFailover &failover);
    void failoverCommand(const KivFailoverCommand &command);
    void storeFailover();
    bool loginWithFailover(const LoginDetails &details);

    QPointer<KivRegularLoginManager> regular; // not owned
    KivFailoverListener *listener = nullptr;  // child of the owner
    // The paired node's facade: outlives everything below, which is deleted
    // explicitly before it.
    std::unique_ptr<CstaWrapper> wrapper;
    KivPairedLoginManager *pairedManager = nullptr;          // child of the owner
    KivFailoverCommandCSTAHandler *commandHandler = nullptr; // child of the owner
    KivLoginAvailability *availability = nullptr;            // child of the owner
    KivCallbacksConnector *callbacks = nullptr;              // child of the owner
    KivFailoverHandler *owner = nullptr;
};

void KivFailoverHandler::Private::initialize()
{
    registerKivFailoverTypes();
    listener = new KivFailoverListener(regular, owner);
    QObject::connect(listener, &KivFailoverListener::failoverChanged, owner,
                     [this](const KivFailover &failover) { failoverChanged(failover); });
    // The paired node is remembered in the profile whenever it is known.
    QObject::connect(listener, &KivFailoverListener::failoverChanged, owner, [this] {
        if (listener->isReady())
            storeFailover();
    });
    QObject::connect(listener, &KivFailoverListener::readyDidChange, owner, [this](bool ready) {
        if (ready)
            storeFailover();
    });
    if (listener->isReady())
        storeFailover();

    wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    pairedManager = new KivPairedLoginManager(regular, wrapper.get(), owner);
    QObject::connect(pairedManager, &KivAbstractLoginManager::loggedIn, owner,
                     [this](const LoginResult &result) { owner->setReady(result.isLoggedIn()); });
    QObject::connect(pairedManager, &KivAbstractLoginManager::loggedOut, owner, [this] { owner->setReady(false); });

    commandHandler = new KivFailoverCommandCSTAHandler(wrapper.get(), owner);
    QObject::connect(commandHandler, &KivFailoverCommandCSTAHandler::commandReceived, owner,
                     [this](const KivFailoverCommand &command) { failoverCommand(command); });

    availability = new KivLoginAvailability(owner);
    availability->setConnectionLostListener(pairedManager->connectionLostListener());
    availability->setLoginFailedListener(pairedManager->loginFailedListener());

    callbacks = new KivCallbacksConnector(wrapper.get(), owner);
    callbacks->setConnectionListener(pairedManager->connectionListener());
    callbacks->installConnector(pairedManager->callbacksConnector());
    callbacks->installConnector(commandHandler);
}

void KivFailoverHandler::Private::storeFailover()
{
    KivFailoverConfiguration().setURL(listener->failover().url);
}

void KivFailoverHandler::Private::failoverChanged(const KivFailover &failover)
{
    qDebug("KivFailoverHandlerPrivate::failoverChanged: url(%s), timeout(%lld)", qUtf8Printable(failover.url),
           static_cast<long long>(failover.timeout));
    if (!regular || !regular->isLoggedIn())
        return;
    if (failover.url.isEmpty()) {
        pairedManager->logout();
        return;
    }
    if (pairedManager->isLoggedIn() && pairedManager->loginDetails().url.host == failover.url)
        return;
    LoginDetails details = regular->loginDetails();
    details.url.host = failover.url;
    pairedManager->abort();
    pairedManager->login(details);
}

void KivFailoverHandler::Private::failoverCommand(const KivFailoverCommand &command)
{
    qDebug("KivFailoverHandlerPrivate::failoverCommand: id(%u), type(%s), rule(%s)", command.id,
           qUtf8Printable(toString(command.type)), qUtf8Printable(toString(command.rule)));
    if (command.type != KivFailoverCommandType::Switch || command.rule != KivFailoverCommandRule::Immediately)
        return;
    commandHandler->acceptCommand(command.id);
    owner->switchLogin();
}

bool KivFailoverHandler::Private::loginWithFailover(const LoginDetails &details)
{
    emit owner->loginWithFailoverAboutToBeInvoked();
    const bool result = regular && regular->login(details);
    emit owner->loginWithFailover(result);
    return result;
}

void KivFailoverHandler::setTrustedDeviceRestorer(const TrustedDeviceRestorer &restorer)
{
    trustedDeviceRestorer() = restorer;
}

KivFailoverHandler::KivFailoverHandler(KivRegularLoginManager *regular, QObject *parent)
    : ReadyQObject(parent)
    , d(new Private)
{
    d->owner = this;
    d->regular = regular;
    d->initialize();
}

KivFailoverHandler::~KivFailoverHandler()
{
    // The background link ends, and everything working on the paired node's
    // facade goes, before the facade does.
    disconnect(d->pairedManager, nullptr, this, nullptr);
    d->pairedManager->abort();
    delete d->callbacks;
    delete d->availability;
    delete d->commandHandler;
    delete d->pairedManager;
    d->callbacks = nullptr;
    d->availability = nullptr;
    d->commandHandler = nullptr;
    d->pairedManager = nullptr;
    d->wrapper.reset();
}

KivFailoverListener *KivFailoverHandler::listener() const
{
    return d->listener;
}

KivLoginAvailability *KivFailoverHandler::availability() const
{
    return d->availability;
}

KivPairedLoginManager *KivFailoverHandler::pairedManager() const
{
    return d->pairedManager;
}

bool KivFailoverHandler::switchLogin()
{
    if (!d->pairedManager->isLoggedIn() || !d->regular)
        return false;
    LoginDetails details = d->pairedManager->loginDetails();
    details.options |= LoginOption::Forced;
    restoreTrustedDevice(details);
    d->regular->abort(LogoutReason::Failover);
    return d->loginWithFailover(details);
}

bool KivFailoverHandler::restoreLogin(const LoginDetails &details)
{
    if (details.loginName.isEmpty() || details.url.host.isEmpty()
        || (details.password.isEmpty() && details.loginMode == LoginMode::Password))
        return false;
    if (isReady() || !d->regular || d->regular->isLoggedIn())
        return false;
    const QString stored =
        KivFailoverConfiguration(ProfileDetails(details.loginName, details.url.host).getKey()).url();
    if (stored.isEmpty() || stored == details.url.host)
        return false;
    LoginDetails copy = details;
    copy.url.host = stored;
    restoreTrustedDevice(copy);
    return d->loginWithFailover(copy);
}
