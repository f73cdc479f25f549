#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "ui/windows/applicationbridge.h"
#include "connection/login/kivconnectionlistener.h"
#include "ui/windows/connectionbridge.h"
#include "ui/windows/currentwindowhandler.h"
#include "ui/windows/mainwindow.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"
#include "ui/windows/windowmanager.h"

#include "ui/core/handlers/screensaver.h"
#include "ui/core/handlers/windowtools.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

// A sub window or login window as the feature that builds it would register.
class PlainWindow : public Window
{
public:
    PlainWindow(WindowType type, QWidget *parent)
        : Window(type, parent)
    {
        resize(300, 200);
    }
    void save() override { ++saves; }
    void restore() override
    {
        ++restores;
        Window::restore();
    }
    int saves = 0;
    int restores = 0;
};

class SettingsBridge : public QObject
{
    Q_OBJECT
signals:
    void generalChanged();
};

// The session's listener kind, driven by hand.
class ConnectionLostListener : public KivConnectionLostListener
{
    Q_OBJECT
public:
    bool isConnectionLost() const override { return lost; }
    void invalidate(KivConnectionLostChangeReason reason) override { setLost(false, reason); }
    void setLost(bool value, KivConnectionLostChangeReason reason = KivConnectionLostChangeReason::Normal)
    {
        lost = value;
        emit connectionLostChanged(value, reason, internalSignal());
    }
    bool lost = false;
};

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowTypeNames_data();
    void windowTypeNames();
    void windowsAreMadeLazily();
    void loginAndMainReplaceEachOther();
    void subWindowsOpenOnlyOverMain();
    void aboutWindowGoesWhenHidden();
    void connectionLossDisablesMain();
    void hideWindowsHidesPrimaryToo();
    void currentWindowHandlerSignals();
    void activeStateFollowsBlocking();
    void applicationBridgeQuitOrder();
    void connectionBridgeFollowsListener();
    void screenNumberOutOfRangeMeansPrimary();
    void stayOnTopKeepsVisibility_data();
    void stayOnTopKeepsVisibility();
    void stayOnTopFollowsSettings();
    void restoreCentresOnlyHiddenWindows();

private:
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    WindowContext *context = nullptr;
    ApplicationBridge *application = nullptr;
    ConnectionBridge *connection = nullptr;
    WindowManager *manager = nullptr;
};

void TestWindowManager::initTestCase()
{
    for (WindowType type : {WindowType::Login, WindowType::UserPreference, WindowType::Greeting,
                            WindowType::About, WindowType::ReportProblem}) {
        Window::registerCreator(type, [type](QWidget *parent) { return new PlainWindow(type, parent); });
    }
}

void TestWindowManager::init()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    context = new WindowContext;
    application = new ApplicationBridge(context);
    connection = new ConnectionBridge(nullptr, context);
    context->applicationBridge = application;
    context->connectionBridge = connection;
    context->windowBridge = WindowBridge::instance();
    manager = new WindowManager;
    manager->setContext(context);
}

void TestWindowManager::cleanup()
{
    delete manager;
    delete context;
    flushDeletes();
    CurrentWindowHandler::self()->setWindow(nullptr);
}

void TestWindowManager::windowTypeNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("login") << int(WindowType::Login) << "Login" << "LoginWindow";
    QTest::newRow("main") << int(WindowType::Main) << "Main" << "MainWindow";
    QTest::newRow("preferences") << int(WindowType::UserPreference) << "UserPreference" << "UserPreferenceWindow";
    QTest::newRow("report") << int(WindowType::ReportProblem) << "ReportProblem" << "ReportProblemWindow";
}

void TestWindowManager::windowTypeNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, objectName);
    QCOMPARE(StringConverter<WindowType>::toString(WindowType(type)), name);
    QCOMPARE(StringConverter<WindowType>::fromString(name), WindowType(type));
    QScopedPointer<Window> window(Window::create(WindowType(type), nullptr));
    QVERIFY(window);
    QCOMPARE(window->objectName(), objectName);
    QCOMPARE(window->windowType(), WindowType(type));

    QCOMPARE(StringConverter<WindowType>::fromString(name.toLower()), WindowType::None);
    QVERIFY(!Window::create(WindowType::None, nullptr));
    QVERIFY(!Window::create(WindowType(7), nullptr));
    QCOMPARE(StringConverter<MainWindowMode>::fromString(QStringLiteral("full")), MainWindowMode::NoMode);
}

void TestWindowManager::windowsAreMadeLazily()
{
    QVERIFY(!manager->window(WindowType::Login));
    QVERIFY(!manager->window(WindowType::Main));
    QCOMPARE(manager->currentWindowType(), WindowType::None);

    QSignalSpy windowChanged(WindowBridge::instance(), &WindowBridge::windowChanged);
    WindowBridge::instance()->showWindow(WindowType::Login);
    QVERIFY(manager->window(WindowType::Login));
    QVERIFY(!manager->window(WindowType::Main));
    QCOMPARE(manager->currentWindowType(), WindowType::Login);
    QVERIFY(manager->window(WindowType::Login)->isVisible());
    QCOMPARE(static_cast<PlainWindow *>(manager->window(WindowType::Login))->restores, 1);
    QCOMPARE(windowChanged.count(), 1);
    QCOMPARE(windowChanged.first().first().value<WindowType>(), WindowType::Login);
    QCOMPARE(WindowBridge::instance()->window(), WindowType::Login);
}

