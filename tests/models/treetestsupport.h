#pragma once

// A small buddy tree for the tree tests: groups of users. The group source
// has one row per group (column 0 the id, 1 the party type, 2 the name, 3
// under Qt::UserRole the member ids); the user source one row per user
// (column 0 the id, 1 the party type, 2 the name, 3 the number). The tree
// shows columns 0 id, 1 type, 2 name, 3 count, 4 depth, 5 group flag, 6 and
// 7 the super item's id and type, 8 the number.

#include "models/party/partyid.h"
#include "models/tree/treemodel.h"
#include "models/tree/treemodelgroupitem.h"
#include "models/tree/treemodelsourcedata.h"

#include <QStandardItemModel>

namespace TreeTest {

enum TreeColumn { IdColumn = 0, TypeColumn = 1, NameColumn = 2, NumberColumn = 8, ColumnCount = 9 };

using MemberItem = TreeModelMappedItemExtension<TreeModelCommonItem, 1>;

inline void setRow(QStandardItemModel *model, int row, const QString &id, PartyType type,
                   const QString &name, const QVariant &extra)
{
    auto *idItem = new QStandardItem(id);
    idItem->setData(id, Qt::UserRole);
    auto *typeItem = new QStandardItem;
    typeItem->setData(QVariant::fromValue(type), Qt::DisplayRole);
    typeItem->setData(QVariant::fromValue(type), Qt::UserRole);
    auto *nameItem = new QStandardItem(name);
    nameItem->setData(name, Qt::UserRole);
    auto *extraItem = new QStandardItem;
    extraItem->setData(extra, extra.type() == QVariant::StringList ? Qt::UserRole : Qt::DisplayRole);
    if (extra.type() != QVariant::StringList)
        extraItem->setData(extra, Qt::UserRole);
    model->insertRow(row, {idItem, typeItem, nameItem, extraItem});
}

inline void addUser(QStandardItemModel *users, const QString &id, const QString &name,
                    const QString &number = QString())
{
    setRow(users, users->rowCount(), id, PartyType::User, name, number);
}

inline void insertGroup(QStandardItemModel *groups, int row, const QString &id, const QString &name,
                        const QStringList &members)
{
    setRow(groups, row, id, PartyType::BuddyGroup, name, members);
}

inline void setMembers(QStandardItemModel *groups, int row, const QStringList &members)
{
    groups->item(row, 3)->setData(members, Qt::UserRole);
}

class UserSourceData : public TreeModelSourceData
{
public:
    using TreeModelSourceData::TreeModelSourceData;
    TreeModelItem *createItem(const QVariant &key) override
    {
        return createItemImpl<MemberItem>(key);
    }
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

using GroupItem = TreeModelMappedItemExtension<TreeModelGroupItem, 1>;

class BuddyTree : public TreeModel
{
public:
    explicit BuddyTree(QAbstractItemModel *users, QObject *parent = nullptr)
        : TreeModel(parent)
        , userData(new UserSourceData(users, this))
    {
        static const bool mapped = [] {
            MemberItem::columnMapping = {{0, 0}, {1, 1}, {2, 2}, {8, 3}};
            GroupItem::columnMapping = {{0, 0}, {1, 1}, {2, 2}};
            return true;
        }();
        Q_UNUSED(mapped)
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    UserSourceData *userData;

protected:
    TreeModelItem *createRootItem(const QModelIndex &sourceIndex) override
    {
        return new GroupItem(new GroupPrivate(userData), sourceIndex, nullptr);
    }
};

// The rows of a model as "id" for top-level rows and "-id" (one dash per
// level) below them, read from the id and depth columns.
inline QStringList outline(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const int depth = model.index(row, 4).data().toInt();
        rows.append(QString(depth, QLatin1Char('-')) + model.index(row, 0).data().toString());
    }
    return rows;
}

} // namespace TreeTest
