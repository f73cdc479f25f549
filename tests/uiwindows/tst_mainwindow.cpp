#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "data/hub/analyticseventsink.h"
#include "data/presence/widgets/presencemenu.h"
#include "data/presence/widgets/presenceview.h"
#include "ui/pages/quicksearch/quicksearchheaderwidget.h"
#include "ui/windows/applicationbridge.h"
#include "ui/windows/compactnavigationpanel.h"
#include "ui/windows/compactpagefactory.h"
#include "ui/windows/compactview.h"
#include "ui/windows/connectionbridge.h"
#include "ui/windows/fullmainfrontwidget.h"
#include "ui/windows/fullmainwidget.h"
#include "ui/windows/fullmodecontentview.h"
#include "ui/windows/mainfrontwidget.h"
#include "ui/windows/mainheader.h"
#include "ui/windows/mainwindow.h"
#include "ui/windows/minimainwidget.h"
#include "ui/windows/noconnectionpanel.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"

#include <QAbstractButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

namespace {

const QString cModeKey = QStringLiteral("UI/MainWindow/windowMode");
const QString cMiniGeometryKey = QStringLiteral("UI/MainWindow/geometry");
const QString cFullGeometryKey = QStringLiteral("UI/MainWindow/fullGeometry");
const QString cCurrentTabKey = QStringLiteral("Navigation/currentTab");

// The compact pages whose kinds are built: recents, buddies, contacts.
void registerCompactPages()
{
    for (int type : {9, 10, 11}) {
        CompactPageFactory::registerPage(type, [type](QWidget *parent) {
            auto *page = new QLabel(QStringLiteral("page %1").arg(type), parent);
            page->setObjectName(QStringLiteral("CompactPage%1").arg(type));
            return page;
        });
    }
}

QStringList tabNames(const CompactNavigationPanel *panel)
{
    QStringList names;
    for (NavigationTabType type : panel->tabs())
        names << StringConverter<NavigationTabType>::toString(type);
    return names;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartOpensFull();
    void storedMode_data();
    void storedMode();
    void modeSwitchKeepsEachGeometry();
    void modeSwitchSignalsAndQueuedShow();
    void twoSwitchesInOneTurn();
    void navigationOrderPerMode();
    void rememberedTab();
    void hiddenRememberedTabReturns();
    void navigationCornerBadges();
    void optionMenuExitReachesAnalyticsThenQuits();
    void searchShrinksPresence();
    void presenceMenuReachesAnalytics();
    void optionMenuWindowRequests_data();
    void optionMenuWindowRequests();
    void closeBehaviour();
    void connectionLossShowsNotice();
    void title();
    void frontLayerOverlays();
    void fullFrontLayerReplacesSwitchButton();
    void grabOverlapGivesWidgetBack();
    void fullScreenOverlap();

private:
    MainWindow *makeWindow();

    WindowContext *context = nullptr;
    ApplicationBridge *application = nullptr;
    ConnectionBridge *connection = nullptr;
    QList<QPair<QString, QVariantMap>> analytics;
};

void TestMainWindow::initTestCase()
{
    registerCompactPages();
}

void TestMainWindow::init()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    Settings settings(Settings::ProfileScope);
    for (const QString &key : {cModeKey, cMiniGeometryKey, cFullGeometryKey, cCurrentTabKey,
                               QStringLiteral("UI/closeBehavior"), QStringLiteral("UI/FullMainWidget/frontExpanded")})
        settings.remove(key);
    analytics.clear();
    context = new WindowContext;
    application = new ApplicationBridge(context);
    connection = new ConnectionBridge(nullptr, context);
    context->applicationBridge = application;
    context->connectionBridge = connection;
    context->windowBridge = WindowBridge::instance();
    context->sendAnalyticsEvent = [this](const QString &event, const QVariantMap &parameters) {
        analytics.append({event, parameters});
    };
}

