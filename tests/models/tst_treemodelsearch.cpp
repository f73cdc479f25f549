#include "core/coretypesregistration.h"
#include "models/modeltypesregistration.h"
#include "models/tree/treemodelsearch.h"

#include "modeltestsupport.h"
#include "support/testmain.h"
#include "treetestsupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>

#include <memory>

using namespace TreeTest;

namespace {

// The presentation proxy a buddy list puts over its tree.
class SearchView : public QSortFilterProxyModel
{
public:
    explicit SearchView(TreeModelSearchHandler *handler)
        : m_handler(handler)
    {
        connect(handler, &TreeModelSearchHandler::searchChanged, this,
                [this] { invalidateFilter(); });
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return m_handler->acceptIndex(sourceModel()->index(row, 0, parent));
    }

private:
    TreeModelSearchHandler *m_handler;
};

} // namespace

class TestTreeModelSearch : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QStandardItemModel> users;
    std::unique_ptr<QStandardItemModel> groups;
    std::unique_ptr<BuddyTree> tree;
    std::unique_ptr<TreeModelSearchHandler> handler;
    std::unique_ptr<SearchView> view;
    std::unique_ptr<QAbstractItemModelTester> tester;

private slots:
    void initTestCase()
    {
        CoreTypesRegistration core;
        ModelTypesRegistration models;
    }

    void init()
    {
        users.reset(new QStandardItemModel);
        addUser(users.get(), "ann", "Ann Lee", "+49 30 111 222");
        addUser(users.get(), "bob", "Bob Stone", "+49 30 333 444");
        addUser(users.get(), "cy", "Cy Work", "+49 30 555 666");
        addUser(users.get(), "dee", "Dee Stone", "+49 30 777 888");
        groups.reset(new QStandardItemModel);
        insertGroup(groups.get(), 0, "g0", "Friends", {"ann", "bob"});
        insertGroup(groups.get(), 1, "g1", "Family", {"dee"});
        insertGroup(groups.get(), 2, "g2", "Work", {"cy", "ann"});
        tree.reset(new BuddyTree(users.get()));
        tree->setSourceModel(groups.get());
        handler.reset(new TreeModelSearchHandler);
        handler->setPhoneNumberFilterData({ModelCommonObjectData(NumberColumn, Qt::UserRole)});
        handler->setModel(tree.get());
        view.reset(new SearchView(handler.get()));
        tester.reset(new QAbstractItemModelTester(view.get()));
        view->setSourceModel(tree.get());
    }

    void cleanup()
    {
        tester.reset();
        view.reset();
        handler.reset();
        tree.reset();
    }

    void emptySearchAcceptsEveryRowOfItsModel()
    {
        QCOMPARE(outline(*view), outline(*tree));
        QCOMPARE(outline(*view).size(), 8);
        QVERIFY(!handler->acceptIndex(users->index(0, 0)));
        TreeModelSearchHandler unset;
        QVERIFY(!unset.acceptIndex(tree->index(0, 0)));
    }

    void searchKeepsMatchesUnderTheirGroups_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("one member") << "bob" << QStringList{"g0", "-bob"};
        QTest::newRow("member of two groups") << "LEE" << QStringList{"g0", "-ann", "g2", "-ann"};
        QTest::newRow("group shows all its members") << "work" << QStringList{"g2", "-cy", "-ann"};
        QTest::newRow("two members of different groups")
            << "stone" << QStringList{"g0", "-bob", "g1", "-dee"};
        QTest::newRow("a number") << "333 4" << QStringList{"g0", "-bob"};
        QTest::newRow("nothing") << "zed" << QStringList{};
    }

    void searchKeepsMatchesUnderTheirGroups()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        handler->search(text);
        QCOMPARE(outline(*view), shown);
        handler->search(QString());
        QCOMPARE(outline(*view).size(), 8);
    }

    void searchTextChangesAreAnnouncedOnce()
    {
        QSignalSpy changed(handler.get(), &TreeModelSearchHandler::searchChanged);
        handler->search(QStringLiteral("bob"));
        QCOMPARE(changed.count(), 1);
        handler->search(QStringLiteral("bob"));
        QCOMPARE(changed.count(), 1);
    }

    void newMatchesAreFollowed()
    {
        handler->search(QStringLiteral("stone"));
        QCOMPARE(outline(*view), (QStringList{"g0", "-bob", "g1", "-dee"}));
        QSignalSpy changed(handler.get(), &TreeModelSearchHandler::searchChanged);
        // A match in a group that had none: one announcement on the next pass.
        setMembers(groups.get(), 2, {"cy", "ann", "bob"});
        QCOMPARE(changed.count(), 0);
        QVERIFY(changed.wait(1000));
        QCOMPARE(outline(*view), (QStringList{"g0", "-bob", "g1", "-dee", "g2", "-bob"}));
        // A second match in the same group changes no key: nothing more.
        setMembers(groups.get(), 2, {"cy", "ann", "bob", "dee"});
        QVERIFY(!changed.wait(50));
        QCOMPARE(changed.count(), 1);
    }

    void removedMatchesRebuildTheResult()
    {
        handler->search(QStringLiteral("stone"));
        QCOMPARE(outline(*view), (QStringList{"g0", "-bob", "g1", "-dee"}));
        QSignalSpy changed(handler.get(), &TreeModelSearchHandler::searchChanged);
        setMembers(groups.get(), 0, {"ann"});
        QVERIFY(changed.wait(1000));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(outline(*view), (QStringList{"g1", "-dee"}));
    }

    void nameSearchesReadCurrentNames()
    {
        // Names only: the handler as a buddy list without number search has it.
        TreeModelSearchHandler names;
        names.setModel(tree.get());
        SearchView shown(&names);
        shown.setSourceModel(tree.get());
        names.search(QStringLiteral("lee"));
        QCOMPARE(outline(shown), (QStringList{"g0", "-ann", "g2", "-ann"}));
        users->item(0, 2)->setData(QStringLiteral("Ann Park"), Qt::UserRole);
        names.search(QStringLiteral("park"));
        QCOMPARE(outline(shown), (QStringList{"g0", "-ann", "g2", "-ann"}));
        names.search(QStringLiteral("lee"));
        QCOMPARE(outline(shown), QStringList());
        // A member whose user is gone has no name to be found by.
        names.search(QStringLiteral("stone"));
        QCOMPARE(outline(shown), (QStringList{"g0", "-bob", "g1", "-dee"}));
        users->removeRow(1);
        names.search(QStringLiteral("ston"));
        QCOMPARE(outline(shown), (QStringList{"g1", "-dee"}));
        // A renamed group is found by its new name with all its members.
        groups->item(1, 2)->setData(QStringLiteral("Kin"), Qt::UserRole);
        names.search(QStringLiteral("kin"));
        QCOMPARE(outline(shown), (QStringList{"g1", "-dee"}));
        names.search(QStringLiteral("family"));
        QCOMPARE(outline(shown), QStringList());
    }

    void groupsAreFoundByNameOnly()
    {
        // The group's name column holds a number-like text only its number
        // column could match; groups are not searched as numbers.
        groups->item(1, 2)->setData(QStringLiteral("Family"), Qt::UserRole);
        handler->setNameFilterData({ModelCommonObjectData(2, Qt::UserRole, Qt::CaseInsensitive)});
        handler->setPhoneNumberFilterData({ModelCommonObjectData(0, Qt::UserRole)});
        // Group ids are not numbers, but "1" would be found in a user's id as a number.
        groups->item(1, 0)->setData(QStringLiteral("555"), Qt::DisplayRole);
        groups->item(1, 0)->setData(QStringLiteral("555"), Qt::UserRole);
        handler->search(QStringLiteral("555"));
        QCOMPARE(outline(*view), QStringList());
    }
};

VESTO_TEST_MAIN(TestTreeModelSearch)
#include "tst_treemodelsearch.moc"
