// A buddy tree of 10,000 users in 100 groups against QStandardItemModel with
// a recursively filtering QSortFilterProxyModel doing the same in the same
// run. Load: the tree is built over its keyed user and group sources with its
// search handler and presentation proxy attached, against the standard model
// filled with one item per group and member under an attached proxy. Search:
// a text filter that finds about one user in a hundred, alternating between
// two texts, until the presentation proxy shows the result. Prints the time
// ratio per phase; 1.0 or more means the tree is at least as fast.

#include "core/coretypesregistration.h"
#include "models/extendeditemmodel.h"
#include "models/modeltypesregistration.h"
#include "models/party/partyid.h"
#include "models/tree/treemodel.h"
#include "models/tree/treemodelgroupitem.h"
#include "models/tree/treemodelsearch.h"
#include "models/tree/treemodelsourcedata.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int GroupCount = 100;
constexpr int UsersPerGroup = 100;
const QString SearchTexts[2] = {QStringLiteral("user 12"), QStringLiteral("user 34")};

struct User
{
    QString id;
    QString name;
    QString number;
    bool operator==(const User &o) const { return id == o.id && name == o.name && number == o.number; }
};

struct Group
{
    QString id;
    QString name;
    QStringList members;
    bool operator==(const Group &o) const { return id == o.id && name == o.name && members == o.members; }
};

} // namespace

template<>
struct ItemColumnsDifference<User>
{
    QList<int> operator()(const User &, const User &) const { return {0, 1, 2, 3}; }
};

template<>
struct ItemColumnsDifference<Group>
{
    QList<int> operator()(const Group &, const Group &) const { return {0, 1, 2, 3}; }
};

namespace {

class UserModel : public ExtendedItemModel<User, boost::multi_index::member<User, QString, &User::id>>
{
public:
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 4;
    }
    QVariant getItemData(const User &user, int column, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::UserRole)
            return {};
        switch (column) {
        case 0: return user.id;
        case 1: return QVariant::fromValue(PartyType::User);
        case 2: return user.name;
        case 3: return user.number;
        }
        return {};
    }
};

class GroupModel : public ExtendedItemModel<Group, boost::multi_index::member<Group, QString, &Group::id>>
{
public:
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 4;
    }
    QVariant getItemData(const Group &group, int column, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::UserRole)
            return {};
        switch (column) {
        case 0: return group.id;
        case 1: return QVariant::fromValue(PartyType::BuddyGroup);
        case 2: return group.name;
        case 3: return role == Qt::UserRole ? QVariant(group.members) : QVariant();
        }
        return {};
    }
};

using MemberItem = TreeModelMappedItemExtension<TreeModelCommonItem, 1>;
using GroupItem = TreeModelMappedItemExtension<TreeModelGroupItem, 1>;

class UserSourceData : public TreeModelSourceData
{
public:
    using TreeModelSourceData::TreeModelSourceData;
    TreeModelItem *createItem(const QVariant &key) override { return createItemImpl<MemberItem>(key); }
};

class GroupPrivate : public TreeModelGroupItemPrivate
{
public:
    explicit GroupPrivate(TreeModelSourceData *users)
        : TreeModelGroupItemPrivate(new TreeModelGroupSubitemGenericData<QStringList>(3))
        , users(users)
    {
    }
    TreeModelItem *createSubitem(const QVariant &id) override { return users->createItem(id); }
    TreeModelSourceData *users;
};

class BuddyTree : public TreeModel
{
public:
    explicit BuddyTree(QAbstractItemModel *users)
        : userData(new UserSourceData(users, this))
    {
        MemberItem::columnMapping = {{0, 0}, {1, 1}, {2, 2}, {8, 3}};
        GroupItem::columnMapping = {{0, 0}, {1, 1}, {2, 2}};
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 9;
    }
    UserSourceData *userData;

protected:
    TreeModelItem *createRootItem(const QModelIndex &sourceIndex) override
    {
        return new GroupItem(new GroupPrivate(userData), sourceIndex, nullptr);
    }
};

class SearchView : public QSortFilterProxyModel
{
public:
    explicit SearchView(TreeModelSearchHandler *handler)
        : handler(handler)
    {
        QObject::connect(handler, &TreeModelSearchHandler::searchChanged, this,
                         [this] { invalidateFilter(); });
    }
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return handler->acceptIndex(sourceModel()->index(row, 0, parent));
    }
    TreeModelSearchHandler *handler;
};

struct Data
{
    QList<User> users;
    QList<Group> groups;
    Data()
    {
        for (int g = 0; g < GroupCount; ++g) {
            Group group{QStringLiteral("group-%1").arg(g), QStringLiteral("Group %1").arg(g), {}};
            for (int u = 0; u < UsersPerGroup; ++u) {
                const int n = g * UsersPerGroup + u;
                const User user{QStringLiteral("u%1").arg(n), QStringLiteral("User %1").arg(n),
                                QStringLiteral("+49 30 %1").arg(100000 + n)};
                users.append(user);
                group.members.append(user.id);
            }
            groups.append(group);
        }
    }
};

const Data &data()
{
    static const Data d;
    return d;
}

// The tree side: sources as the data hub holds them, the tree, its search
// handler and the presentation proxy.
struct Tree
{
    UserModel users;
    GroupModel groups;
    std::unique_ptr<BuddyTree> tree;
    std::unique_ptr<TreeModelSearchHandler> handler;
    std::unique_ptr<SearchView> view;

