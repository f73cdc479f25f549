#include "app/maincenter.h"

#include "app/consolestatus.h"
#include "app/login/loginmanager.h"
#include "app/arguments/apparguments.h"
#include "app/tlsconfiguration.h"

#include "app/base/profile/profilechecker.h"
#include "app/base/profile/shareddircleaner.h"
#include "calls/dial/callpages.h"
#include "core/activationobject.h"
#include "core/uiconfigurationinterface.h"
#include "data/hub/datamanager.h"
#include "connection/login/kivregularloginmanager.h"
#include "session/cstasession.h"

#include <memory>

namespace {

// Activated while a PBX session is open; the desktop objects that come with
// the windows (tray, task bar, contact synchroniser) follow it.
class SessionActivation : public ActivationObject
{
public:
    using ActivationObject::ActivationObject;
    using ActivationObject::setActivated;
};

} // namespace

class MainCenterPrivate : public UIConfigurationInterface
{
public:
    explicit MainCenterPrivate(MainCenter *owner)
        : owner(owner)
    {
    }
    ~MainCenterPrivate() override
    {
        profileChecker.reset();
        session.reset();
    }

    void initialize();
    // The application-wide view state of the profile that is left or
    // entered; called by the profile checker.
    void save() override;
    void restore() override;

    void setupConnection();

    SessionActivation *activation = nullptr; // child of the owner
    std::unique_ptr<CstaSession> session;    // no Qt parent; destroyed first
    DataManager *dataManager = nullptr;      // child of the owner once set up
    LoginManager *loginManager = nullptr;    // child of the owner
    ConsoleStatus *consoleStatus = nullptr;  // child of the owner
    std::unique_ptr<ProfileChecker> profileChecker;
    MainCenter *owner;
};

void MainCenterPrivate::initialize()
{
    activation = new SessionActivation(owner);

    // Every PBX link made from now on checks the PBX's certificate as the
    // settings say.
    TlsConfiguration().apply();
    session = std::make_unique<CstaSession>();
    session->setBindDeviceArgument(AppArguments::instance().device);

    // The softphone comes with the media layer.
    dataManager = new DataManager(session.get(), nullptr);
    // The pages of the call user interface (dial page, keypad page).
    registerCallPages();

    loginManager = new LoginManager(owner);
    loginManager->setLoginManager(session->loginManager());

    // Stands in for the windows: says what happens on standard output.
    consoleStatus = new ConsoleStatus(owner);
    consoleStatus->setLoginManager(loginManager);
    consoleStatus->setSession(session.get());

    setupConnection();

    profileChecker = std::make_unique<ProfileChecker>(this);
    profileChecker->setLoginBridge(dataManager->bridgeMap().value(BridgeType::Login));

    dataManager->setParent(owner);
}

void MainCenterPrivate::setupConnection()
{
    QObject::connect(session.get(), &CstaSession::opened, owner, [this] { activation->setActivated(true); });
    QObject::connect(session.get(), &CstaSession::loggedOut, owner, [this] { activation->setActivated(false); });
}

void MainCenterPrivate::save()
{
    SharedDirCleaner::self()->synchronize();
}

void MainCenterPrivate::restore()
{
    SharedDirCleaner::self()->recover();
}

MainCenter::MainCenter(QObject *parent)
    : QObject(parent)
    , d(new MainCenterPrivate(this))
{
    d->initialize();
}

MainCenter::~MainCenter()
{
    delete d;
}

LoginManager *MainCenter::loginManager() const
{
    return d->loginManager;
}

ConsoleStatus *MainCenter::consoleStatus() const
{
    return d->consoleStatus;
}
