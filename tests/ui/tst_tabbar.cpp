#include "support/testmain.h"

#include "core/variantstringconverter.h"
#include "ui/widgets/tabbar.h"

#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// A tab item over a tool button named after the tab.
class ButtonItem : public TabBarItem
{
public:
    explicit ButtonItem(const QString &name, int width = 60)
        : TabBarItem(makeButton(name, width))
    {
    }
    QString text() const override { return button()->text(); }
    void setText(const QString &text) override { button()->setText(text); }
    QIcon icon() const override { return button()->icon(); }
    void setIcon(const QIcon &icon) override { button()->setIcon(icon); }
    QString badgeText() const override { return badge; }
    void setBadgeText(const QString &text) override { badge = text; }
    QToolButton *button() const { return static_cast<QToolButton *>(widget()); }

private:
    static QWidget *makeButton(const QString &name, int width)
    {
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setText(name);
        button->setFixedSize(width, 24);
        return button;
    }
    QString badge;
};

// A bar with tabs keyed "a", "b", … in that order.
struct Bar
{
    TabBar bar;
    QList<ButtonItem *> items;
    explicit Bar(const QStringList &keys, int width = 60)
    {
        for (const QString &key : keys) {
            auto *item = new ButtonItem(key, width);
            items << item;
            bar.addTab(key, item);
        }
    }
    QStringList keys() const
    {
        QStringList out;
        for (const QVariant &key : bar.tabKeys())
            out << key.toString();
        return out;
    }
};

// Records the bar's signals as "signal:key".
struct BarLog : QObject
{
    QStringList entries;
    explicit BarLog(TabBar *bar)
    {
        connect(bar, &TabBar::selectedTabChanged, this,
                [this](const QVariant &key, TabBarItem *) { entries << "selected:" + key.toString(); });
        connect(bar, &TabBar::tabInserted, this,
                [this](const QVariant &key, TabBarItem *) { entries << "inserted:" + key.toString(); });
        connect(bar, &TabBar::tabRemoved, this,
                [this](const QVariant &key, TabBarItem *) { entries << "removed:" + key.toString(); });
    }
};

