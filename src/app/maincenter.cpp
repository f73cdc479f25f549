#include "app/maincenter.h"

#include "app/activity/appactivityobservermanager.h"
#include "app/analytics/ganalyticsmanager.h"
#include "app/analytics/ganalyticswiring.h"
#include "app/consolestatus.h"
#include "app/arguments/apparguments.h"
#include "app/tlsconfiguration.h"
#include "login/loginbridge.h"
#include "login/loginmanager.h"
#include "login/logintools.h"
#include "login/loginuibridge.h"
#include "login/loginwindow.h"

#include "app/base/profile/profilechecker.h"
#include "app/base/profile/shareddircleaner.h"
#include "calls/dial/callpages.h"
#include "calls/tabs/callpageactivationadapter.h"
#include "calls/tabs/callpageactivationengine.h"
#include "core/activationobject.h"
#include "core/uiconfigurationinterface.h"
#include "connection/web/webrequestmanager.h"
#include "data/calls/callbridge.h"
#include "data/calls/devicebridge.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "connection/failover/kivfailoverhandler.h"
#include "app/base/settings/settingsbridge.h"
#include "ui/windows/applicationbridge.h"
#include "ui/windows/connectionbridge.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"
#include "ui/windows/windowmanager.h"
#include "connection/failover/kivfailoverhandler.h"
#include "connection/login/kivregularloginmanager.h"
#include "connection/relogin/kivreloginhandler.h"
#include "data/presence/currentuserhandler.h"
#include "data/presence/currentuserrequesthandler.h"
#include "session/cstasession.h"
#include "ui/pages/pageservices.h"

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
        Window::registerCreator(WindowType::Login, Window::Creator());
        delete windowManager;
        windowManager = nullptr;
        profileChecker.reset();
        session.reset();
    }

    void initialize();
    // The application-wide view state of the profile that is left or
    // entered; called by the profile checker.
    void save() override;
    void restore() override;

    void setupConnection();
    void setupWindows();

    SessionActivation *activation = nullptr; // child of the owner
    std::unique_ptr<CstaSession> session;    // no Qt parent; destroyed first
    DataManager *dataManager = nullptr;      // child of the owner once set up
    LoginManager *loginManager = nullptr;    // child of the owner
    WindowManager *windowManager = nullptr;  // owned; its windows go later
    WindowContext *windowContext = nullptr;  // child of the owner
    ConsoleStatus *consoleStatus = nullptr;  // child of the owner
    GAnalyticsManager *analytics = nullptr;  // child of the owner
    AppActivityObserverManager *activity = nullptr; // child of the owner
    std::unique_ptr<ProfileChecker> profileChecker;
    MainCenter *owner;
};

void MainCenterPrivate::initialize()
{
    activation = new SessionActivation(owner);

    // Every PBX link made from now on checks the PBX's certificate as the
    // settings say.
    TlsConfiguration().apply();
    // A re-login uses the password changed during the login.
    KivReloginHandler::setCurrentPasswordProvider([] { return CurrentUserInfo::password(); });
    session = std::make_unique<CstaSession>();
    session->setBindDeviceArgument(AppArguments::instance().device);

    // The softphone comes with the media layer.
    dataManager = new DataManager(session.get(), nullptr);
    // The pages of the call user interface (dial page, keypad page).
    registerCallPages();
    // The page layer's open gates follow the PBX's features and the user.
    installPageServices();

    // The bridges of the login and the windows, found by the views through
    // the process-wide registry beside the hub's own.
    BridgeGlobalAccess::registerBridge(BridgeType::Window, WindowBridge::instance());
    BridgeGlobalAccess::registerBridge(BridgeType::LoginUI, LoginUIBridge::instance());
    BridgeGlobalAccess::registerBridge(BridgeType::Login, LoginBridge::instance());

    // A login moved to the paired node carries that profile's trusted device.
    KivFailoverHandler::setTrustedDeviceRestorer([](LoginDetails &details) { LoginTools::restoreTrustedDevice(details); });

    loginManager = new LoginManager(owner);
    loginManager->setCstaSession(session.get());
    loginManager->setLoginManager(session->loginManager());
    loginManager->setDataManager(dataManager);

    // Says on standard output what happens, beside the windows.
    consoleStatus = new ConsoleStatus(owner);
    consoleStatus->setLoginManager(loginManager);
    consoleStatus->setSession(session.get());

    // Usage analytics: the hub's feature, joined to what the user does (the
    // windows report to it too).
    analytics = new GAnalyticsManager(WebRequestManager::global(), owner);
    FeaturesGlobalAccess::registerFeature(FeatureType::GAnalytics, analytics);

    setupConnection();
    setupWindows();

    // The privacy switch is the profile's: read when a session opens, before
    // the analytics session starts.
    QObject::connect(session.get(), &CstaSession::opened, analytics, &GAnalyticsManager::restore);
    connectGAnalyticsFeature(dataManager, analytics);
    // Automatic presence changes; reports to the analytics feature above.
    activity = new AppActivityObserverManager(owner);

    profileChecker = std::make_unique<ProfileChecker>(this);
    profileChecker->setLoginBridge(dataManager->bridgeMap().value(BridgeType::Login));

    dataManager->setParent(owner);
}

