#include "support/testmain.h"

#include "app/base/settings/settings.h"
#include "ui/pages/page/pageconfiguration.h"
#include "ui/pages/standard/pagebars.h"
#include "ui/pages/standard/pagetabbar.h"
#include "ui/pages/standard/standardpage.h"
#include "ui/widgets/stackedwidget.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QSignalSpy>

namespace {

class ListPage : public StandardPage
{
public:
    ListPage()
        : StandardPage(new StandardPagePrivate(PageType::SpeedDial), nullptr)
    {
    }
    void selectedTabChanged(const QVariant &key) override { tabs << key; }
    void searchChanged(const QString &text) override { searches << text; }
    void sortChanged(const QVariant &key) override { sorts << key; }
    QStringList searches;
    QVariantList sorts;
    QVariantList tabs;
};

// Tabs keyed "all", "mine" and "shared".
PageTabBar *tabBarOfThree()
{
    auto *bar = new PageTabBar;
    for (const char *key : {"all", "mine", "shared"})
        bar->insertTab(bar->count(), QString(key), ActionDataV2(QString(key), TextData(QString(key)), IconData(), {}));
    return bar;
}

PageSortBar *sortBarAB()
{
    auto *bar = new PageSortBar;
    bar->insertItem(0, QStringLiteral("a"), QStringLiteral("By name"));
    bar->insertItem(1, QStringLiteral("b"), QStringLiteral("By number"));
    return bar;
}

} // namespace

class TestStandardPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void configurationKeys();
    void barsStandInFixedOrder();
    void replacedBarNoLongerReaches();
    void sortSavedAndRestored();
    void tabBarStandsBelowSearchBar();
    void tabSavedAndRestored();
    void replacedTabBarNoLongerReaches();
    void dataAndReset();
    void sortBarChoice();
    void searchBarExtras();
};

void TestStandardPage::init()
{
    Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1"));
    Settings settings(Settings::ProfileScope);
    settings.remove(QStringLiteral("UI/SpeedDial"));
}

void TestStandardPage::configurationKeys()
{
    PageConfigurationKeys keys(PageType::SpeedDial);
    QCOMPARE(keys.sortBy(), QStringLiteral("UI/SpeedDial/sortBy"));
    QCOMPARE(keys.section(QStringLiteral("activeRole")), QStringLiteral("UI/SpeedDial/activeRole"));
    QCOMPARE(PageConfigurationKeys(PageType::SpeedDial, QStringLiteral("g1")).currentTab(),
             QStringLiteral("UI/SpeedDial/g1/currentTab"));

    QVERIFY(PageConfiguration(PageType::SpeedDial).currentTab().isEmpty());
    QVERIFY(PageConfiguration(PageType::SpeedDial).viewState().isEmpty());
    PageConfiguration(PageType::SpeedDial).setSortBy(QStringLiteral("x"));
    PageConfiguration(PageType::SpeedDial, QStringLiteral("g1")).setSortBy(QStringLiteral("y"));
    QCOMPARE(PageConfiguration(PageType::SpeedDial).sortBy(), QStringLiteral("x"));
    QCOMPARE(PageConfiguration(PageType::SpeedDial, QStringLiteral("g1")).sortBy(), QStringLiteral("y"));
}

void TestStandardPage::barsStandInFixedOrder()
{
    ListPage page;
    PageSortBar *sort = sortBarAB();
    auto *search = new PageSearchBar;
    page.setSortBar(sort);
    page.setSearchBar(search);
    QBoxLayout *content = page.standardLayout()->contentLayout();
    QCOMPARE(content->indexOf(search), 0);
    QVERIFY(content->itemAt(1)->spacerItem());
    QCOMPARE(content->itemAt(1)->spacerItem()->sizeHint().height(), 8);
    QCOMPARE(content->indexOf(sort), 2);
    QCOMPARE(search->parentWidget(), page.contentWidget());
    // Below the header stack.
    QBoxLayout *main = page.standardLayout()->layout();
    QVERIFY(main->indexOf(page.standardLayout()->headerContainer()) < main->indexOf(page.contentWidget()));
    page.setSortBar(nullptr);
    QCOMPARE(content->count(), 1);
    delete sort;
}

