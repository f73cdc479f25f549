#include "support/testmain.h"

#include "ui/pages/widgets/actionitems.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>

namespace {

ActionItem *row(const QString &name, QWidget *parent = nullptr)
{
    auto *item = new ActionItem(parent);
    item->setObjectName(name);
    item->setTriggerEnabled(true);
    item->setActiveEnabled(true);
    item->centralLayout()->addWidget(new QLabel(name, item));
    return item;
}

bool press(AbstractActionItem *item, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    return item->handleKeyPressEvent(&event);
}

} // namespace

class TestActionItems : public QObject
{
    Q_OBJECT

private slots:
    void checkingAndTriggering();
    void exclusiveGroup();
    void menuArrowAndExpansion();
    void menuKeys();
    void oneActiveSubitem();
};

void TestActionItems::checkingAndTriggering()
{
    std::unique_ptr<ActionItem> item(row(QStringLiteral("a")));
    QSignalSpy toggled(item.get(), &ActionItem::toggled);
    item->setChecked(true);
    QCOMPARE(toggled.count(), 0); // Not checkable.
    item->setCheckable(true);
    item->setChecked(true);
    item->setCheckable(false);
    QCOMPARE(toggled.count(), 2);
    QCOMPARE(toggled.last().first().toBool(), false);

    QSignalSpy triggered(item.get(), &AbstractActionItem::triggered);
    QVERIFY(press(item.get(), Qt::Key_Space));
    QCOMPARE(triggered.count(), 1);
    QVERIFY(item->isActive()); // A triggered item becomes the active one.
    item->setEnabled(false);
    QVERIFY(!press(item.get(), Qt::Key_Return));
    QCOMPARE(triggered.count(), 1);

    SeparatorItem separator;
    QVERIFY(!separator.setActive(true));
    QVERIFY(!press(&separator, Qt::Key_Return));
}

void TestActionItems::exclusiveGroup()
{
    QWidget host;
    ActionItem *first = row(QStringLiteral("first"), &host);
    ActionItem *second = row(QStringLiteral("second"), &host);
    first->setCheckable(true);
    second->setCheckable(true);
    ActionItemGroup group;
    group.setExclusive(true);
    group.addAction(first);
    group.addAction(second);
    group.addAction(first);
    QCOMPARE(group.actions().size(), 2);
    QStringList log;
    connect(&group, &ActionItemGroup::toggled, this,
            [&log](ActionItem *item, bool on) { log << QStringLiteral("%1 %2").arg(item->objectName()).arg(on); });
    first->setChecked(true);
    second->setChecked(true);
    QCOMPARE(log, (QStringList{"first 1", "second 1", "first 0"}));
    QCOMPARE(group.checkedActions(), QList<ActionItem *>{second});
    group.removeAction(second);
    second->setChecked(false);
    QCOMPARE(log.size(), 3);
    delete first;
    QCOMPARE(group.actions().size(), 0);
}

void TestActionItems::menuArrowAndExpansion()
{
    QWidget host;
    auto *menu = new MenuItem(&host);
    ActionItem *loose = row(QStringLiteral("loose"), menu);
    menu->addSubitem(loose);
    menu->setActionItem(row(QStringLiteral("late")));
    QCOMPARE(menu->actionItem(), nullptr); // Only on an empty menu item.
    menu->removeAll();
    QTRY_VERIFY(menu->subitemList().isEmpty());

    ActionItem *head = row(QStringLiteral("head"), menu);
    menu->setActionItem(head);
    QVERIFY(!menu->arrowLabel());
    ActionItem *child = row(QStringLiteral("child"), menu);
    menu->addSubitem(child);
    QVERIFY(menu->arrowLabel());
    QCOMPARE(menu->arrowLabel()->property("arrow").toString(), QStringLiteral("right"));
    host.show();
    QVERIFY(child->isHidden());
    QSignalSpy expanded(menu, &MenuItem::expandedChanged);
    emit head->triggered();
    QVERIFY(menu->expanded());
    QVERIFY(!child->isHidden());
    QCOMPARE(menu->arrowLabel()->property("arrow").toString(), QStringLiteral("down"));
    QVERIFY(press(menu, Qt::Key_Left)); // head active after its trigger
    QVERIFY(!menu->expanded());
    QCOMPARE(expanded.count(), 2);
    menu->removeSubitem(head);
    QCOMPARE(menu->subitemList().size(), 2);
    menu->removeSubitem(child);
    QVERIFY(!menu->arrowLabel());
}

void TestActionItems::menuKeys()
{
    QWidget host;
    auto *menu = new MenuItem(row(QStringLiteral("head")), &host);
    ActionItem *a = row(QStringLiteral("a"), menu);
    ActionItem *hidden = row(QStringLiteral("hidden"), menu);
    ActionItem *b = row(QStringLiteral("b"), menu);
    for (ActionItem *item : {a, hidden, b})
        menu->addSubitem(item);
    menu->setExpanded(true);
    hidden->hide();
    host.show();
    QVERIFY(press(menu, Qt::Key_Down));
    QCOMPARE(menu->activeSubitem(), menu->actionItem());
    QVERIFY(press(menu, Qt::Key_Down));
    QCOMPARE(menu->activeSubitem(), a);
    QVERIFY(press(menu, Qt::Key_Down));
    QCOMPARE(menu->activeSubitem(), b); // The hidden row is skipped.
    QVERIFY(press(menu, Qt::Key_Up));
    QCOMPARE(menu->activeSubitem(), a);
    QVERIFY(press(menu, Qt::Key_End));
    QCOMPARE(menu->activeSubitem(), b);
    QSignalSpy triggered(b, &AbstractActionItem::triggered);
    QVERIFY(press(menu, Qt::Key_Return));
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!press(menu, Qt::Key_F1));
}

void TestActionItems::oneActiveSubitem()
{
    QWidget host;
    auto *outer = new MenuItem(row(QStringLiteral("outer")), &host);
    auto *inner = new MenuItem(row(QStringLiteral("inner")), outer);
    ActionItem *leaf = row(QStringLiteral("leaf"), inner);
    inner->addSubitem(leaf);
    outer->addSubitem(inner);
    outer->setExpanded(true);
    inner->setExpanded(true);
    host.show();
    QVERIFY(outer->actionItem()->setActive(true));
    QVERIFY(leaf->setActive(true));
    // The leaf's activation reaches the outer level through the inner menu.
    QVERIFY(!outer->actionItem()->isActive());
    QCOMPARE(outer->activeSubitem(), inner);
    QCOMPARE(inner->activeSubitem(), leaf);
}

VESTO_TEST_MAIN(TestActionItems)
#include "tst_actionitems.moc"