void TestWindowManager::loginAndMainReplaceEachOther()
{
    manager->showWindow(WindowType::Login);
    QPointer<Window> login = manager->window(WindowType::Login);
    QSignalSpy loginSaved(login.data(), &QObject::destroyed);

    manager->showWindow(WindowType::Main);
    QPointer<Window> main = manager->window(WindowType::Main);
    QVERIFY(main);
    QCOMPARE(manager->currentWindowType(), WindowType::Main);
    QVERIFY(main->isVisible());
    QVERIFY(!manager->window(WindowType::Login));
    QVERIFY(login && login->isHidden());
    flushDeletes();
    QVERIFY(!login);

    // A second request only brings the main window to the front.
    manager->showWindow(WindowType::Main);
    QCOMPARE(manager->window(WindowType::Main), main.data());

    // Logout: the login window comes back, the main window goes.
    manager->showWindow(WindowType::Login);
    QCOMPARE(manager->currentWindowType(), WindowType::Login);
    QVERIFY(!manager->window(WindowType::Main));
    flushDeletes();
    QVERIFY(!main);
}

void TestWindowManager::subWindowsOpenOnlyOverMain()
{
    manager->showWindow(WindowType::UserPreference);
    QVERIFY(!manager->window(WindowType::UserPreference));
    manager->showWindow(WindowType::Login);
    manager->showWindow(WindowType::UserPreference);
    QVERIFY(!manager->window(WindowType::UserPreference));

    manager->showWindow(WindowType::Main);
    manager->showWindow(WindowType::UserPreference);
    QPointer<Window> preferences = manager->window(WindowType::UserPreference);
    QVERIFY(preferences);
    QVERIFY(preferences->isVisible());
    QCOMPARE(manager->currentWindowType(), WindowType::Main);

    // Leaving the main window removes every sub window (saved first).
    manager->showWindow(WindowType::Login);
    QVERIFY(!manager->window(WindowType::UserPreference));
    flushDeletes();
    QVERIFY(!preferences);
}

void TestWindowManager::aboutWindowGoesWhenHidden()
{
    manager->showWindow(WindowType::Main);
    manager->showWindow(WindowType::About);
    QPointer<Window> about = manager->window(WindowType::About);
    QVERIFY(about && about->isVisible());
    about->hide();
    QVERIFY(!manager->window(WindowType::About));
    flushDeletes();
    QVERIFY(!about);

    manager->showWindow(WindowType::About);
    QVERIFY(manager->window(WindowType::About));
}

void TestWindowManager::connectionLossDisablesMain()
{
    manager->showWindow(WindowType::Login);
    connection->setConnection(false);
    QVERIFY(manager->window(WindowType::Login)->isEnabled());
    connection->setConnection(true);

    manager->showWindow(WindowType::Main);
    manager->showWindow(WindowType::Greeting);
    Window *greeting = manager->window(WindowType::Greeting);
    QVERIFY(greeting->isVisible());
    connection->setConnection(false);
    QVERIFY(!manager->window(WindowType::Main)->isEnabled());
    QVERIFY(greeting->isHidden());
    connection->setConnection(true);
    QVERIFY(manager->window(WindowType::Main)->isEnabled());
    QVERIFY(greeting->isHidden());
}

void TestWindowManager::hideWindowsHidesPrimaryToo()
{
    manager->showWindow(WindowType::Main);
    manager->showWindow(WindowType::UserPreference);
    WindowBridge::instance()->hideWindows();
    QVERIFY(manager->window(WindowType::Main)->isHidden());
    QVERIFY(manager->window(WindowType::UserPreference)->isHidden());
}

void TestWindowManager::currentWindowHandlerSignals()
{
    CurrentWindowHandler *handler = CurrentWindowHandler::self();
    QScopedPointer<Window> first(new PlainWindow(WindowType::Login, nullptr));
    QScopedPointer<Window> second(new PlainWindow(WindowType::Main, nullptr));
    second->setWindowTitle(first->windowTitle());

    handler->setWindow(first.data());
    QVERIFY(first->isVisible());
    QSignalSpy titles(handler, &CurrentWindowHandler::windowTitleChanged);
    QSignalSpy changes(handler, &CurrentWindowHandler::windowChanged);

    handler->setWindow(first.data());
    QCOMPARE(changes.count(), 0);

    handler->setWindow(second.data());
    QCOMPARE(titles.count(), 0);
    QCOMPARE(changes.count(), 1);
    QVERIFY(first->isHidden());
    second->setWindowTitle(QStringLiteral("Other"));
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.last().first().toString(), QStringLiteral("Other"));

    second.reset();
    QCOMPARE(handler->windowType(), WindowType::None);
    handler->activateWindow(); // Nothing to activate; must not crash.
    QCOMPARE(changes.count(), 1);
}

