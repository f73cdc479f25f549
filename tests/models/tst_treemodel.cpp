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

    void userChangesReachMembersAfterTheirRowsMoved_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("row inserted before") << "insert";
        QTest::newRow("row removed before") << "remove";
        QTest::newRow("rows sorted") << "sort";
    }

    void userChangesReachMembersAfterTheirRowsMoved()
    {
        QFETCH(QString, change);
        setMembers(groups.get(), 2, {"cy", "bob"});
        // A first change, so that where the members stand is known before
        // the user rows move.
        users->item(1, 2)->setText(QStringLiteral("Bobby"));
        if (change == "insert")
            setRow(users.get(), 0, QStringLiteral("zed"), PartyType::User, QStringLiteral("ZED"),
                   QStringLiteral("+1"));
        else if (change == "remove")
            users->removeRow(0); // ann
        else
            users->sort(2, Qt::DescendingOrder);
        const int bob = users->findItems(QStringLiteral("bob")).first()->row();
        ModelTest::SignalLog log(tree.get());
        users->item(bob, 2)->setText(QStringLiteral("Robert"));
        // Both members of bob are announced, none other.
        const QStringList changes = log.take();
        QStringList rows;
        for (int row = 0; row < tree->rowCount(); ++row)
            if (tree->index(row, 0).data().toString() == QLatin1String("bob"))
                rows << QStringLiteral("changed %1,2-%1,2 [0,2]").arg(row);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(changes, rows);
    }

    void manyMembersComeAndGo()
    {
        // Members made and deleted in numbers: the remaining ones and an item
        // attached by hand still receive their users' changes.
        struct Probe : MemberItem
        {
            using MemberItem::MemberItem;
            void dataChanged(const IndexRange &, const QVector<int> &) override { ++changes; }
            int changes = 0;
        };
        auto *data = tree->userData;
        QList<TreeModelItem *> made;
        for (int i = 0; i < 300; ++i)
            made << data->createItem(QStringLiteral("dee"));
        Probe probe(data->index(QStringLiteral("dee")), nullptr);
        data->attachItem(probe.sourceIndex(), &probe);
        QCOMPARE(data->recordCount(), 4); // ann, bob, cy and dee
        for (int i = 0; i < 300; ++i)
            if (i % 100 != 7)
                delete made[i];
        users->item(3, 2)->setText(QStringLiteral("Didi"));
        QCOMPARE(probe.changes, 1);
        // The tree's own members, re-made in between, still follow.
        setMembers(groups.get(), 0, {"bob", "eve"});
        ModelTest::SignalLog log(tree.get());
        users->item(4, 2)->setText(QStringLiteral("Eva"));
        QCOMPARE(log.take(), QStringList{"changed 2,2-2,2 [0,2]"});
        QCOMPARE(data->recordCount(), 4); // bob, cy, dee and eve
        for (int i : {7, 107, 207})
            delete made[i];
        QCOMPARE(data->recordCount(), 4); // the probe still stands for dee
        data->detachItem(&probe);
        QCOMPARE(data->recordCount(), 3);
        users->item(3, 2)->setText(QStringLiteral("Dee"));
        QCOMPARE(probe.changes, 1);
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

    void keptValuesFollowEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        for (const char *change : {"user renamed", "group renamed", "group id changed", "member added", "member removed",
                                   "user row removed", "user row inserted", "group inserted",
                                   "group removed", "groups sorted", "groups cleared and refilled"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }

    void keptValuesFollowEveryChange()
    {
        QFETCH(QString, change);
        // Every row's value is asked before the change: the pairs a search
        // reads, and reserved columns that change without a change of their row.
        const QList<QPair<int, int>> kept{{NameColumn, Qt::UserRole},
                                          {3, Qt::DisplayRole},
                                          {6, Qt::DisplayRole},
                                          {NumberColumn, Qt::UserRole}};
        for (int row = 0; row < tree->rowCount(); ++row)
            for (const auto &pair : kept)
                QCOMPARE(tree->cachedData(row, pair.first, pair.second),
                         tree->index(row, pair.first).data(pair.second));

        if (change == "user renamed") {
            users->item(0, 2)->setData(QStringLiteral("Anna"), Qt::UserRole);
            users->item(0, 2)->setText(QStringLiteral("Anna"));
        } else if (change == "group renamed") {
            groups->item(0, 2)->setData(QStringLiteral("Pals"), Qt::UserRole);
            groups->item(0, 2)->setText(QStringLiteral("Pals"));
        } else if (change == "group id changed") {
            groups->item(0, 0)->setData(QStringLiteral("g7"), Qt::DisplayRole);
        } else if (change == "member added") {
            setMembers(groups.get(), 1, {"dee"});
        } else if (change == "member removed") {
            setMembers(groups.get(), 0, {"bob"});
        } else if (change == "user row removed") {
            users->removeRow(0); // ann's members read nothing from here on
        } else if (change == "user row inserted") {
            setRow(users.get(), 0, QStringLiteral("zed"), PartyType::User, QStringLiteral("ZED"),
                   QStringLiteral("+1"));
        } else if (change == "group inserted") {
            insertGroup(groups.get(), 1, "g9", "New", {"eve", "ann"});
        } else if (change == "group removed") {
            groups->removeRow(0);
        } else if (change == "groups sorted") {
            groups->sort(2, Qt::DescendingOrder);
        } else if (change == "groups cleared and refilled") {
            groups->removeRows(0, groups->rowCount());
            insertGroup(groups.get(), 0, "g5", "Other", {"dee", "eve"});
        }

        QVERIFY(tree->rowCount() > 0);
        for (int row = 0; row < tree->rowCount(); ++row)
            for (int column = 0; column < ColumnCount; ++column)
                for (int role : {int(Qt::DisplayRole), int(Qt::UserRole)})
                    QVERIFY2(tree->cachedData(row, column, role)
                                 == tree->index(row, column).data(role),
                             qPrintable(QStringLiteral("row %1 column %2 role %3")
                                            .arg(row)
                                            .arg(column)
                                            .arg(role)));
        QVERIFY(!tree->cachedData(tree->rowCount(), NameColumn, Qt::UserRole).isValid());
        QVERIFY(!tree->cachedData(0, ColumnCount, Qt::UserRole).isValid());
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