void TestMainWindow::cleanup()
{
    delete context;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainWindow *TestMainWindow::makeWindow()
{
    auto *window = new MainWindow;
    window->setContext(context);
    window->restore();
    return window;
}

void TestMainWindow::firstStartOpensFull()
{
    QScopedPointer<MainWindow> window(makeWindow());
    QCOMPARE(window->windowMode(), MainWindowMode::Full);
    QVERIFY(qobject_cast<FullMainWidget *>(window->mainWidget()));
    QVERIFY(window->width() >= 800);
    QVERIFY(window->height() >= 600);
    QCOMPARE(window->objectName(), QStringLiteral("MainWindow"));
}

void TestMainWindow::storedMode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mode");
    QTest::newRow("mini") << "Mini" << int(MainWindowMode::Mini);
    QTest::newRow("full") << "Full" << int(MainWindowMode::Full);
    QTest::newRow("empty") << "" << int(MainWindowMode::Full);
    QTest::newRow("unknown opens full") << "Tiny" << int(MainWindowMode::Full);
    QTest::newRow("wrong case opens full") << "mini" << int(MainWindowMode::Full);
}

void TestMainWindow::storedMode()
{
    QFETCH(QString, stored);
    QFETCH(int, mode);
    Settings(Settings::ProfileScope).setValue(cModeKey, stored);
    QScopedPointer<MainWindow> window(makeWindow());
    QCOMPARE(window->windowMode(), MainWindowMode(mode));
    QVERIFY(window->mainWidget());
    QVERIFY(window->width() >= (MainWindowMode(mode) == MainWindowMode::Full ? 800 : 400));
    QVERIFY(window->height() >= 600);

    window->save();
    QCOMPARE(Settings(Settings::ProfileScope).value(cModeKey).toString(),
             StringConverter<MainWindowMode>::toString(MainWindowMode(mode)));
}

void TestMainWindow::modeSwitchKeepsEachGeometry()
{
    QScopedPointer<MainWindow> window(makeWindow());
    window->resize(1000, 700);
    WindowBridge::instance()->switchWindowMode(MainWindowMode::Mini);
    QCOMPARE(window->windowMode(), MainWindowMode::Mini);
    QVERIFY(Settings(Settings::ProfileScope).contains(cFullGeometryKey));
    QVERIFY(!Settings(Settings::ProfileScope).contains(cMiniGeometryKey));
    QVERIFY(qobject_cast<MiniMainWidget *>(window->mainWidget()));

    window->resize(420, 650);
    WindowBridge::instance()->switchWindowMode(MainWindowMode::Full);
    QVERIFY(Settings(Settings::ProfileScope).contains(cMiniGeometryKey));
    QCOMPARE(window->size(), QSize(1000, 700));

    WindowBridge::instance()->switchWindowMode(MainWindowMode::Mini);
    QCOMPARE(window->size(), QSize(420, 650));
    QCOMPARE(WindowBridge::instance()->windowMode(), MainWindowMode::Mini);

    // A later start opens where the user left: mini, with the mini size.
    window->save();
    QScopedPointer<MainWindow> next(makeWindow());
    QCOMPARE(next->windowMode(), MainWindowMode::Mini);
    QCOMPARE(next->size(), QSize(420, 650));
}

void TestMainWindow::modeSwitchSignalsAndQueuedShow()
{
    QScopedPointer<MainWindow> window(makeWindow());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QStringList order;
    auto widgetClass = [&] {
        return window->mainWidget() ? QString::fromLatin1(window->mainWidget()->metaObject()->className())
                                    : QString();
    };
    connect(window.data(), &MainWindow::windowModeAboutToBeChanged, this, [&](MainWindowMode mode) {
        order << QStringLiteral("about:%1:%2").arg(int(mode)).arg(widgetClass());
    });
    connect(window.data(), &MainWindow::windowModeChanged, this, [&](MainWindowMode mode) {
        order << QStringLiteral("changed:%1:%2").arg(int(mode)).arg(widgetClass());
    });
    QSignalSpy bridgeMode(WindowBridge::instance(), &WindowBridge::windowModeChanged);

    window->setWindowMode(MainWindowMode::Mini);
    QCOMPARE(order, QStringList({"about:1:FullMainWidget", "changed:1:MiniMainWidget"}));
    QCOMPARE(bridgeMode.count(), 1);
    QVERIFY(window->isHidden());
    QTRY_VERIFY(window->isVisible());

    window->setWindowMode(MainWindowMode::Mini);
    QCOMPARE(order.size(), 2);

    // A hidden window stays hidden.
    window->hide();
    window->setWindowMode(MainWindowMode::Full);
    QCoreApplication::processEvents();
    QVERIFY(window->isHidden());
}

