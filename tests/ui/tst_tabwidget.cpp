#include "support/testmain.h"

#include "ui/widgets/tabbar.h"
#include "ui/widgets/tabwidget.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QToolButton>

namespace {

class ButtonItem : public TabBarItem
{
public:
    explicit ButtonItem(const QString &name)
        : TabBarItem(new QToolButton)
    {
        widget()->setObjectName(name);
    }
    QString text() const override { return QString(); }
    void setText(const QString &) override {}
    QIcon icon() const override { return QIcon(); }
    void setIcon(const QIcon &) override {}
    QString badgeText() const override { return QString(); }
    void setBadgeText(const QString &) override {}
};

QWidget *page(const QString &name)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    return widget;
}

// The page the widget shows.
QWidget *shown(TabWidget &tabs)
{
    auto *stack = tabs.findChild<QStackedLayout *>();
    return stack ? stack->currentWidget() : nullptr;
}

// A tab widget with pages "a", "b", "c" keyed the same, and a placeholder.
struct Fixture
{
    TabBar *bar = new TabBar;
    TabWidget tabs{bar};
    QWidget *placeholder = page("placeholder");
    QHash<QString, TabWidgetPair> pairs;
    Fixture()
    {
        tabs.setPlaceholderWidget(placeholder);
        for (const char *name : {"a", "b", "c"}) {
            TabWidgetPair pair(new ButtonItem(name), page(name));
            pairs.insert(name, pair);
            tabs.addTab(QString(name), pair);
        }
        tabs.resize(300, 200);
        tabs.show();
    }
};

} // namespace

class TestTabWidget : public QObject
{
    Q_OBJECT

private slots:
    void placeholderUntilSelected()
    {
        Fixture f;
        QCOMPARE(shown(f.tabs), f.placeholder);
        QCOMPARE(f.tabs.currentWidget(), nullptr);
        QSignalSpy spy(&f.tabs, &TabWidget::currentWidgetChanged);
        f.bar->selectTab(1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(shown(f.tabs)->objectName(), QString("b"));
        QCOMPARE(f.tabs.currentPair(), f.pairs.value("b"));
        f.tabs.setCurrentWidget(f.pairs.value("c").second);
        QCOMPARE(f.bar->selectedTabIndex(), 2);
        f.tabs.setCurrentWidget(page("stranger"));
        QCOMPARE(f.bar->selectedTabIndex(), -1);
        QCOMPARE(shown(f.tabs), f.placeholder);
    }

    void removeSelectedShowsNextBeforeRemoved()
    {
        Fixture f;
        f.bar->selectTab(1);
        QStringList log;
        connect(&f.tabs, &TabWidget::currentWidgetChanged, &f.tabs,
                [&](QWidget *w) { log << "current:" + (w ? w->objectName() : QString("-")); });
        connect(&f.tabs, &TabWidget::widgetRemoved, &f.tabs, [&](QWidget *w) { log << "removed:" + w->objectName(); });
        const TabWidgetPair pair = f.tabs.removeTab(QVariant("b"));
        QCOMPARE(pair, f.pairs.value("b"));
        QCOMPARE(log, (QStringList{"current:c", "removed:b"}));
        QCOMPARE(shown(f.tabs)->objectName(), QString("c"));
        QCOMPARE(f.tabs.tabItem(pair.second), nullptr);
        delete pair.first;
        delete pair.second;

        f.tabs.removeTab(QVariant("c"));
        f.tabs.removeTab(QVariant("a"));
        QCOMPARE(shown(f.tabs), f.placeholder);
    }

    void removeOnTheBarRemovesPageOnce()
    {
        Fixture f;
        QSignalSpy spy(&f.tabs, &TabWidget::widgetRemoved);
        TabBarItem *item = f.bar->removeTab(QVariant("a"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QWidget *>(), f.pairs.value("a").second);
        QCOMPARE(f.tabs.tabWidget(item), nullptr);
        QPointer<QWidget> removedPage = f.pairs.value("a").second;
        delete item;
        QVERIFY(removedPage); // the page goes back to the caller
        delete removedPage.data();
    }

    void insertRefusesUsedPages()
    {
        Fixture f;
        QSignalSpy inserted(f.bar, &TabBar::tabInserted);
        auto *item = new ButtonItem("x");
        QVERIFY(!f.tabs.addTab("x", {item, f.pairs.value("a").second}));
        QVERIFY(!f.tabs.addTab("x", {item, f.placeholder}));
        QVERIFY(!f.tabs.addTab("x", {item, nullptr}));
        QCOMPARE(inserted.count(), 0);
        QVERIFY(f.tabs.insertTab(0, {item, page("x")}).isValid());
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(f.tabs.tabIndex(f.tabs.tabWidget(0)), 0);

        // A tab already in the bar gets its page afterwards.
        auto *late = new ButtonItem("late");
        f.bar->addTab("late", late);
        QVERIFY(f.tabs.addTab("late", {late, page("late")}));
        QCOMPARE(f.bar->count(), 5);
        QCOMPARE(f.tabs.tabKey(f.tabs.tabWidget(late)).toString(), QString("late"));
    }

    void replaceCurrentPage()
    {
        Fixture f;
        f.bar->selectTab(0);
        QSignalSpy tabSpy(f.bar, &TabBar::selectedTabChanged);
        QSignalSpy replaced(&f.tabs, &TabWidget::widgetReplaced);
        QWidget *fresh = page("fresh");
        QCOMPARE(f.tabs.replaceWidget(0, f.pairs.value("b").second), nullptr); // used elsewhere
        QWidget *old = f.tabs.replaceWidget(QVariant("a"), fresh);
        QCOMPARE(old, f.pairs.value("a").second);
        QCOMPARE(f.tabs.currentWidget(), fresh);
        QCOMPARE(shown(f.tabs), fresh);
        QCOMPARE(tabSpy.count(), 0);
        QCOMPARE(replaced.count(), 1);
        QVERIFY(f.tabs.replaceWidget(f.pairs.value("c").second, page("c2")));
        QCOMPARE(shown(f.tabs), fresh);
        delete old;
    }

    void verticalBarSitsBesideThePages()
    {
        auto *bar = new TabBar(Qt::Vertical);
        TabWidget tabs(bar);
        auto *layout = qobject_cast<QBoxLayout *>(tabs.layout());
        QVERIFY(layout);
        QCOMPARE(layout->direction(), QBoxLayout::LeftToRight);
        QCOMPARE(bar->parentWidget(), &tabs);
    }
};

VESTO_TEST_MAIN(TestTabWidget)
#include "tst_tabwidget.moc"
