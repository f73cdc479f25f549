#include "models/modeltypesregistration.h"
#include "models/tree/listtools.h"

#include "modeltestsupport.h"
#include "support/testmain.h"
#include "treetestsupport.h"

#include <QAbstractItemModelTester>
#include <QSortFilterProxyModel>
#include <QtTest>

#include <memory>

using namespace TreeTest;

class TestTreeModel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QStandardItemModel> users;
    std::unique_ptr<QStandardItemModel> groups;
    std::unique_ptr<BuddyTree> tree;
    std::unique_ptr<QAbstractItemModelTester> tester;

private slots:
    void initTestCase() { ModelTypesRegistration registration; }

    void init()
    {
        users.reset(new QStandardItemModel);
        for (const char *id : {"ann", "bob", "cy", "dee", "eve"})
            addUser(users.get(), id, QString(id).toUpper(), QStringLiteral("+49 30 %1").arg(qstrlen(id)));
        groups.reset(new QStandardItemModel);
        insertGroup(groups.get(), 0, "g0", "Friends", {"ann", "bob"});
        insertGroup(groups.get(), 1, "g1", "Empty", {});
        insertGroup(groups.get(), 2, "g2", "Work", {"cy"});
        tree.reset(new BuddyTree(users.get()));
        tester.reset(new QAbstractItemModelTester(tree.get()));
        tree->setSourceModel(groups.get());
    }

    void cleanup()
    {
        tester.reset();
        tree.reset();
    }

    void rowsStandInPreOrder()
    {
        QCOMPARE(outline(*tree), (QStringList{"g0", "-ann", "-bob", "g1", "g2", "-cy"}));
        QCOMPARE(tree->index(0, 3).data().toInt(), 2); // ids in the source
        QCOMPARE(tree->index(1, 3).data().toInt(), 0);
        QCOMPARE(tree->index(0, 5).data().toBool(), true);
        QVERIFY(!tree->index(1, 5).data().isValid());
        QCOMPARE(tree->index(2, 2).data().toString(), QStringLiteral("BOB"));
        QCOMPARE(tree->index(2, 8).data().toString(), QStringLiteral("+49 30 3"));
        QCOMPARE(tree->index(2, 6).data().toString(), QStringLiteral("g0"));
        QCOMPARE(tree->index(2, 7).data().value<PartyType>(), PartyType::BuddyGroup);
        QVERIFY(!tree->index(0, 6).data().isValid());
        QCOMPARE(tree->superIndex(tree->index(2, 3)), tree->index(0, 3));
        QVERIFY(!tree->superIndex(tree->index(0, 0)).isValid());
        QCOMPARE(tree->treeIndex(tree->index(5, 0)).superitem(), tree->treeIndex(tree->index(4, 0)));
        QVERIFY(tree->treeIndex(tree->index(0, 0)).superitem().isEmpty());
        const TreeModelIndex group = tree->treeIndex(tree->index(0, 0));
        QVERIFY(group.subitem(-1).isEmpty());
        QVERIFY(group.subitem(2).isEmpty());
        QCOMPARE(group.subitem(1), tree->treeIndex(tree->index(2, 0)));
    }

    void sourceRowsBecomeRowBlocks()
    {
        ModelTest::SignalLog log(tree.get());
        insertGroup(groups.get(), 1, "gx", "New", {"dee"});
        QCOMPARE(log.take(), (QStringList{"inserting 3-4", "inserted 3-4"}));
        QCOMPARE(outline(*tree), (QStringList{"g0", "-ann", "-bob", "gx", "-dee", "g1", "g2", "-cy"}));
        groups->removeRow(0);
        QCOMPARE(log.take(), (QStringList{"removing 0-2", "removed 0-2"}));
        QCOMPARE(outline(*tree), (QStringList{"gx", "-dee", "g1", "g2", "-cy"}));
    }

    void memberListsAreFollowed_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("replaced") << QStringList{"ann", "bob", "cy"} << QStringList{"cy", "dee"}
                                  << QStringList{"removing 2-2", "removed 2-2", "removing 1-1",
                                                 "removed 1-1", "inserting 2-2", "inserted 2-2",
                                                 "changed 0,3-0,3 [256]"}
                                  << QStringList{"cy", "dee"};
        QTest::newRow("twice, one goes") << QStringList{"ann", "bob", "ann"} << QStringList{"bob", "ann"}
                                         << QStringList{"removing 1-1", "removed 1-1",
                                                        "changed 0,3-0,3 [256]"}
                                         << QStringList{"bob", "ann"};
        QTest::newRow("appended") << QStringList{"ann"} << QStringList{"ann", "eve", "bob"}
                                  << QStringList{"inserting 2-3", "inserted 2-3",
                                                 "changed 0,3-0,3 [256]"}
                                  << QStringList{"ann", "eve", "bob"};
    }

    void memberListsAreFollowed()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, log);
        QFETCH(QStringList, members);
        setMembers(groups.get(), 0, before);
        ModelTest::SignalLog signalLog(tree.get());
        // Column 3 of the tree is the reserved count; map the id column of
        // the group source to it so that the log shows the group's change.
        GroupItem::columnMapping.insert(3, 3);
        setMembers(groups.get(), 0, after);
        GroupItem::columnMapping.remove(3);
        QCOMPARE(signalLog.take(), log);
        QStringList shown;
        for (int row = 1; row <= members.size(); ++row)
            shown.append(tree->index(row, 0).data().toString());
        QCOMPARE(shown, members);
        QCOMPARE(tree->index(members.size() + 1, 0).data().toString(), QStringLiteral("g1"));
    }

    void aMemberMovesBetweenGroups()
    {
        ModelTest::SignalLog log(tree.get());
        setMembers(groups.get(), 0, {"ann"});
        setMembers(groups.get(), 2, {"cy", "bob"});
        QCOMPARE(outline(*tree), (QStringList{"g0", "-ann", "g1", "g2", "-cy", "-bob"}));
        QCOMPARE(log.take(), (QStringList{"removing 2-2", "removed 2-2", "inserting 5-5",
                                          "inserted 5-5"}));
    }

    void userChangesReachEveryMember()
    {
        setMembers(groups.get(), 2, {"cy", "ann"});
        ModelTest::SignalLog log(tree.get());
        users->item(0, 2)->setText(QStringLiteral("Anna"));
        QCOMPARE(log.take(), (QStringList{"changed 1,2-1,2 [0,2]", "changed 6,2-6,2 [0,2]"}));
        QCOMPARE(tree->index(6, 2).data().toString(), QStringLiteral("Anna"));
        // Column 4 of the user source maps to nothing.
        users->setItem(0, 4, new QStandardItem(QStringLiteral("x")));
        QCOMPARE(log.take(), QStringList());
    }

    void sourceResetsAndReorderingsRebuild()
    {
        ModelTest::SignalLog log(tree.get());
        groups->sort(2); // Empty, Friends, Work
        QCOMPARE(log.take(), (QStringList{"resetting", "reset"}));
        QCOMPARE(outline(*tree), (QStringList{"g1", "g0", "-ann", "-bob", "g2", "-cy"}));
        groups->clear();
        QCOMPARE(outline(*tree), QStringList());
    }

    void settingTheSourceIsOneReset()
    {
        ModelTest::SignalLog log(tree.get());
        tree->setSourceModel(groups.get());
        QCOMPARE(log.take(), QStringList());
        BuddyTree other(users.get());
        ModelTest::SignalLog otherLog(&other);
        other.setSourceModel(groups.get());
        QCOMPARE(otherLog.take(), (QStringList{"resetting", "reset"}));
        QCOMPARE(other.rowCount(), 6);
        other.setSourceModel(nullptr);
        QCOMPARE(other.rowCount(), 0);
    }

    void aDestroyedSourceTakesItsRows()
    {
        ModelTest::SignalLog log(tree.get());
        groups.reset();
        QCOMPARE(log.take(), (QStringList{"resetting", "reset"}));
        QCOMPARE(tree->rowCount(), 0);
        QCOMPARE(tree->sourceModel(), nullptr);
    }

    void compareKeepsItemsBelowTheirAncestors()
    {
        // A comparison that orders by name descending, to be overruled.
        const TreeModelIndex::Comparison byName = [](const TreeModelIndex &a, const TreeModelIndex &b) {
            return QString::compare(b.data(2, 0).toString(), a.data(2, 0).toString());
        };
        const TreeModelIndex friends = tree->treeIndex(tree->index(0, 0));
        const TreeModelIndex ann = tree->treeIndex(tree->index(1, 0));
        const TreeModelIndex bob = tree->treeIndex(tree->index(2, 0));
        const TreeModelIndex work = tree->treeIndex(tree->index(4, 0));
        const TreeModelIndex cy = tree->treeIndex(tree->index(5, 0));
        QVERIFY(TreeModelIndex::compare(ann, friends, byName) > 0);
        QVERIFY(TreeModelIndex::compare(friends, ann, byName) < 0);
        QVERIFY(TreeModelIndex::compare(ann, bob, byName) > 0); // siblings: the given order
        // Members of different groups compare as their groups.
        QCOMPARE(TreeModelIndex::compare(ann, cy, byName), byName(friends, work));
        QCOMPARE(TreeModelIndex::compare(cy, friends, byName), byName(work, friends));
    }

    void sortFilterProxyOverTheTree()
    {
        QSortFilterProxyModel proxy;
        QAbstractItemModelTester proxyTester(&proxy);
        proxy.setSourceModel(tree.get());
        proxy.setFilterKeyColumn(2);
        proxy.setFilterFixedString(QStringLiteral("B"));
        QCOMPARE(outline(proxy), (QStringList{"-bob"}));
        setMembers(groups.get(), 2, {"cy", "bob"});
        QCOMPARE(outline(proxy), (QStringList{"-bob", "-bob"}));
        groups->removeRow(0);
        QCOMPARE(outline(proxy), (QStringList{"-bob"}));
    }

    void sourceDataOutlivedByItsItems()
    {
        auto *data = new UserSourceData(users.get());
        TreeModelItem *first = data->createItem(QStringLiteral("ann"));
        TreeModelItem *second = data->createItem(QStringLiteral("ann"));
        TreeModelItem *missing = data->createItem(QStringLiteral("nobody"));
        QCOMPARE(data->recordCount(), 2);
        QVERIFY(!missing->data(0, 0).isValid());
        delete second;
        QCOMPARE(data->recordCount(), 2);
        delete missing;
        QCOMPARE(data->recordCount(), 1);
        delete data;
        delete first; // touches nothing
    }

    void insertList()
    {
        QList<int> list{1, 2, 3};
        ListTools::insertList(list, 1, {7, 8});
        QCOMPARE(list, (QList<int>{1, 7, 8, 2, 3}));
        ListTools::insertList(list, 10, {9});
        QCOMPARE(list, (QList<int>{1, 7, 8, 2, 3, 9}));
        ListTools::insertList(list, -3, {0});
        QCOMPARE(list.first(), 0);
    }
};

VESTO_TEST_MAIN(TestTreeModel)
#include "tst_treemodel.moc"