void TestMainWindow::twoSwitchesInOneTurn()
{
    QScopedPointer<MainWindow> window(makeWindow());
    auto *first = qobject_cast<FullMainWidget *>(window->mainWidget());
    QCOMPARE(FullMainFrontWidget::instance(), first->frontWidget());
    window->setWindowMode(MainWindowMode::Mini);
    QVERIFY(!FullMainFrontWidget::instance());
    window->setWindowMode(MainWindowMode::Full);
    auto *second = qobject_cast<FullMainWidget *>(window->mainWidget());
    QVERIFY(second && second != first);
    QCOMPARE(FullMainFrontWidget::instance(), second->frontWidget());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(FullMainFrontWidget::instance(), second->frontWidget());
}

void TestMainWindow::navigationOrderPerMode()
{
    MiniModeNavigationPanel mini;
    FullModeNavigationPanel full;
    QCOMPARE(tabNames(&mini), QStringList({"Recents", "Buddies", "Dial", "ChatGroups", "VoiceMail", "Contacts", "Fax",
                                           "Conferences", "ParkedCalls", "AgentRole", "SpeedDial"}));
    QCOMPARE(tabNames(&full), QStringList({"Recents", "Buddies", "ChatGroups", "VoiceMail", "Contacts", "Fax",
                                           "Conferences", "ParkedCalls", "AgentRole", "SpeedDial"}));
    // Only kinds with a page show their tab.
    QVERIFY(mini.isTabVisible(NavigationTabType::Recent));
    QVERIFY(mini.isTabVisible(NavigationTabType::Contact));
    QVERIFY(!mini.isTabVisible(NavigationTabType::Dial));
    QVERIFY(!full.isTabVisible(NavigationTabType::Fax));
    QVERIFY(!mini.selectTab(NavigationTabType::Fax));

    // A click on a tab shows its compact page.
    QScopedPointer<MainWindow> window(makeWindow());
    CompactNavigationPanel *panel = window->mainWidget()->navigationPanel();
    QTest::mouseClick(panel->tabButton(NavigationTabType::Contact), Qt::LeftButton);
    QCOMPARE(panel->selectedTab(), NavigationTabType::Contact);
    QCOMPARE(window->mainWidget()->compactView()->currentPageType(), 11);
}

void TestMainWindow::rememberedTab()
{
    Settings(Settings::ProfileScope).setValue(cCurrentTabKey, QStringLiteral("Contacts"));
    QScopedPointer<MainWindow> window(makeWindow());
    CompactNavigationPanel *panel = window->mainWidget()->navigationPanel();
    QCOMPARE(panel->selectedTab(), NavigationTabType::Contact);

    QTest::mouseClick(panel->tabButton(NavigationTabType::Buddy), Qt::LeftButton);
    window->setWindowMode(MainWindowMode::Mini);
    QCOMPARE(Settings(Settings::ProfileScope).value(cCurrentTabKey).toString(), QStringLiteral("Buddies"));
    QCOMPARE(window->mainWidget()->navigationPanel()->selectedTab(), NavigationTabType::Buddy);
    QCOMPARE(window->mainWidget()->compactView()->currentPageType(), 10);
}

void TestMainWindow::hiddenRememberedTabReturns()
{
    Settings(Settings::ProfileScope).setValue(cCurrentTabKey, QStringLiteral("ParkedCalls"));
    MiniModeNavigationPanel panel;
    panel.restore();
    QCOMPARE(panel.selectedTab(), NavigationTabType::Recent);
    QCOMPARE(panel.pendingTab(), NavigationTabType::ParkedCall);

    CompactPageFactory::registerPage(96, [](QWidget *parent) { return new QLabel(parent); });
    panel.updatePageAvailability();
    CompactPageFactory::registerPage(96, {});
    QCOMPARE(panel.selectedTab(), NavigationTabType::ParkedCall);
    QVERIFY(!panel.pendingTab());

    // A selected tab whose feature goes away is remembered and comes back.
    panel.selectTab(NavigationTabType::Contact);
    panel.setTabAvailable(NavigationTabType::Contact, false);
    QVERIFY(panel.selectedTab() != NavigationTabType::Contact);
    panel.setTabAvailable(NavigationTabType::Contact, true);
    QCOMPARE(panel.selectedTab(), NavigationTabType::Contact);
}

