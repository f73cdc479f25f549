#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "ui/pages/page/pagedata.h"
#include "ui/windows/compactnavigationpanel.h"
#include "ui/windows/compactpagefactory.h"
#include "ui/windows/compactview.h"
#include "ui/windows/fullmainwidget.h"
#include "ui/windows/fullmodecontentview.h"
#include "ui/windows/mainwindow.h"
#include "ui/windows/pageactivationtracker.h"
#include "ui/windows/tabpage.h"
#include "ui/windows/tabpagefactory.h"
#include "ui/windows/tabpagemanager.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>

class TestUiActivation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void requestOfNoTypeIsDropped();
    void centerCountsOnlyWhileMainIsActive();
    void centerTabAndDataChanges();
    void fullModeOpensTabsAndCompactPages();
    void miniModeShowsCompactPages();
    void centerFollowsCompactView();
    void trackerReportsItsKind();

private:
    WindowContext *context = nullptr;
};

void TestUiActivation::initTestCase()
{
    for (int type : {9, 10, 11})
        CompactPageFactory::registerPage(type, [](QWidget *parent) { return new QLabel(parent); });
    TabPageFactory::registerKind(100, {QStringLiteral("CallLog"),
                                       [](int type) { return new TabPage(type, new QLabel); }, {}});
}

void TestUiActivation::init()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    Settings(Settings::ProfileScope).remove(QStringLiteral("UI"));
    Settings(Settings::ProfileScope).remove(QStringLiteral("Navigation"));
}

void TestUiActivation::requestOfNoTypeIsDropped()
{
    QSignalSpy requests(UiActivationBridge::instance(), &UiActivationBridge::showPageRequested);
    UiActivationBridge::instance()->showPage(PageRequest{0, QStringLiteral("x"), {}});
    QCOMPARE(requests.count(), 0);
    UiActivationBridge::instance()->showPage(PageRequest{100, QStringLiteral("x"), {}});
    QCOMPARE(requests.count(), 1);
    UiActivationBridge::instance()->showPageData(PageData(PageType::Invalid));
    QCOMPARE(requests.count(), 1);
    UiActivationBridge::instance()->showPageData(PageData(PageType::UserChat, QStringLiteral("7")));
    QCOMPARE(requests.count(), 2);
    const auto forwarded = requests.last().first().value<PageRequest>();
    QCOMPARE(forwarded.pageType, 16);
    QCOMPARE(forwarded.data, QVariant(QStringLiteral("7")));
}

void TestUiActivation::centerCountsOnlyWhileMainIsActive()
{
    UiActivationCenter center;
    QSignalSpy pages(&center, &UiActivationCenter::activePageChanged);
    const CompactPageData voicemail{77, QVariant(), QVariant()};

    center.setActiveWindow(int(WindowType::Main), true);
    QCOMPARE(pages.count(), 0); // No page stored yet.
    center.setActiveWindow(int(WindowType::Main), false);

    center.setActivePage(voicemail);
    QCOMPARE(pages.count(), 0);
    QCOMPARE(center.activePage(), CompactPageData());
    QVERIFY(!center.isActivePage(77));

    center.setActiveWindow(int(WindowType::Login), true);
    QVERIFY(!center.isActivePage(77));
    center.setActiveWindow(int(WindowType::Main), true);
    QCOMPARE(pages.count(), 1);
    QVERIFY(center.isActivePage(77));
    center.setActivePage(voicemail);
    QCOMPARE(pages.count(), 1);
    center.setActiveWindow(int(WindowType::Main), false);
    QCOMPARE(pages.count(), 2);
    QCOMPARE(pages.last().first().value<CompactPageData>(), CompactPageData());
}

void TestUiActivation::centerTabAndDataChanges()
{
    UiActivationCenter center;
    center.setActiveWindow(int(WindowType::Main), true);
    center.setActivePage(CompactPageData{9, QVariant(1), QVariant(QStringLiteral("all"))});
    QStringList order;
    connect(&center, &UiActivationCenter::activePageChanged, this, [&] { order << "page"; });
    connect(&center, &UiActivationCenter::activePageTabChanged, this, [&] { order << "tab"; });
    connect(&center, &UiActivationCenter::activePageDataChanged, this, [&] { order << "data"; });

    center.setActivePage(CompactPageData{9, QVariant(1), QVariant(QStringLiteral("missed"))});
    QCOMPARE(order, QStringList({"tab"}));
    center.setActivePage(CompactPageData{9, QVariant(2), QVariant(QStringLiteral("all"))});
    QCOMPARE(order, QStringList({"tab", "tab", "data"}));
    QVERIFY(center.isActivePageTab(9, QStringLiteral("all")));
    QVERIFY(center.isActivePageData(9, 2));
    center.setActivePage(CompactPageData{10, QVariant(), QVariant()});
    QCOMPARE(order.last(), QStringLiteral("page"));
}