// QTest's mouse moves carry no buttons: a move with the left button held.
void dragTo(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestTabBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<TabBarItem::StateFlag>(); }

    void insertRefusesDuplicatesAndClampsIndex()
    {
        Bar b({"a", "b"});
        BarLog log(&b.bar);
        auto *other = new ButtonItem("x");
        QVERIFY(!b.bar.insertTab(0, "a", other));          // key taken
        QVERIFY(!b.bar.insertTab(0, "z", b.items.at(1)));  // item taken
        QVERIFY(!b.bar.insertTab(0, QVariant(), other));   // invalid key
        QVERIFY(!b.bar.insertTab(0, "y", nullptr));
        QVERIFY(log.entries.isEmpty());
        QVERIFY(b.bar.insertTab(-5, "first", other));
        auto *last = new ButtonItem("last");
        QVERIFY(b.bar.insertTab(99, "last", last));
        QCOMPARE(b.keys(), (QStringList{"first", "a", "b", "last"}));
        QCOMPARE(log.entries, (QStringList{"inserted:first", "inserted:last"}));
        QCOMPARE(other->tabBar(), &b.bar);
        QVERIFY(b.bar.containsTab("first", other));
        QVERIFY(!b.bar.containsTab("a", other));

        auto *generated = new ButtonItem("g");
        const QVariant key = b.bar.insertTab(1, generated);
        QVERIFY(key.toString().startsWith('{') && key.toString().endsWith('}'));
        QCOMPARE(b.bar.tabIndex(key), 1);
        QCOMPARE(b.bar.tabItem(key), generated);
        QVERIFY(!b.bar.insertTab(0, generated).isValid());
    }

    void removeSelectsNeighbour_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("selected");
        QTest::newRow("middle takes the next") << QStringList{"a", "b", "c"} << "b" << "c";
        QTest::newRow("last takes the previous") << QStringList{"a", "b", "c"} << "c" << "b";
        QTest::newRow("only tab leaves none") << QStringList{"a"} << "a" << "";
    }

    void removeSelectsNeighbour()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, removed);
        QFETCH(QString, selected);
        Bar b(keys);
        QVERIFY(b.bar.selectTab(QVariant(removed)));
        BarLog log(&b.bar);
        TabBarItem *item = b.bar.removeTab(QVariant(removed));
        QVERIFY(item);
        QCOMPARE(b.bar.selectedTabKey().toString(), selected);
        QCOMPARE(log.entries, (QStringList{"selected:" + selected, "removed:" + removed}));
        QVERIFY(!item->isSelected());
        QCOMPARE(item->tabBar(), nullptr);
        delete item; // the bar gave it back
    }

    void removeSkipsHiddenNeighbour()
    {
        Bar b({"a", "b", "c"});
        b.bar.setTabHidden(QVariant("c"), true);
        b.bar.selectTab(1);
        b.bar.removeTab(1);
        QCOMPARE(b.bar.selectedTabKey().toString(), QString("a"));
        QVERIFY(b.bar.isTabHidden(QVariant("c")));
        QVERIFY(b.bar.isTabHidden(QVariant("nope")));
    }

    void hiddenTabsAreNeverSelected()
    {
        Bar b({"a", "b", "c"});
        // Never shown, but not hidden explicitly: visible for the bar.
        QVERIFY(!b.bar.isTabHidden(0));
        QVERIFY(b.bar.selectTab(0));
        b.bar.setTabHidden(1, true);
        QVERIFY(!b.bar.selectTab(1));
        QVERIFY(b.bar.selectNextVisibleTab(b.items.at(0)));
        QCOMPARE(b.bar.selectedTabIndex(), 2);
        QVERIFY(b.bar.selectPreviousVisibleTab(b.items.at(2)));
        QCOMPARE(b.bar.selectedTabIndex(), 0);
        QVERIFY(!b.bar.selectPreviousVisibleTab(b.items.at(0)));

        // Hiding the selected tab's widget moves the selection on, then back.
        b.bar.selectTab(0);
        b.items.at(0)->widget()->hide();
        QCOMPARE(b.bar.selectedTabIndex(), 2);
        b.items.at(2)->widget()->hide();
        QCOMPARE(b.bar.selectedTabIndex(), 2); // no visible tab left to take it
        b.items.at(0)->widget()->show();
        b.bar.selectTab(0);
        b.items.at(2)->widget()->show();
        b.items.at(2)->widget()->hide(); // not selected: the selection stays
        QCOMPARE(b.bar.selectedTabIndex(), 0);
        QVERIFY(b.bar.selectLastVisibleTab());
        QCOMPARE(b.bar.selectedTabIndex(), 0);
    }

    void selectNothing()
    {
        Bar b({"a", "b"});
        QSignalSpy spy(&b.bar, &TabBar::selectedTabChanged);
        QVERIFY(b.bar.selectTab(-1));
        QCOMPARE(spy.count(), 0);
        b.bar.selectTab(1);
        QVERIFY(b.items.at(1)->isSelected());
        QVERIFY(b.bar.selectTab(-1));
        QCOMPARE(spy.count(), 2);
        QVERIFY(!spy.last().at(0).isValid());
        QCOMPARE(spy.last().at(1).value<TabBarItem *>(), nullptr);
        QVERIFY(!b.items.at(1)->isSelected());
        QVERIFY(!b.bar.selectTab(2));
        QVERIFY(!b.bar.selectTab(QVariant("zz")));
    }

    void saveAndRestoreSelection()
    {
        Bar b({"a", "b"});
        QCOMPARE(b.bar.saveSelectedTab(), QString());
        b.bar.selectTab(1);
        QCOMPARE(b.bar.saveSelectedTab(), QString("b"));
        QVERIFY(!b.bar.restoreSelectedTab("unknown"));
        QVERIFY(!b.bar.restoreSelectedTab(QString()));
        QCOMPARE(b.bar.selectedTabIndex(), 1);
        QVERIFY(b.bar.restoreSelectedTab("a"));
        QCOMPARE(b.bar.selectedTabIndex(), 0);
    }

    void moveTab()
    {
        Bar b({"a", "b", "c"});
        BarLog log(&b.bar);
        QVERIFY(b.bar.moveTab(1, 1));
        QVERIFY(b.bar.moveTab(0, 10));
        QCOMPARE(b.keys(), (QStringList{"b", "c", "a"}));
        QVERIFY(!b.bar.moveTab(3, 0));
        QVERIFY(log.entries.isEmpty());
    }

    void mousePressSelectsEnabledTabs()
    {
        Bar b({"a", "b", "c"});
        b.bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
        QSignalSpy spy(&b.bar, &TabBar::selectedTabChanged);
        QTest::mousePress(&b.bar, Qt::LeftButton, {}, b.bar.visualRect(1).center());
        QVERIFY(b.items.at(1)->isDown());
        QCOMPARE(b.bar.selectedTabIndex(), 1);
        QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, b.bar.visualRect(1).center());
        QVERIFY(!b.items.at(1)->isDown());

        b.items.at(2)->widget()->setEnabled(false);
        QVERIFY(!b.items.at(2)->isEnabled());
        QTest::mousePress(&b.bar, Qt::LeftButton, {}, b.bar.visualRect(2).center());
        QVERIFY(!b.items.at(2)->isDown());
        QCOMPARE(b.bar.selectedTabIndex(), 1);
        QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, b.bar.visualRect(2).center());

        b.bar.setMouseEnabled(false);
        QTest::mousePress(&b.bar, Qt::LeftButton, {}, b.bar.visualRect(0).center());
        QCOMPARE(b.bar.selectedTabIndex(), 1);
        QCOMPARE(spy.count(), 1);
    }

    void disablingDropsDown()
    {
        Bar b({"a"});
        QSignalSpy spy(b.items.at(0), &TabBarItem::stateFlagChanged);
        b.bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
        QTest::mousePress(&b.bar, Qt::LeftButton, {}, b.bar.visualRect(0).center());
        QVERIFY(b.items.at(0)->isDown());
        b.items.at(0)->widget()->setEnabled(false);
        QVERIFY(!b.items.at(0)->isDown());
        QVERIFY(!b.items.at(0)->isEnabled());
        spy.clear();
        b.items.at(0)->widget()->setEnabled(true);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<TabBarItem::StateFlag>(), TabBarItem::Enabled);
        QVERIFY(b.items.at(0)->isEnabled());
    }

    void dragReordersPastNeighbourCentre()
    {
        Bar b({"a", "b", "c"}, 60);
        b.bar.setMovable(true);
        b.bar.resize(180, 24);
        b.bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
        const QPoint start(30, 12); // centre of "a"
        QTest::mousePress(&b.bar, Qt::LeftButton, {}, start);
        // Below the start-drag distance nothing moves.
        dragTo(&b.bar, start + QPoint(1, 0));
        QCOMPARE(b.items.at(0)->widget()->pos(), QPoint(0, 0));
        QVERIFY(!b.items.at(0)->isMoving());
        // The leading edge (60 + dx) must pass b's centre (90) by more than 10.
        dragTo(&b.bar, start + QPoint(QApplication::startDragDistance() + 1, 0));
        QVERIFY(b.items.at(0)->isMoving());
        dragTo(&b.bar, start + QPoint(40, 0));
        QCOMPARE(b.keys(), (QStringList{"a", "b", "c"}));
        dragTo(&b.bar, start + QPoint(41, 0));
        QCOMPARE(b.keys(), (QStringList{"b", "a", "c"}));
        QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, start + QPoint(41, 0));
        QTRY_VERIFY(!b.items.at(0)->isMoving());
        QTRY_COMPARE(b.items.at(0)->widget()->pos(), QPoint(60, 0));
        QTRY_COMPARE(b.items.at(1)->widget()->pos(), QPoint(0, 0));
        QCOMPARE(b.bar.tabIndex(QPoint(70, 12)), 1);
        QCOMPARE(b.bar.tabKey(QPoint(70, 12)).toString(), QString("a"));
    }

    void dragKeepsHiddenTabInPlace()
    {
        Bar b({"a", "h", "b", "c"}, 60);
        b.bar.setTabHidden(1, true);
        b.bar.setMovable(true);
        b.bar.resize(180, 24);
        b.bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
        const QPoint start(30, 12);
        QTest::mousePress(&b.bar, Qt::LeftButton, {}, start);
        dragTo(&b.bar, start + QPoint(20, 0));
        dragTo(&b.bar, start + QPoint(45, 0));
        QCOMPARE(b.keys(), (QStringList{"b", "h", "a", "c"})); // "h" keeps its place
        QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, start + QPoint(45, 0));
        QTRY_VERIFY(!b.items.at(0)->isMoving());
    }

    void dragOverTabOpensIt()
    {
        Bar b({"a", "b"});
        b.items.at(1)->setMimeTypes({"application/x-vesto-test"});
        b.bar.resize(120, 24);
        b.bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
        b.bar.selectTab(0);
        QMimeData other;
        other.setData("text/x-other", "x");
        QDragEnterEvent refused(QPoint(90, 12), Qt::CopyAction, &other, Qt::LeftButton, {});
        QApplication::sendEvent(&b.bar, &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData data;
        data.setData("application/x-vesto-test", "x");
        QDragEnterEvent enter(QPoint(30, 12), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&b.bar, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent overA(QPoint(30, 12), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&b.bar, &overA);
        QCOMPARE(b.bar.selectedTabIndex(), 0); // "a" takes no such data
        QDragMoveEvent overB(QPoint(90, 12), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&b.bar, &overB);
        QCOMPARE(b.bar.selectedTabIndex(), 1);
    }

    void focusChainFollowsTabOrder()
    {
        QWidget window;
        Bar b({"a", "c"});
        b.bar.setParent(&window); // placed in a window, as bars are
        for (TabBarItem *item : b.bar.tabItems())
            item->widget()->setFocusPolicy(Qt::StrongFocus);
        auto *middle = new ButtonItem("b");
        middle->widget()->setFocusPolicy(Qt::StrongFocus);
        b.bar.insertTab(1, "b", middle);
        QCOMPARE(b.items.at(0)->widget()->nextInFocusChain(), middle->widget());
        QCOMPARE(middle->widget()->nextInFocusChain(), b.items.at(1)->widget());
        b.bar.setParent(nullptr);
    }

    void destructionDeletesRemainingItems()
    {
        QPointer<TabBarItem> kept;
        QPointer<TabBarItem> removed;
        QPointer<QWidget> keptWidget;
        auto *bar = new TabBar;
        kept = new ButtonItem("k");
        removed = new ButtonItem("r");
        keptWidget = kept->widget();
        bar->addTab("k", kept);
        bar->addTab("r", removed);
        QVERIFY(bar->removeTab(removed.data()));
        delete bar;
        QVERIFY(kept.isNull());
        QVERIFY(keptWidget.isNull());
        QVERIFY(!removed.isNull());
        QPointer<QWidget> removedWidget = removed->widget();
        delete removed.data();
        QVERIFY(removedWidget.isNull());
    }

    void deletingItemRemovesTab()
    {
        Bar b({"a", "b"});
        b.bar.selectTab(0);
        BarLog log(&b.bar);
        delete b.items.takeFirst();
        QCOMPARE(log.entries, (QStringList{"selected:b", "removed:a"}));
        QCOMPARE(b.bar.count(), 1);
    }

    void pinning()
    {
        ButtonItem item("p");
        item.setPinned(true);
        QVERIFY(!item.isPinned());
        item.setPinnable(true);
        item.setPinned(true);
        QVERIFY(item.isPinned());
        QSignalSpy spy(&item, &TabBarItem::stateFlagChanged);
        item.setPinnable(false);
        QVERIFY(!item.isPinned());
        QCOMPARE(spy.count(), 1);
    }

    void keyConverterIsOwned()
    {
        Bar b({"a"});
        auto *converter = new VariantStringConverter;
        b.bar.setTabKeyConverter(converter);
        QCOMPARE(b.bar.tabKeyConverter(), converter);
        b.bar.setTabKeyConverter(nullptr);
        QCOMPARE(b.bar.tabKeyConverter(), nullptr);
    }

    void indicatorFollowsSelection()
    {
        QWidget window;
        window.resize(200, 60);
        auto *bar = new TabBar(&window);
        bar->setGeometry(0, 0, 90, 30); // tabs at x 0 and 60, y 3 … 26
        auto *a = new ButtonItem("a", 60);
        auto *b = new ButtonItem("b", 30);
        bar->addTab("a", a);
        bar->addTab("b", b);
        auto *indicator = new TabBarIndicator(bar);
        indicator->widget()->setObjectName("indicator");
        indicator->widget()->setMinimumSize(50, 3);
        indicator->widget()->setMaximumHeight(3);
        bar->setTabIndicator(indicator);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(indicator->widget()->isHidden());

        bar->selectTab(0);
        QCOMPARE(indicator->widget()->parentWidget(), bar);
        QVERIFY(!indicator->widget()->isHidden());
        QCOMPARE(indicator->widget()->geometry(), QRect(0, 27, 60, 3));

        // Wider than its tab: from the tab's left edge, shifted back inside the bar.
        bar->selectTab(1);
        QCOMPARE(indicator->widget()->geometry(), QRect(40, 27, 50, 3));
        bar->resize(200, 30);
        QTRY_COMPARE(indicator->widget()->geometry().left(), b->widget()->x());

        b->widget()->hide(); // selection moves back to "a"
        QCOMPARE(bar->selectedTabIndex(), 0);
        bar->selectTab(-1);
        QVERIFY(indicator->widget()->isHidden());

        delete indicator;
        QCOMPARE(bar->tabIndicator(), nullptr);
    }
};

VESTO_TEST_MAIN(TestTabBar)
#include "tst_tabbar.moc"