void TestStandardPage::replacedBarNoLongerReaches()
{
    ListPage page;
    auto *first = new PageSearchBar;
    page.setSearchBar(first);
    page.setSearchBar(first);
    first->searchEdit()->setText(QStringLiteral("an"));
    QCOMPARE(page.searches, QStringList{"an"});
    auto *second = new PageSearchBar;
    page.setSearchBar(second);
    first->searchEdit()->setText(QStringLiteral("ann"));
    QCOMPARE(page.searches, QStringList{"an"});
    QCOMPARE(page.standardLayout()->contentLayout()->indexOf(first), -1);
    second->searchEdit()->setText(QStringLiteral("b"));
    QCOMPARE(page.searches, (QStringList{"an", "b"}));
    delete first;
}

void TestStandardPage::sortSavedAndRestored()
{
    {
        ListPage bare;
        bare.save(); // Nothing to write without a sort bar.
        QVERIFY(!Settings(Settings::ProfileScope).contains(QStringLiteral("UI/SpeedDial/sortBy")));
    }
    ListPage page;
    page.setSortBar(sortBarAB());
    page.restore(); // Nothing stored: the first order.
    QCOMPARE(page.sorts, QVariantList{QStringLiteral("a")});
    page.sortBar()->setActiveItem(1);
    page.save();
    QCOMPARE(PageConfiguration(PageType::SpeedDial).sortBy(), QStringLiteral("b"));

    ListPage next;
    next.setSortBar(sortBarAB());
    next.restore();
    QCOMPARE(next.sorts, QVariantList{QStringLiteral("b")});

    PageConfiguration(PageType::SpeedDial).setSortBy(QStringLiteral("gone"));
    ListPage third;
    third.setSortBar(sortBarAB());
    third.restore();
    QCOMPARE(third.sortBar()->activeKey(), QVariant(QStringLiteral("a")));
}

void TestStandardPage::tabBarStandsBelowSearchBar()
{
    ListPage page;
    PageSortBar *sort = sortBarAB();
    auto *search = new PageSearchBar;
    PageTabBar *tabs = tabBarOfThree();
    page.setSortBar(sort);
    page.setSearchBar(search);
    page.setTabBar(tabs);
    page.setTabBar(tabs);
    QBoxLayout *content = page.standardLayout()->contentLayout();
    QCOMPARE(content->indexOf(search), 0);
    QCOMPARE(content->indexOf(tabs), 1);
    QVERIFY(content->itemAt(2)->spacerItem());
    QCOMPARE(content->indexOf(sort), 3);
    QCOMPARE(tabs->parentWidget(), page.contentWidget());
    tabs->selectTab(1);
    QCOMPARE(page.tabs, QVariantList{QStringLiteral("mine")}); // connected once
    page.setTabBar(nullptr);
    QCOMPARE(content->indexOf(tabs), -1);
    QCOMPARE(page.tabBar(), nullptr);
    delete tabs;
}

void TestStandardPage::tabSavedAndRestored()
{
    {
        ListPage page;
        page.setTabBar(tabBarOfThree());
        page.restore(); // Nothing stored: the first visible tab.
        QCOMPARE(page.tabs, QVariantList{QStringLiteral("all")});
        page.tabBar()->selectTab(QVariant(QStringLiteral("shared")));
        page.save();
        QCOMPARE(Settings(Settings::ProfileScope).value(QStringLiteral("UI/SpeedDial/currentTab")).toString(),
                 QStringLiteral("shared"));
    }
    {
        ListPage page;
        page.setTabBar(tabBarOfThree());
        page.restore();
        QCOMPARE(page.tabs, QVariantList{QStringLiteral("shared")});
    }
    PageConfiguration(PageType::SpeedDial).setCurrentTab(QStringLiteral("gone"));
    ListPage page;
    page.setTabBar(tabBarOfThree());
    page.tabBar()->setTabHidden(0, true);
    page.restore();
    QCOMPARE(page.tabBar()->selectedTabKey(), QVariant(QStringLiteral("mine")));
}