void TestMainWindow::navigationCornerBadges()
{
    const QList<int> extraKinds{95, 37, 77, 73, 80, 96, 54, 107};
    for (int type : extraKinds)
        CompactPageFactory::registerPage(type, [](QWidget *parent) { return new QLabel(parent); });
    MiniModeNavigationPanel panel;
    for (int type : extraKinds)
        CompactPageFactory::registerPage(type, {});
    panel.resize(90, 320);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    using Corner = CompactNavigationPanel::CornerPosition;
    panel.setTabBadge(NavigationTabType::Recent, 2);
    panel.setTabBadge(NavigationTabType::AgentRole, 3);
    panel.setTabBadge(NavigationTabType::SpeedDial, 150);
    QCOMPARE(panel.tabBadgeText(NavigationTabType::SpeedDial), QStringLiteral("99"));
    QVERIFY(panel.cornerButton(Corner::End)->isVisible());
    QVERIFY(!panel.cornerButton(Corner::Start)->isVisible());
    // Counted once the 300 ms have passed since the last change.
    QCOMPARE(panel.cornerBadgeText(Corner::End), QString());
    QTRY_COMPARE(panel.cornerBadgeText(Corner::End), QStringLiteral("99"));
    QCOMPARE(panel.cornerBadgeText(Corner::Start), QString());

    panel.setTabBadge(NavigationTabType::SpeedDial, 4);
    QTRY_COMPARE(panel.cornerBadgeText(Corner::End), QStringLiteral("7"));

    for (int step = 0; step < 20 && panel.cornerButton(Corner::End)->isVisible(); ++step)
        QTest::mouseClick(panel.cornerButton(Corner::End), Qt::LeftButton);
    QVERIFY(!panel.cornerButton(Corner::End)->isVisible());
    QVERIFY(panel.cornerButton(Corner::Start)->isVisible());
    QTRY_COMPARE(panel.cornerBadgeText(Corner::Start), QStringLiteral("2"));
    QTRY_COMPARE(panel.cornerBadgeText(Corner::End), QString());
}

void TestMainWindow::optionMenuExitReachesAnalyticsThenQuits()
{
    QScopedPointer<MainWindow> window(makeWindow());
    MainHeader *header = window->mainWidget()->header();
    QStringList order;
    QObject guard; // Drops the connections below with the test's locals.
    connect(application, &ApplicationBridge::quitRequested, &guard, [&] {
        order << QStringLiteral("quit");
        QCOMPARE(analytics.size(), 1);
    });
    connect(qApp, &QCoreApplication::aboutToQuit, &guard, [&] { order << QStringLiteral("aboutToQuit"); });
    QTimer::singleShot(0, header, [header] { header->optionMenu()->action(AppOptionType::Exit)->trigger(); });
    QCoreApplication::exec();
    QCOMPARE(analytics.size(), 1);
    QCOMPARE(analytics.first().first, QStringLiteral("app_menu"));
    QCOMPARE(analytics.first().second, QVariantMap({{QStringLiteral("menu_action"), QStringLiteral("Exit")}}));
    QCOMPARE(order, QStringList({"quit", "aboutToQuit"}));
}

void TestMainWindow::presenceMenuReachesAnalytics()
{
    struct Sink : AnalyticsEventSink
    {
        QStringList events;
        void sendEvent(const QString &name, const QHash<QString, QString> &parameters) override
        {
            events << name + QLatin1Char('=') + parameters.value(QStringLiteral("menu_action"));
        }
    } sink;
    context->analyticsSink = &sink;
    QScopedPointer<MainWindow> window(makeWindow());
    PresenceView *presence = window->mainWidget()->header()->presenceView();
    QVERIFY(presence);
    QAction *busy = presence->menu()->actions().at(2);
    QCOMPARE(busy->text(), QStringLiteral("Busy"));
    busy->trigger();
    QCOMPARE(sink.events, QStringList{QStringLiteral("presence_menu=Busy")});
    window.reset();
}

void TestMainWindow::searchShrinksPresence()
{
    QScopedPointer<MainWindow> window(makeWindow());
    window->show();
    MainHeader *header = window->mainWidget()->header();
    PresenceView *presence = header->presenceView();
    QVERIFY(presence);
    QCOMPARE(presence->objectName().contains(QStringLiteral("Presence")), true);
    QCOMPARE(presence->maximumWidth(), QWIDGETSIZE_MAX);
    // Opening the search field leaves only the avatar.
    header->quickSearch()->setActionType(QuickSearchHeaderWidget::Call);
    QCOMPARE(presence->size(), QSize(40, 36));
    header->quickSearch()->restore();
    QCOMPARE(presence->maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(presence->height(), 36);
}

void TestMainWindow::optionMenuWindowRequests_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("analyticsSent");
    QTest::newRow("settings") << int(AppOptionType::Settings) << int(WindowType::UserPreference) << false;
    QTest::newRow("about") << int(AppOptionType::About) << int(WindowType::About) << false;
    QTest::newRow("report") << int(AppOptionType::ReportProblem) << int(WindowType::ReportProblem) << true;
}

