#include "support/testmain.h"

#include "ui/core/platform/desktopapplication.h"
#include "ui/core/platform/desktopwindow.h"

#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QWindow>
#include <QWindowStateChangeEvent>

class TestDesktopPlatform : public QObject
{
    Q_OBJECT

private slots:
    void hidingTheApplicationHidesItsWindows();
    void badgeGoesToTheTrayToolTip();
    void nullWindowDoesNothing();
    void visibilityFollowsApplicationHiding();
    void popupClosesOnMinimise_data();
    void popupClosesOnMinimise();
};

void TestDesktopPlatform::hidingTheApplicationHidesItsWindows()
{
    DesktopApplication *application = DesktopApplication::shared();
    QVERIFY(application);
    QWidget shown;
    QWidget neverShown;
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    QSignalSpy visible(application, &DesktopApplication::visibleChanged);

    application->hide();
    QVERIFY(application->isHidden());
    QVERIFY(shown.isHidden());
    QVERIFY(!DesktopWindow(shown.windowHandle()).isVisible());
    application->hide();
    QCOMPARE(visible.count(), 1);

    application->show();
    QVERIFY(!application->isHidden());
    QVERIFY(shown.isVisible());
    QVERIFY(neverShown.isHidden());
    QCOMPARE(visible.count(), 2);
    QCOMPARE(visible.last().first().toBool(), true);
    QVERIFY(DesktopWindow(shown.windowHandle()).isVisible());
}

void TestDesktopPlatform::badgeGoesToTheTrayToolTip()
{
    DesktopApplication *application = DesktopApplication::shared();
    QSystemTrayIcon tray;
    tray.setToolTip(QStringLiteral("Vesto"));
    application->setBadgeLabel(QStringLiteral("3"));
    application->setTrayIcon(&tray);
    QCOMPARE(tray.toolTip(), QStringLiteral("Vesto (3)"));
    application->setBadgeLabel(QString());
    QCOMPARE(tray.toolTip(), QStringLiteral("Vesto"));
    QCOMPARE(application->badgeLabel(), QString());
    application->setBadgeLabel(QStringLiteral("12"));
    application->setTrayIcon(nullptr);
    QCOMPARE(tray.toolTip(), QStringLiteral("Vesto"));
    application->setBadgeLabel(QString());
    // No tray on screen: a hidden window could not be brought back.
    QVERIFY(!application->canRestoreHiddenWindows());
}

void TestDesktopPlatform::nullWindowDoesNothing()
{
    DesktopWindow window(nullptr);
    QVERIFY(!window.isVisible());
    window.makeKeyAndOrderFront();
    QVERIFY(!window.nativeWindow());
}

void TestDesktopPlatform::visibilityFollowsApplicationHiding()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScopedPointer<WindowVisibilityHandler> handler(WindowVisibilityHandler::createNative());
    handler->setWindow(window.windowHandle());
    QVERIFY(handler->isVisible());
    QSignalSpy changes(handler.data(), &WindowVisibilityHandler::visibilityChanged);
    DesktopApplication::shared()->hide();
    QVERIFY(!handler->isVisible());
    DesktopApplication::shared()->show();
    QVERIFY(handler->isVisible());
    QCOMPARE(changes.count(), 2);
}

void TestDesktopPlatform::popupClosesOnMinimise_data()
{
    QTest::addColumn<int>("oldState");
    QTest::addColumn<int>("newState");
    QTest::addColumn<bool>("closes");
    QTest::newRow("minimised") << int(Qt::WindowNoState) << int(Qt::WindowMinimized) << true;
    QTest::newRow("maximised") << int(Qt::WindowNoState) << int(Qt::WindowMaximized) << true;
    QTest::newRow("full screen") << int(Qt::WindowNoState) << int(Qt::WindowFullScreen) << true;
    QTest::newRow("active only") << int(Qt::WindowNoState) << int(Qt::WindowActive) << false;
}

void TestDesktopPlatform::popupClosesOnMinimise()
{
    QFETCH(int, oldState);
    QFETCH(int, newState);
    QFETCH(bool, closes);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WindowPopupCloseHandler handler;
    handler.setTarget(&window);
    QMenu menu(&window);
    menu.addAction(QStringLiteral("entry"));
    menu.popup(window.mapToGlobal(QPoint(10, 10)));
    QTRY_VERIFY(menu.isVisible());

    window.overrideWindowState(Qt::WindowStates(newState));
    QWindowStateChangeEvent change{Qt::WindowStates(oldState)};
    QCoreApplication::sendEvent(&window, &change);
    QCOMPARE(menu.isVisible(), !closes);
}

VESTO_TEST_MAIN(TestDesktopPlatform)
#include "tst_desktopplatform.moc"