void TestStandardPage::replacedTabBarNoLongerReaches()
{
    ListPage page;
    PageTabBar *first = tabBarOfThree();
    page.setTabBar(first);
    page.setTabBar(tabBarOfThree());
    first->selectTab(2);
    QVERIFY(page.tabs.isEmpty());
    page.tabBar()->selectTab(0);
    QCOMPARE(page.tabs, QVariantList{QStringLiteral("all")});
    delete first;
}

void TestStandardPage::dataAndReset()
{
    ListPage page;
    page.setSearchBar(new PageSearchBar);
    page.searchBar()->searchEdit()->setText(QStringLiteral("x"));
    QSignalSpy data(&page, &Page::dataChanged);
    page.setData(QStringLiteral("d"));
    page.setData(QStringLiteral("d"));
    QCOMPARE(data.count(), 1);
    page.reset();
    QCOMPARE(data.count(), 2);
    QVERIFY(!data.last().first().isValid());
    QVERIFY(page.searchBar()->searchEdit()->text().isEmpty());
}

void TestStandardPage::sortBarChoice()
{
    std::unique_ptr<PageSortBar> bar(sortBarAB());
    QCOMPARE(bar->button()->objectName(), QStringLiteral("Sort"));
    QSignalSpy activated(bar.get(), &PageSortBar::activated);
    QVERIFY(!bar->insertItem(2, QStringLiteral("a"), QStringLiteral("Again")));
    QVERIFY(!bar->insertItem(2, QVariant(), QStringLiteral("Invalid")));
    QCOMPARE(bar->count(), 2);
    QVERIFY(bar->saveActiveTab().isEmpty());
    QVERIFY(bar->setActiveItem(1));
    QVERIFY(bar->setActiveItem(1));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first(), QVariant(QStringLiteral("b")));
    QVERIFY(!bar->restoreActiveTab(QStringLiteral("zzz")));
    QCOMPARE(bar->activeKey(), QVariant(QStringLiteral("b")));
    QVERIFY(!bar->setActiveItem(5));

    // Clicking a row in the menu's list chooses it.
    bar->view()->clicked(bar->view()->model()->index(0, 0));
    QCOMPARE(bar->activeKey(), QVariant(QStringLiteral("a")));
    QCOMPARE(bar->view()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(bar->view()->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Removing one of several leaves the choice; removing the last clears it.
    QVERIFY(bar->removeItem(QVariant(QStringLiteral("b"))));
    QCOMPARE(bar->activeKey(), QVariant(QStringLiteral("a")));
    QVERIFY(bar->removeItem(0));
    QVERIFY(!bar->activeKey().isValid());
    QVERIFY(!activated.last().first().isValid());
    QVERIFY(bar->saveActiveTab().isEmpty());
}

void TestStandardPage::searchBarExtras()
{
    PageSearchBar bar;
    auto *filter = new QWidget(&bar);
    auto *counter = new QWidget(&bar);
    bar.addExtraWidget(filter);
    bar.addExtraWidget(filter);
    bar.addExtraWidget(bar.searchEdit());
    bar.insertExtraWidget(1, counter);
    QCOMPARE(bar.extraWidgets(), (QList<QWidget *>{counter, filter}));
    QCOMPARE(bar.layout()->indexOf(counter), 1);
    bar.searchEdit()->setText(QStringLiteral("abc"));
    bar.reset();
    QVERIFY(bar.searchEdit()->text().isEmpty());
    QCOMPARE(bar.extraWidgets().size(), 2);
    bar.removeExtraWidget(counter);
    QCOMPARE(bar.layout()->indexOf(counter), -1);
    QCOMPARE(counter->parentWidget(), &bar);
}

VESTO_TEST_MAIN(TestStandardPage)
#include "tst_standardpage.moc"
