#pragma once

#include "models/tree/treemodel.h"

#include <QMetaObject>
#include <QPointer>
#include <QVector>

#include <vector>

// The state of a tree model: the root and the row list, which is always
// the pre-order walk of the root's descendants.
class TreeModelPrivate : public TreeModelItemObserver
{
public:
    TreeModelPrivate() = default;
    ~TreeModelPrivate() override;

    void initialize(TreeModel *model);

    void treeItemDataChanged(TreeModelItem *item, const IndexRange &columns,
                             const QVector<int> &roles) override;
    void treeItemInserted(TreeModelItem *superitem, int index, TreeModelItem *item) override;
    void treeItemsInserted(TreeModelItem *superitem, int index,
                           const QList<TreeModelItem *> &items) override;
    void treeItemRemoved(TreeModelItem *superitem, TreeModelItem *item) override;
    void treeItemsRemoved(TreeModelItem *superitem, const QList<TreeModelItem *> &items) override;

    virtual void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                   const QVector<int> &roles);
    virtual void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    virtual void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    virtual void sourceAboutToBeReset();
    virtual void sourceReset();

    int rowOf(const TreeModelItem *item) const;
    int subitemGlobalIndex(const TreeModelItem *item, int n = 0) const;
    static void flatten(const QList<TreeModelItem *> &items, QList<TreeModelItem *> &out);
    void insertItems(int first, int last, bool silent);
    void createItems(bool silent);
    void deleteItems(bool silent);

    // The kept values of one column and role (see TreeModel::cachedData):
    // empty until asked, then one entry per row.
    struct DataCache
    {
        int column = -1;
        int role = -1;
        QVector<QVariant> values;
        QVector<bool> known;
    };
    DataCache *dataCache(int column, int role) const;
    void dataCacheChanged(int first, int last, int firstColumn, int lastColumn);
    void dataCacheRowsInserted(int first, int last);
    void dataCacheRowsRemoved(int first, int last);
    void clearDataCaches();

    TreeModel *q = nullptr;
    std::unique_ptr<TreeModelItem> root;
    QList<TreeModelItem *> rows;
    QPointer<QAbstractItemModel> sourceModel; // Not owned.
    QList<QMetaObject::Connection> connections;
    mutable std::vector<DataCache> dataCaches;
};