void TestUiActivation::fullModeOpensTabsAndCompactPages()
{
    WindowContext hub;
    hub.windowBridge = WindowBridge::instance();
    hub.activationBridge = UiActivationBridge::instance();
    MainWindow window;
    window.setContext(&hub);
    window.restore();
    auto *full = qobject_cast<FullMainWidget *>(window.mainWidget());
    QVERIFY(full);

    UiActivationBridge::instance()->showPage(PageRequest{100, QStringLiteral("log"), {}});
    QCOMPARE(full->contentView()->tabWidget()->count(), 1);
    UiActivationBridge::instance()->showPage(PageRequest{11, QString(), {}});
    QCOMPARE(full->navigationPanel()->selectedTab(), NavigationTabType::Contact);
    QCOMPARE(full->compactView()->currentPageType(), 11);
    QCOMPARE(full->contentView()->tabWidget()->count(), 1);

    UiActivationBridge::instance()->showCompactPage(10);
    QCOMPARE(full->navigationPanel()->selectedTab(), NavigationTabType::Buddy);
    UiActivationBridge::instance()->showCompactPage(999); // No tab: the selection stays.
    QCOMPARE(full->navigationPanel()->selectedTab(), NavigationTabType::Buddy);
    UiActivationBridge::instance()->showCompactPageData(CompactPageData{9, QVariant(), QVariant()});
    QCOMPARE(full->navigationPanel()->selectedTab(), NavigationTabType::Buddy);
    QTRY_COMPARE(full->navigationPanel()->selectedTab(), NavigationTabType::Recent);
}

void TestUiActivation::miniModeShowsCompactPages()
{
    Settings(Settings::ProfileScope).setValue(QStringLiteral("UI/MainWindow/windowMode"), QStringLiteral("Mini"));
    WindowContext hub;
    hub.windowBridge = WindowBridge::instance();
    hub.activationBridge = UiActivationBridge::instance();
    MainWindow window;
    window.setContext(&hub);
    window.restore();
    QCOMPARE(window.windowMode(), MainWindowMode::Mini);
    UiActivationBridge::instance()->showPage(PageRequest{100, QStringLiteral("log"), {}});
    QVERIFY(!window.findChild<QTabWidget *>());
    UiActivationBridge::instance()->showPage(PageRequest{11, QString(), {}});
    QCOMPARE(window.mainWidget()->navigationPanel()->selectedTab(), NavigationTabType::Contact);
}

void TestUiActivation::centerFollowsCompactView()
{
    WindowContext hub;
    UiActivationCenter center;
    hub.windowBridge = WindowBridge::instance();
    hub.activationBridge = UiActivationBridge::instance();
    hub.activationCenter = &center;
    MainWindow window;
    window.setContext(&hub);
    window.restore();
    center.setActiveWindow(int(WindowType::Main), true);
    QCOMPARE(center.activePage().type, 9); // The first visible tab: recents.
    QTest::mouseClick(window.mainWidget()->navigationPanel()->tabButton(NavigationTabType::Contact), Qt::LeftButton);
    QVERIFY(center.isActivePage(11));
}

void TestUiActivation::trackerReportsItsKind()
{
    UiActivationCenter center;
    PageActivationTracker voicemail(77);
    PageActivationTracker picky(77);
    picky.setAcceptExpression([](const CompactPageData &data) { return data.tabType == QVariant(QStringLiteral("new")); });
    voicemail.setCenter(&center);
    picky.setCenter(&center);
    UiActivationCenter other;
    voicemail.setCenter(&other); // Bound once.
    QCOMPARE(voicemail.center(), &center);
    QSignalSpy all(&voicemail, &PageActivationTracker::activated);
    QSignalSpy fresh(&picky, &PageActivationTracker::activated);

    center.setActiveWindow(int(WindowType::Main), true);
    center.setActivePage(CompactPageData{9, QVariant(), QVariant()});
    QCOMPARE(all.count(), 0);
    center.setActivePage(CompactPageData{77, QVariant(), QVariant(QStringLiteral("all"))});
    QCOMPARE(all.count(), 1);
    QCOMPARE(fresh.count(), 0);
    center.setActivePageTab(77, QStringLiteral("new"));
    QCOMPARE(all.count(), 2);
    QCOMPARE(fresh.count(), 1);
    other.setActivePage(CompactPageData{77, QVariant(), QVariant()});
    QCOMPARE(all.count(), 2);
}

VESTO_TEST_MAIN(TestUiActivation)
#include "tst_uiactivation.moc"