    Tree()
    {
        users.setItems(data().users);
        groups.setItems(data().groups);
    }
    void load()
    {
        tree.reset(new BuddyTree(&users));
        handler.reset(new TreeModelSearchHandler);
        view.reset(new SearchView(handler.get()));
        view->setSourceModel(tree.get());
        handler->setModel(tree.get());
        tree->setSourceModel(&groups);
    }
    void unload()
    {
        view.reset();
        handler.reset();
        tree.reset();
    }
    int search(const QString &text)
    {
        handler->search(text);
        return view->rowCount();
    }
    // The ids of the rows shown, in order.
    QStringList shown() const
    {
        QStringList ids;
        for (int row = 0; row < view->rowCount(); ++row)
            ids.append(view->index(row, 0).data().toString());
        return ids;
    }
};

// The reference: one item per group and member under a recursively
// filtering proxy on the name column.
struct Reference
{
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QSortFilterProxyModel> proxy;

    void load()
    {
        proxy.reset(new QSortFilterProxyModel);
        proxy->setRecursiveFilteringEnabled(true);
        proxy->setFilterKeyColumn(0);
        proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
        model.reset(new QStandardItemModel);
        proxy->setSourceModel(model.get());
        const Data &d = data();
        for (int g = 0; g < GroupCount; ++g) {
            const Group &group = d.groups.at(g);
            auto *groupItem = new QStandardItem(group.name);
            groupItem->setData(group.id, Qt::UserRole);
            QList<QStandardItem *> members;
            members.reserve(UsersPerGroup);
            for (const QString &id : group.members) {
                const User &user = d.users.at(id.mid(1).toInt());
                auto *item = new QStandardItem(user.name);
                item->setData(user.id, Qt::UserRole);
                members.append(item);
            }
            groupItem->appendRows(members);
            model->appendRow(groupItem);
        }
    }
    void unload()
    {
        proxy.reset();
        model.reset();
    }
    int search(const QString &text)
    {
        proxy->setFilterFixedString(text);
        int rows = 0;
        for (int g = 0; g < proxy->rowCount(); ++g)
            rows += 1 + proxy->rowCount(proxy->index(g, 0));
        return rows;
    }
    // The ids of the rows shown, each group followed by its members.
    QStringList shown() const
    {
        QStringList ids;
        for (int g = 0; g < proxy->rowCount(); ++g) {
            const QModelIndex group = proxy->index(g, 0);
            ids.append(group.data(Qt::UserRole).toString());
            for (int m = 0; m < proxy->rowCount(group); ++m)
                ids.append(proxy->index(m, 0, group).data(Qt::UserRole).toString());
        }
        return ids;
    }
};

// What both sides must show for a search text: every group whose name or
// one of whose members' names holds the text (ignoring case), followed by
// the members that hold it (all members when the group's name does).
QStringList expectedShown(const QString &text)
{
    QStringList ids;
    const Data &d = data();
    for (const Group &group : d.groups) {
        const bool groupFound = group.name.contains(text, Qt::CaseInsensitive);
        QStringList members;
        for (const QString &id : group.members) {
            const User &user = d.users.at(id.mid(1).toInt());
            if (groupFound || user.name.contains(text, Qt::CaseInsensitive))
                members.append(id);
        }
        if (groupFound || !members.isEmpty())
            ids << group.id << members;
    }
    return ids;
}

void BM_Tree_Load(benchmark::State &state)
{
    Tree tree;
    for (auto _ : state) {
        tree.load();
        state.PauseTiming();
        if (tree.view->rowCount() != GroupCount * (UsersPerGroup + 1))
            state.SkipWithError("wrong row count");
        tree.unload();
        state.ResumeTiming();
    }
}

void BM_Reference_Load(benchmark::State &state)
{
    for (auto _ : state) {
        Reference reference;
        reference.load();
        state.PauseTiming();
        if (reference.model->rowCount() != GroupCount
            || reference.search(QString()) != GroupCount * (UsersPerGroup + 1))
            state.SkipWithError("wrong row count");
        reference.unload();
        state.ResumeTiming();
    }
}

void BM_Tree_Search(benchmark::State &state)
{
    Tree tree;
    tree.load();
    int i = 0;
    int rows = 0;
    for (auto _ : state)
        rows = tree.search(SearchTexts[i++ % 2]);
    // "user 34" finds User 34, 340..349, 3400..3499 in groups 0, 3 and 34.
    if (rows != 3 + 111 || tree.shown() != expectedShown(SearchTexts[(i - 1) % 2]))
        state.SkipWithError("wrong search result");
}

void BM_Reference_Search(benchmark::State &state)
{
    Reference reference;
    reference.load();
    int i = 0;
    int rows = 0;
    for (auto _ : state)
        rows = reference.search(SearchTexts[i++ % 2]);
    if (rows != 3 + 111 || reference.shown() != expectedShown(SearchTexts[(i - 1) % 2]))
        state.SkipWithError("wrong search result");
}

class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

BENCHMARK(BM_Tree_Load)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Reference_Load)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Tree_Search)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_Reference_Search)->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CoreTypesRegistration core;
    ModelTypesRegistration models;
    benchmark::Initialize(&argc, argv);
    data();
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nRatio (QStandardItemModel + QSortFilterProxyModel time / tree model time; "
                ">= 1.0 means at least as fast):\n");
    for (const auto &phase : {std::make_pair("Load", 40), std::make_pair("Search", 100)}) {
        const std::string suffix = "/iterations:" + std::to_string(phase.second);
        const auto tree = reporter.times.find(std::string("BM_Tree_") + phase.first + suffix);
        const auto reference = reporter.times.find(std::string("BM_Reference_") + phase.first + suffix);
        if (tree == reporter.times.end() || reference == reporter.times.end() || tree->second <= 0)
            continue;
        std::printf("  %-8s %8.2f ms vs %8.2f ms  ratio %.2f\n", phase.first, tree->second,
                    reference->second, reference->second / tree->second);
    }
    benchmark::Shutdown();
    return 0;
}
