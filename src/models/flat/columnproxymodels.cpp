#include "models/flat/columnproxymodels.h"

#include "core/indexranges.h"
#include "models/modelchangedata.h"

#include <algorithm>

ColumnMappingProxyModelBase::~ColumnMappingProxyModelBase() = default;

int ColumnMappingProxyModelBase::getColumnCount() const
{
    if (m_columnMapping.isEmpty() && m_columnDataMapping.isEmpty())
        return m_defaultColumnCount;
    if (m_defaultColumnCount > 0)
        return m_defaultColumnCount;
    int highest = -1;
    for (auto it = m_columnMapping.cbegin(); it != m_columnMapping.cend(); ++it)
        highest = std::max(highest, it.key());
    for (auto it = m_columnDataMapping.cbegin(); it != m_columnDataMapping.cend(); ++it)
        highest = std::max(highest, it.key());
    return highest + 1;
}

void ColumnMappingProxyModelBase::setColumnMapping(const QHash<int, int> &mapping)
{
    if (mapping == m_columnMapping)
        return;
    ModelReset<AbstractProxyModel> reset(this);
    m_columnMapping = mapping;
    m_columnCount = getColumnCount();
    m_repeatedSourceColumns.clear();
    QSet<int> seen;
    for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
        if (seen.contains(it.value()))
            m_repeatedSourceColumns.insert(it.value());
        seen.insert(it.value());
    }
}

void ColumnMappingProxyModelBase::setColumnDataMapping(const QHash<int, ModelRoleData> &mapping)
{
    if (mapping == m_columnDataMapping)
        return;
    ModelReset<AbstractProxyModel> reset(this);
    m_columnDataMapping = mapping;
    m_columnCount = getColumnCount();
}

void ColumnMappingProxyModelBase::setDefaultColumnCount(int count)
{
    count = std::max(count, 0);
    if (count == m_defaultColumnCount)
        return;
    m_defaultColumnCount = count;
    setColumnCount(getColumnCount());
}

void ColumnMappingProxyModelBase::setColumnCount(int count)
{
    if (count > m_columnCount) {
        beginInsertColumns(QModelIndex(), m_columnCount, count - 1);
        m_columnCount = count;
        endInsertColumns();
    } else if (count < m_columnCount) {
        beginRemoveColumns(QModelIndex(), count, m_columnCount - 1);
        m_columnCount = count;
        endRemoveColumns();
    }
}

int ColumnMappingProxyModelBase::columnCount(const QModelIndex &) const
{
    return m_columnCount;
}

QVariant ColumnMappingProxyModelBase::data(const QModelIndex &index, int role) const
{
    const auto fixed = m_columnDataMapping.constFind(index.column());
    if (fixed != m_columnDataMapping.constEnd())
        return fixed->roleData.value(role, fixed->defaultData);
    return ProxyModel::data(index, role);
}

QModelIndex ColumnMappingProxyModelBase::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this
        || !hasIndex(proxyIndex.row(), proxyIndex.column(), proxyIndex.parent()))
        return {};
    const int column = m_columnMapping.value(proxyIndex.column(), -1);
    if (column == -1)
        return {};
    return storedSource()->index(proxyIndex.row(), column);
}

QModelIndex ColumnMappingProxyModelBase::mapFromSource(const QModelIndex &sourceIndex) const
{
    const QAbstractItemModel *source = storedSource();
    if (!sourceIndex.isValid() || sourceIndex.model() != source
        || !source->hasIndex(sourceIndex.row(), sourceIndex.column(), sourceIndex.parent()))
        return {};
    for (auto it = m_columnMapping.cbegin(); it != m_columnMapping.cend(); ++it)
        if (it.value() == sourceIndex.column())
            return it.key() == -1 ? QModelIndex() : index(sourceIndex.row(), it.key());
    return {};
}

int ColumnMappingProxyModelBase::mapToSourceColumn(int column, const QModelIndex &) const
{
    const int sourceColumn = m_columnMapping.value(column, -1);
    if (sourceColumn < 0 || sourceColumn >= storedSource()->columnCount())
        return -1;
    return sourceColumn;
}

