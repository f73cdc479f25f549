#pragma once

#include "models/flat/coreflatproxymodel.h"
#include "models/flat/rangeflatproxymodel.h"
#include "models/modeldatachange.h"
#include "models/proxymodel.h"

#include <QHash>
#include <QSet>
#include <QVariant>

// The fixed content of one proxy column: a value per role and a value for
// every other role.
struct ModelRoleData
{
    QHash<int, QVariant> roleData;
    QVariant defaultData;

    ModelRoleData() = default;
    ModelRoleData(const QHash<int, QVariant> &roleData, const QVariant &defaultData = QVariant())
        : roleData(roleData)
        , defaultData(defaultData)
    {
    }
    friend bool operator==(const ModelRoleData &a, const ModelRoleData &b)
    {
        return a.roleData == b.roleData && a.defaultData == b.defaultData;
    }
    friend bool operator!=(const ModelRoleData &a, const ModelRoleData &b) { return !(a == b); }
};

// Gives the proxy its own fixed set of columns: each shows a chosen source
// column or fixed values per role. Rows pass one to one. GUI thread.
class ColumnMappingProxyModelBase : public ProxyModel
{
    Q_OBJECT

public:
    using ProxyModel::ProxyModel;
    ~ColumnMappingProxyModelBase() override;

    QHash<int, int> columnMapping() const { return m_columnMapping; }
    void setColumnMapping(const QHash<int, int> &mapping);
    QHash<int, ModelRoleData> columnDataMapping() const { return m_columnDataMapping; }
    void setColumnDataMapping(const QHash<int, ModelRoleData> &mapping);
    int defaultColumnCount() const { return m_defaultColumnCount; }
    void setDefaultColumnCount(int count);
    int getColumnCount() const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    int mapToSourceColumn(int column, const QModelIndex &parent) const override;

protected:
    void setColumnCount(int count);
    void sourceColumnsDataChanged(const QModelIndex &parent, int first, const QAbstractItemModel *source);
    void sourceColumnsDataChanged(const QModelIndex &parent, int first, int last,
                                  const QAbstractItemModel *source);

    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles, const QAbstractItemModel *source) override;
    void sourceColumnsAboutToBeInserted(const QModelIndex &, int, int, const QAbstractItemModel *) override {}
    void sourceColumnsInserted(const QModelIndex &parent, int first, int last,
                               const QAbstractItemModel *source) override;
    void sourceColumnsAboutToBeRemoved(const QModelIndex &, int, int, const QAbstractItemModel *) override {}
    void sourceColumnsRemoved(const QModelIndex &parent, int first, int last,
                              const QAbstractItemModel *source) override;
    void sourceColumnsAboutToBeMoved(const QModelIndex &, int, int, const QModelIndex &, int,
                                     const QAbstractItemModel *) override
    {
    }
    void sourceColumnsMoved(const QModelIndex &sourceParent, int first, int last,
                            const QModelIndex &destinationParent, int destination,
                            const QAbstractItemModel *source) override;

private:
    void mapDataChange(const ModelRect &rect, const QVector<int> &roles);

    int m_columnCount = 0;
    int m_defaultColumnCount = 0;
    QHash<int, int> m_columnMapping; // proxy column to source column
    QHash<int, ModelRoleData> m_columnDataMapping;
    QSet<int> m_repeatedSourceColumns;
};

class ColumnMappingProxyModel : public CoreFlatProxyModel<ColumnMappingProxyModelBase>
{
    Q_OBJECT

public:
    explicit ColumnMappingProxyModel(QObject *parent = nullptr);
    ~ColumnMappingProxyModel() override;
};

// The column form of the sliding window: the proxy shows a window of the
// source's columns; rows pass one to one.
class ColumnRangeFlatProxyModelBase : public RangeFlatProxyModel
{
    Q_OBJECT

public:
    using RangeFlatProxyModel::RangeFlatProxyModel;
    ~ColumnRangeFlatProxyModelBase() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    int mapToSourceColumn(int column, const QModelIndex &parent) const override;

protected:
    int availableCount(const QAbstractItemModel *source) const override;
    void beginInsertItems(const QModelIndex &parent, int first, int last) override;
    void endInsertItems() override;
    void beginRemoveItems(const QModelIndex &parent, int first, int last) override;
    void endRemoveItems() override;
    void beginMoveItems(const QModelIndex &parent, int first, int last,
                        const QModelIndex &destinationParent, int destination) override;
    void endMoveItems() override;

    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles, const QAbstractItemModel *source) override;
    void sourceColumnsAboutToBeInserted(const QModelIndex &parent, int first, int last,
                                        const QAbstractItemModel *source) override;
    void sourceColumnsInserted(const QModelIndex &parent, int first, int last,
                               const QAbstractItemModel *source) override;
    void sourceColumnsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                       const QAbstractItemModel *source) override;
    void sourceColumnsRemoved(const QModelIndex &parent, int first, int last,
                              const QAbstractItemModel *source) override;
    void sourceColumnsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                                     const QModelIndex &destinationParent, int destination,
                                     const QAbstractItemModel *source) override;
    void sourceColumnsMoved(const QModelIndex &sourceParent, int first, int last,
                            const QModelIndex &destinationParent, int destination,
                            const QAbstractItemModel *source) override;
};

class ColumnRangeFlatProxyModel : public CoreFlatProxyModel<ColumnRangeFlatProxyModelBase>
{
    Q_OBJECT

public:
    explicit ColumnRangeFlatProxyModel(QObject *parent = nullptr);
    ~ColumnRangeFlatProxyModel() override;
};