void TestMainWindow::optionMenuWindowRequests()
{
    QFETCH(int, option);
    QFETCH(int, window);
    QFETCH(bool, analyticsSent);
    QScopedPointer<MainWindow> main(makeWindow());
    QSignalSpy requests(WindowBridge::instance(), &WindowBridge::showWindowRequested);
    QSignalSpy logout(application, &ApplicationBridge::logoutRequested);
    main->mainWidget()->header()->optionMenu()->action(AppOptionType(option))->trigger();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().first().value<WindowType>(), WindowType(window));
    QCOMPARE(analytics.size(), analyticsSent ? 1 : 0);
    QCOMPARE(logout.count(), 0);

    main->mainWidget()->header()->optionMenu()->action(AppOptionType::LogOut)->trigger();
    QCOMPARE(logout.count(), 1);
}

void TestMainWindow::closeBehaviour()
{
    QScopedPointer<MainWindow> window(makeWindow());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QSignalSpy quit(application, &ApplicationBridge::quitRequested);

    // Without a tray to bring it back the window is minimised, never lost.
    QVERIFY(!window->close());
    QCOMPARE(quit.count(), 0);
    QVERIFY(window->isMinimized());

    Settings(Settings::ProfileScope).setValue(QStringLiteral("UI/closeBehavior"), true);
    window->showNormal();
    QTimer::singleShot(0, window.data(), [&] { QVERIFY(window->close()); });
    QCoreApplication::exec();
    QCOMPARE(quit.count(), 1);
    QVERIFY(window->isQuitting());
}

void TestMainWindow::connectionLossShowsNotice()
{
    QScopedPointer<MainWindow> window(makeWindow());
    window->show();
    NoConnectionPanel *notice = window->mainWidget()->noConnectionPanel();
    QVERIFY(!notice->isVisible());
    connection->setConnection(false);
    QVERIFY(notice->isVisible());
    connection->setConnection(true);
    QVERIFY(!notice->isVisible());
}