void ColumnMappingProxyModelBase::mapDataChange(const ModelRect &rect, const QVector<int> &roles)
{
    QList<int> columns;
    const int left = rect.rect.left();
    const int right = rect.rect.right();
    if (left == right && !m_repeatedSourceColumns.contains(left)) {
        for (auto it = m_columnMapping.cbegin(); it != m_columnMapping.cend(); ++it)
            if (it.value() == left) {
                if (it.key() != -1)
                    columns.append(it.key());
                break;
            }
    } else {
        for (auto it = m_columnMapping.cbegin(); it != m_columnMapping.cend(); ++it)
            if (it.value() >= left && it.value() <= right)
                columns.append(it.key());
    }
    if (columns.isEmpty())
        return;
    GridRegion region;
    for (const IndexRange &range : IndexRanges::fromUnsortedIndexes(columns))
        region.append(GridRect(rect.rect.top(), range.first, rect.rect.bottom(), range.last));
    ModelChangeDataV2<QAbstractItemModel> change(this, ModelDataChange(QModelIndex(), region, roles));
}

void ColumnMappingProxyModelBase::sourceDataChanged(const QModelIndex &topLeft,
                                                    const QModelIndex &bottomRight,
                                                    const QVector<int> &roles,
                                                    const QAbstractItemModel *source)
{
    mapDataChange(ModelRect(source, topLeft.parent(),
                            GridRect(topLeft.row(), topLeft.column(), bottomRight.row(), bottomRight.column())),
                  roles);
}

void ColumnMappingProxyModelBase::sourceColumnsDataChanged(const QModelIndex &parent, int first,
                                                           const QAbstractItemModel *source)
{
    sourceColumnsDataChanged(parent, first, source->columnCount(parent) - 1, source);
}

void ColumnMappingProxyModelBase::sourceColumnsDataChanged(const QModelIndex &parent, int first,
                                                           int last, const QAbstractItemModel *source)
{
    const int rows = source->rowCount(parent);
    if (rows < 1 || first > last)
        return;
    mapDataChange(ModelRect(source, parent, GridRect(0, first, rows - 1, last)), {});
}

void ColumnMappingProxyModelBase::sourceColumnsInserted(const QModelIndex &parent, int first, int,
                                                       const QAbstractItemModel *source)
{
    sourceColumnsDataChanged(parent, first, source);
}

void ColumnMappingProxyModelBase::sourceColumnsRemoved(const QModelIndex &parent, int first, int,
                                                      const QAbstractItemModel *source)
{
    sourceColumnsDataChanged(parent, first, source);
}

void ColumnMappingProxyModelBase::sourceColumnsMoved(const QModelIndex &sourceParent, int first,
                                                    int last, const QModelIndex &, int destination,
                                                    const QAbstractItemModel *source)
{
    sourceColumnsDataChanged(sourceParent, std::min(destination, first), std::max(last, destination),
                             source);
}

ColumnMappingProxyModel::ColumnMappingProxyModel(QObject *parent)
    : CoreFlatProxyModel<ColumnMappingProxyModelBase>(parent)
{
}

ColumnMappingProxyModel::~ColumnMappingProxyModel() = default;

// Column window

ColumnRangeFlatProxyModelBase::~ColumnRangeFlatProxyModelBase() = default;

int ColumnRangeFlatProxyModelBase::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : range().count();
}

QModelIndex ColumnRangeFlatProxyModelBase::mapFromSource(const QModelIndex &sourceIndex) const
{
    const QAbstractItemModel *source = storedSource();
    if (!sourceIndex.isValid() || sourceIndex.model() != source || sourceIndex.parent().isValid()
        || !source->hasIndex(sourceIndex.row(), sourceIndex.column())
        || !range().contains(sourceIndex.column()))
        return {};
    return index(sourceIndex.row(), sourceIndex.column() - range().first);
}