void MainCenterPrivate::setupConnection()
{
    QObject::connect(session.get(), &CstaSession::opened, owner, [this] { activation->setActivated(true); });
    QObject::connect(session.get(), &CstaSession::loggedOut, owner, [this] { activation->setActivated(false); });
}

void MainCenterPrivate::setupWindows()
{
    DataManager *hub = dataManager;
    Window::registerCreator(WindowType::Login, [hub](QWidget *parent) {
        auto *window = new LoginWindow(parent);
        window->setDataManager(hub);
        return window;
    });
    // The main window's "Log Out" (its "Exit" quits through the bridge).
    auto *application = new ApplicationBridge(owner);
    BridgeGlobalAccess::registerBridge(BridgeType::Application, application);
    QObject::connect(application, &ApplicationBridge::logoutRequested, loginManager, &LoginManager::logout);

    // Whether the PBX link is there, for the windows (the main window is
    // disabled while it is lost).
    auto *connection = new ConnectionBridge(session->loginManager()->connectionLostListener(), owner);
    BridgeGlobalAccess::registerBridge(BridgeType::Connection, connection);

    windowContext = new WindowContext(owner);
    windowContext->applicationBridge = application;
    windowContext->connectionBridge = connection;
    // Page requests of every view, and which page the main window shows.
    BridgeGlobalAccess::registerBridge(BridgeType::UiActivation, UiActivationBridge::instance());
    windowContext->activationBridge = UiActivationBridge::instance();
    windowContext->activationCenter = new UiActivationCenter(owner);
    windowContext->windowBridge = WindowBridge::instance();
    windowContext->loginBridge = LoginBridge::instance();
    windowContext->settingsBridge = SettingsBridge::instance();
    // The hub itself for the pages, and what it offers the header and the
    // bottom panel; the objects of subsystems not built yet stay null.
    windowContext->dataManager = hub;
    windowContext->currentUserBridge =
        qobject_cast<CurrentUserBridge *>(hub->bridgeMap().value(BridgeType::CurrentUser));
    windowContext->missingActivitiesBridge = hub->bridgeMap().value(BridgeType::MissingActivities);
    windowContext->userModel = ModelGlobalAccess::model(ModelType::User);
    windowContext->contactModel = ModelGlobalAccess::model(ModelType::Contact);
    // The quick search dials through the call bridge and opens pages through
    // the activation bridge.
    windowContext->quickSearchServices.makeCall = [](const QString &number) {
        CallBridge::instance()->makeCall(number);
    };
    windowContext->quickSearchServices.showPage = [](const PageData &page) {
        UiActivationBridge::instance()->showPageData(page);
    };
    // What the windows report to usage analytics.
    QPointer<GAnalyticsManager> usage = analytics;
    windowContext->analyticsSink = analytics;
    windowContext->sendAnalyticsEvent = [usage](const QString &name, const QVariantMap &parameters) {
        if (!usage)
            return;
        QHash<QString, QString> values;
        for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
            values.insert(it.key(), it.value().toString());
        usage->sendEvent(name, values);
    };
    windowContext->quickSearchServices.sendAnalytics = [usage](const QString &event, const QString &action) {
        if (usage)
            usage->sendEvent(event, {{QStringLiteral("search_action"), action}});
    };
    // A call that is set up, connects or is retrieved brings its party's
    // tab forward; a page opened by any view gets its party's calls.
    auto *callActivation = new CallPageActivationEngine(owner);
    callActivation->setModel(ModelGlobalAccess::model(ModelType::Call));
    callActivation->setDataManager(hub);
    windowContext->callActivator = callActivation->activator();
    windowContext->callIndexes = [engine = QPointer<CallPageActivationEngine>(callActivation)](
                                     int pageType, const QString &partyKey) {
        return engine ? engine->getIndexes(PageType(pageType), partyKey) : QModelIndexList();
    };
    windowManager = new WindowManager;
    windowManager->setContext(windowContext);

    // The hub's readiness: its data loaded after the login.
    QObject::connect(session.get(), &CstaSession::dataLoadStarted, owner, [this] { loginManager->setDataReady(false); });
    QObject::connect(session.get(), &CstaSession::dataLoadFinished, owner, [this] { loginManager->setDataReady(true); });
    QObject::connect(loginManager, &LoginManager::loggedOut, owner, [this] {
        loginManager->setDataReady(false);
        windowContext->setReady(false);
    });
    QObject::connect(loginManager, &LoginManager::loginCompleted, owner, [this] {
        const LoginDetails &details = loginManager->currentDetails();
        const QString address = details.url.host.contains(QLatin1Char(':')) ? details.url.host
                                                                             : details.url.toString();
        windowContext->setUser(details.loginName, address);
        windowContext->setReady(true);
    });
}

void MainCenterPrivate::save()
{
    SharedDirCleaner::self()->synchronize();
}

void MainCenterPrivate::restore()
{
    SharedDirCleaner::self()->recover();
    if (activity)
        activity->restore();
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

WindowManager *MainCenter::windowManager() const
{
    return d->windowManager;
}

ConsoleStatus *MainCenter::consoleStatus() const
{
    return d->consoleStatus;
}

DataManager *MainCenter::dataManager() const
{
    return d->dataManager;
}