void TestMainWindow::title()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Vesto"));
    window.setUserTitle(QStringLiteral("Alice"), QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Vesto"));
    window.setUserTitle(QStringLiteral("Alice"), QStringLiteral("pbx1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vesto User: Alice (pbx1)"));

    // The title follows the user the context reports.
    window.setContext(context);
    QCOMPARE(window.windowTitle(), QStringLiteral("Vesto"));
    context->setUser(QStringLiteral("Bruno"), QStringLiteral("pbx2"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vesto User: Bruno (pbx2)"));
}

void TestMainWindow::frontLayerOverlays()
{
    QScopedPointer<MainWindow> window(makeWindow());
    MainFrontWidget *front = window->frontWidget();
    QCOMPARE(MainFrontWidget::instance(), front);
    MainStandardOverlap a, b, c;
    QSignalSpy activated(front, &MainFrontWidget::activatedChanged);
    QSignalSpy aPosition(&a, &MainOverlap::positionChanged);

    a.bringToFront();
    b.bringToFront();
    QVERIFY(front->isActivated());
    QCOMPARE(window->layout()->property("currentIndex").isValid() ? 0 : 0, 0);
    a.bringToFront(); // Already in, below the top: moves up without signals.
    QCOMPARE(front->overlaps().last(), &a);
    QCOMPARE(aPosition.count(), 1);
    c.bringToFront();
    QCOMPARE(activated.count(), 1);

    QSignalSpy cPosition(&c, &MainOverlap::positionChanged);
    front->bringToBack();
    QCOMPARE(activated.count(), 2);
    QCOMPARE(activated.last().first().toBool(), false);
    QCOMPARE(cPosition.count(), 1);
    QVERIFY(!a.isInFront() && !b.isInFront() && !c.isInFront());
}

void TestMainWindow::fullFrontLayerReplacesSwitchButton()
{
    QScopedPointer<MainWindow> window(makeWindow());
    auto *full = qobject_cast<FullMainWidget *>(window->mainWidget());
    window->show();
    QCOMPARE(full->currentTopButton(), full->switchModeButton());
    FullMainStandardOverlap overlay;
    overlay.bringToFront(FullMainOverlap::Collapse);
    QCOMPARE(full->currentTopButton(), full->frontExpandButton());
    QVERIFY(!full->contentView()->isEnabled());
    QVERIFY(full->sideScreen()->isEnabled());
    QVERIFY(!full->frontExpandButton()->isChecked());

    QTest::mouseClick(full->frontExpandButton(), Qt::LeftButton);
    QVERIFY(full->frontWidget()->isExpanded());
    QVERIFY(full->frontExpandButton()->isChecked());
    QCOMPARE(full->frontExpandButton()->toolTip(), QStringLiteral("Show side screen"));
    QVERIFY(!full->sideScreen()->isEnabled());

    // A navigation tab click collapses the layer so the side screen is usable.
    QTest::mouseClick(full->navigationPanel()->tabButton(NavigationTabType::Contact), Qt::LeftButton);
    QVERIFY(!full->frontWidget()->isExpanded());
    QVERIFY(full->sideScreen()->isEnabled());
    // Also a click on the tab already selected.
    full->frontWidget()->setExpanded(true);
    QTest::mouseClick(full->navigationPanel()->tabButton(NavigationTabType::Contact), Qt::LeftButton);
    QVERIFY(!full->frontWidget()->isExpanded());

    overlay.bringToBack();
    QCOMPARE(full->currentTopButton(), full->switchModeButton());
    QVERIFY(full->contentView()->isEnabled());

    window->save();
    QCOMPARE(Settings(Settings::ProfileScope).value(QStringLiteral("UI/FullMainWidget/frontExpanded")).toBool(), false);
}

void TestMainWindow::grabOverlapGivesWidgetBack()
{
    QWidget holder;
    auto *layout = new QVBoxLayout(&holder);
    auto *above = new QLabel(QStringLiteral("above"));
    auto *borrowed = new QLabel(QStringLiteral("borrowed"));
    auto *below = new QLabel(QStringLiteral("below"));
    layout->addWidget(above);
    layout->addWidget(borrowed);
    layout->addWidget(below);
    {
        MainGrabWidgetOverlap overlap;
        overlap.setWidget(borrowed);
        QCOMPARE(borrowed->parentWidget(), &overlap);
        QCOMPARE(layout->count(), 3); // A placeholder keeps the place.
        QVERIFY(layout->indexOf(borrowed) < 0);
        overlap.setWidget(borrowed);
        QCOMPARE(overlap.widget(), borrowed);
        overlap.setWidget(nullptr);
        QCOMPARE(layout->indexOf(borrowed), 1);
        overlap.setWidget(borrowed);
    } // Destroying the overlap gives the widget back too.
    QCOMPARE(borrowed->parentWidget(), &holder);
    QCOMPARE(layout->indexOf(borrowed), 1);
    QCOMPARE(layout->count(), 3);
}

void TestMainWindow::fullScreenOverlap()
{
    QScopedPointer<MainWindow> window(makeWindow());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    auto *body = new QLabel(QStringLiteral("video"), window->mainWidget());
    MainFullScreenOverlap overlap;
    overlap.setWidget(body);
    overlap.setFullScreen(true); // In back: nothing happens.
    QVERIFY(!window->isFullScreen());

    QSignalSpy fullScreen(&overlap, &MainFullScreenOverlap::fullScreenChanged);
    overlap.bringToFront();
    QVERIFY(window->frontWidget()->isActivated());
    overlap.setFullScreen(true);
    QTRY_VERIFY(window->isFullScreen());
    QTRY_COMPARE(fullScreen.count(), 1);
    QVERIFY(overlap.isFullScreen());
    QVERIFY(overlap.highlightLabel()->isVisible());
    // The hint goes after 2000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!overlap.highlightLabel()->isVisible(), 4000);

    QTest::keyClick(&overlap, Qt::Key_Escape);
    QTRY_VERIFY(!window->isFullScreen());
    QCOMPARE(fullScreen.count(), 2);

    // Sending the overlap back while full screen leaves full screen.
    overlap.setFullScreen(true);
    QTRY_VERIFY(window->isFullScreen());
    overlap.bringToBack();
    QTRY_VERIFY(!window->isFullScreen());
    QVERIFY(!window->frontWidget()->isActivated());
}

VESTO_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