QModelIndex ColumnRangeFlatProxyModelBase::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this
        || !hasIndex(proxyIndex.row(), proxyIndex.column(), proxyIndex.parent()))
        return {};
    return storedSource()->index(proxyIndex.row(), range().first + proxyIndex.column());
}

int ColumnRangeFlatProxyModelBase::mapToSourceColumn(int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= columnCount(parent))
        return -1;
    return column + range().first;
}

int ColumnRangeFlatProxyModelBase::availableCount(const QAbstractItemModel *source) const
{
    return source ? source->columnCount() : 0;
}

void ColumnRangeFlatProxyModelBase::beginInsertItems(const QModelIndex &parent, int first, int last)
{
    beginInsertColumns(parent, first, last);
}

void ColumnRangeFlatProxyModelBase::endInsertItems()
{
    endInsertColumns();
}

void ColumnRangeFlatProxyModelBase::beginRemoveItems(const QModelIndex &parent, int first, int last)
{
    beginRemoveColumns(parent, first, last);
}

void ColumnRangeFlatProxyModelBase::endRemoveItems()
{
    endRemoveColumns();
}

void ColumnRangeFlatProxyModelBase::beginMoveItems(const QModelIndex &parent, int first, int last,
                                                   const QModelIndex &destinationParent, int destination)
{
    beginMoveColumns(parent, first, last, destinationParent, destination);
}

void ColumnRangeFlatProxyModelBase::endMoveItems()
{
    endMoveColumns();
}

void ColumnRangeFlatProxyModelBase::sourceDataChanged(const QModelIndex &topLeft,
                                                      const QModelIndex &bottomRight,
                                                      const QVector<int> &roles,
                                                      const QAbstractItemModel *source)
{
    const IndexRange w = range();
    if (w.isEmpty() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    const int left = std::max(topLeft.column(), w.first);
    const int right = std::min(bottomRight.column(), w.last);
    if (left > right)
        return;
    RangeFlatProxyModel::sourceDataChanged(topLeft.sibling(topLeft.row(), left),
                                           bottomRight.sibling(bottomRight.row(), right), roles, source);
}

void ColumnRangeFlatProxyModelBase::sourceColumnsAboutToBeInserted(const QModelIndex &parent, int first,
                                                                   int last, const QAbstractItemModel *)
{
    sourceItemsAboutToBeInserted(parent, first, last);
}

void ColumnRangeFlatProxyModelBase::sourceColumnsInserted(const QModelIndex &parent, int first, int last,
                                                          const QAbstractItemModel *)
{
    sourceItemsInserted(parent, first, last);
}

void ColumnRangeFlatProxyModelBase::sourceColumnsAboutToBeRemoved(const QModelIndex &parent, int first,
                                                                  int last, const QAbstractItemModel *)
{
    sourceItemsAboutToBeRemoved(parent, first, last);
}

void ColumnRangeFlatProxyModelBase::sourceColumnsRemoved(const QModelIndex &parent, int first, int last,
                                                         const QAbstractItemModel *)
{
    sourceItemsRemoved(parent, first, last);
}

void ColumnRangeFlatProxyModelBase::sourceColumnsAboutToBeMoved(const QModelIndex &sourceParent,
                                                                int first, int last,
                                                                const QModelIndex &destinationParent,
                                                                int destination,
                                                                const QAbstractItemModel *)
{
    sourceItemsAboutToBeMoved(sourceParent, first, last, destinationParent, destination);
}

void ColumnRangeFlatProxyModelBase::sourceColumnsMoved(const QModelIndex &sourceParent, int first,
                                                       int last, const QModelIndex &destinationParent,
                                                       int destination, const QAbstractItemModel *)
{
    sourceItemsMoved(sourceParent, first, last, destinationParent, destination);
}

ColumnRangeFlatProxyModel::ColumnRangeFlatProxyModel(QObject *parent)
    : CoreFlatProxyModel<ColumnRangeFlatProxyModelBase>(parent)
{
}

ColumnRangeFlatProxyModel::~ColumnRangeFlatProxyModel() = default;
