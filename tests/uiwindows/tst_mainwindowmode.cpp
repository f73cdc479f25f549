#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "ui/windows/currentwindowhandler.h"
#include "ui/windows/mainwindow.h"
#include "ui/windows/mainwindowmode.h"

#include <QSignalSpy>

namespace {

class LoginWindow : public Window
{
public:
    LoginWindow()
        : Window(WindowType::Login)
    {
    }
};

} // namespace

class TestMainWindowMode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void listenerFollowsSwitches();
    void globalModeFollowsCurrentWindow();
    void destroyedListenerIsSilent();
    void readyAfterShowAndAfterSwitch();
    void readyWaitsForFirstShow();
};

void TestMainWindowMode::init()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    Settings(Settings::ProfileScope).remove(QStringLiteral("UI/MainWindow"));
}

void TestMainWindowMode::listenerFollowsSwitches()
{
    MainWindow window;
    window.restore();
    MainWindowModeListener listener;
    MainWindowModeAvailability full(MainWindowMode::Full, &listener);
    MainWindowModeAvailability mini(MainWindowMode::Mini, &listener);
    QSignalSpy modes(&listener, &MainWindowModeListener::windowModeChanged);

    listener.setWindow(&window);
    QCOMPARE(modes.count(), 1);
    QVERIFY(full.isAvailable());
    listener.setWindow(&window);
    QCOMPARE(modes.count(), 1);

    window.setWindowMode(MainWindowMode::Mini);
    QCOMPARE(modes.count(), 2);
    QCOMPARE(modes.last().first().value<MainWindowMode>(), MainWindowMode::Mini);
    QVERIFY(!full.isAvailable());
    QVERIFY(mini.isAvailable());

    // Another window in the same mode changes nothing.
    MainWindow other;
    Settings(Settings::ProfileScope).setValue(QStringLiteral("UI/MainWindow/windowMode"), QStringLiteral("Mini"));
    other.restore();
    listener.setWindow(&other);
    QCOMPARE(modes.count(), 2);
}

void TestMainWindowMode::globalModeFollowsCurrentWindow()
{
    MainWindowModeGlobalAvailability full(MainWindowMode::Full);
    LoginWindow login;
    CurrentWindowHandler::self()->setWindow(&login);
    QCOMPARE(MainWindowTools::windowMode(), MainWindowMode::NoMode);
    QVERIFY(!full.isAvailable());

    MainWindow main;
    main.restore();
    CurrentWindowHandler::self()->setWindow(&main);
    QCOMPARE(MainWindowTools::windowMode(), MainWindowMode::Full);
    QVERIFY(full.isAvailable());
    CurrentWindowHandler::self()->setWindow(nullptr);
    QCOMPARE(MainWindowTools::windowMode(), MainWindowMode::NoMode);
}

void TestMainWindowMode::destroyedListenerIsSilent()
{
    MainWindow window;
    window.restore();
    auto *listener = new MainWindowModeListener;
    listener->setWindow(&window);
    MainWindowModeAvailability full(MainWindowMode::Full, listener);
    QVERIFY(full.isAvailable());
    QSignalSpy changes(&full, &AbstractObjectAvailability::availableChanged);
    delete listener;
    QVERIFY(!full.isAvailable());
    QCOMPARE(changes.count(), 0);
}

void TestMainWindowMode::readyAfterShowAndAfterSwitch()
{
    MainWindow window;
    window.restore();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MainWindowReadyObject ready;
    QSignalSpy changes(&ready, &ReadyQObject::readyDidChange);
    ready.setWindow(&window);
    QVERIFY(!ready.isReady());
    QTRY_VERIFY(ready.isReady());

    window.setWindowMode(MainWindowMode::Mini);
    QVERIFY(!ready.isReady());
    QTRY_VERIFY(ready.isReady());
    QCOMPARE(changes.count(), 3);
    QCOMPARE(changes.at(1).first().toBool(), false);
}

void TestMainWindowMode::readyWaitsForFirstShow()
{
    MainWindow window;
    window.restore();
    MainWindowReadyObject ready;
    ready.setWindow(&window);
    QCoreApplication::processEvents();
    QVERIFY(!ready.isReady());
    window.show();
    QVERIFY(!ready.isReady());
    QTRY_VERIFY(ready.isReady());

    QWidget notAMainWindow;
    ready.setWindow(&notAMainWindow);
    QVERIFY(!ready.isReady());
    QVERIFY(!ready.window());
}

VESTO_TEST_MAIN(TestMainWindowMode)
#include "tst_mainwindowmode.moc"