void TestWindowManager::activeStateFollowsBlocking()
{
    PlainWindow window(WindowType::Login, nullptr);
    QSignalSpy active(&window, &AbstractWindow::activeChanged);
    QEvent blocked(QEvent::WindowBlocked);
    QEvent unblocked(QEvent::WindowUnblocked);
    QEvent activate(QEvent::WindowActivate);

    QCoreApplication::sendEvent(&window, &blocked);
    QCOMPARE(active.count(), 0);
    QCOMPARE(window.activeStateFlags(), quint32(AbstractWindow::Blocked | AbstractWindow::Overlapped));
    QCoreApplication::sendEvent(&window, &activate);
    QVERIFY(!window.isActive());
    QCOMPARE(active.count(), 0);
    QCoreApplication::sendEvent(&window, &unblocked);
    QVERIFY(window.isActive());
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.first().first().toBool(), true);
}

void TestWindowManager::applicationBridgeQuitOrder()
{
    QStringList order;
    QObject guard; // Drops the connections below with the test's locals.
    connect(application, &ApplicationBridge::quitRequested, &guard, [&order] { order << "quitRequested"; });
    connect(qApp, &QCoreApplication::aboutToQuit, &guard, [&order] { order << "aboutToQuit"; });
    QSignalSpy logout(application, &ApplicationBridge::logoutRequested);
    application->logout();
    QCOMPARE(logout.count(), 1);
    QVERIFY(order.isEmpty());

    QTimer::singleShot(0, application, &ApplicationBridge::quit);
    QCoreApplication::exec();
    QCOMPARE(order, QStringList({"quitRequested", "aboutToQuit"}));
}

void TestWindowManager::connectionBridgeFollowsListener()
{
    ConnectionLostListener listener;
    ConnectionBridge bridge(&listener);
    QCOMPARE(ConnectionBridge::instance(), &bridge);
    QSignalSpy changed(&bridge, &ConnectionBridge::connectionChanged);
    listener.setLost(false);
    QCOMPARE(changed.count(), 0);
    listener.setLost(true, KivConnectionLostChangeReason::Failover);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!bridge.isAvailable());
    listener.invalidate(KivConnectionLostChangeReason::Relogin);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toBool(), true);

    // A listener that already reports a lost link starts the bridge
    // unavailable.
    ConnectionLostListener lostListener;
    lostListener.lost = true;
    ConnectionBridge lostBridge(&lostListener);
    QVERIFY(!lostBridge.isAvailable());
}

void TestWindowManager::screenNumberOutOfRangeMeansPrimary()
{
    Settings(Settings::ProfileScope).setValue(QStringLiteral("UI/screenNumber"), 3);
    manager->restore();
    QCOMPARE(ScreenSaver::shared()->screen(), QGuiApplication::primaryScreen());
    manager->save();
    QCOMPARE(Settings(Settings::ProfileScope).value(QStringLiteral("UI/screenNumber")).toInt(), 0);
}

void TestWindowManager::stayOnTopKeepsVisibility_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("visible") << true;
    QTest::newRow("hidden") << false;
}

void TestWindowManager::stayOnTopKeepsVisibility()
{
    QFETCH(bool, shown);
    PlainWindow window(WindowType::Login, nullptr);
    window.setVisible(shown);
    window.setStayOnTop(true);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(window.isVisible(), shown);
    window.setStayOnTop(false);
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(window.isVisible(), shown);
}

void TestWindowManager::stayOnTopFollowsSettings()
{
    SettingsBridge settingsBridge;
    WindowContext hub;
    hub.settingsBridge = &settingsBridge;
    WindowManager other;
    other.setContext(&hub);
    other.showWindow(WindowType::Login);
    Window *login = other.window(WindowType::Login);
    QVERIFY(!(login->windowFlags() & Qt::WindowStaysOnTopHint));
    Settings(Settings::ProfileScope).setValue(QStringLiteral("UI/stayOnTop"), true);
    emit settingsBridge.generalChanged();
    QVERIFY(login->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(login->isVisible());
    Settings(Settings::ProfileScope).remove(QStringLiteral("UI/stayOnTop"));
    emit settingsBridge.generalChanged();
    QVERIFY(!(login->windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestWindowManager::restoreCentresOnlyHiddenWindows()
{
    PlainWindow window(WindowType::Login, nullptr);
    window.move(0, 0);
    window.Window::restore();
    const QRect available = WindowTools::availableGeometry();
    QCOMPARE(window.geometry().center(), available.center());
    window.show();
    window.move(5, 5);
    window.Window::restore();
    QCOMPARE(window.pos(), QPoint(5, 5));
}

VESTO_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
