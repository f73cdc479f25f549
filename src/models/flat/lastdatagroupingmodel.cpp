#include "models/flat/lastdatagroupingmodel.h"

#include "models/modelchangedata.h"

#include <QMultiHash>
#include <QSortFilterProxyModel>

#include <algorithm>

LastDataGroupingModel::LastDataGroupingModel(QObject *parent)
    : FlatProxyModel(parent)
    , m_sortProxy(new QSortFilterProxyModel(this))
{
    m_sortProxy->setSortRole(Qt::UserRole);
    ProxyModel::setSourceModel(m_sortProxy);
}

LastDataGroupingModel::~LastDataGroupingModel() = default;

QAbstractItemModel *LastDataGroupingModel::sourceModel() const
{
    return m_sortProxy->sourceModel();
}

void LastDataGroupingModel::setSourceModel(QAbstractItemModel *model)
{
    m_sortProxy->setSourceModel(model);
}

int LastDataGroupingModel::sortColumn() const
{
    return m_sortProxy->sortColumn();
}

void LastDataGroupingModel::setSortColumn(int column)
{
    m_sortProxy->sort(column, Qt::AscendingOrder);
}

int LastDataGroupingModel::sortRole() const
{
    return m_sortProxy->sortRole();
}

void LastDataGroupingModel::setSortRole(int role)
{
    m_sortProxy->setSortRole(role);
}

void LastDataGroupingModel::setGroupingKeyColumn(int column)
{
    if (column == m_groupingKeyColumn)
        return;
    m_groupingKeyColumn = column;
    invalidateGrouping();
}

void LastDataGroupingModel::setGroupingRole(int role)
{
    if (role == m_groupingRole)
        return;
    m_groupingRole = role;
    invalidateGrouping();
}

void LastDataGroupingModel::invalidateGrouping()
{
    if (m_sortProxy->rowCount() < 1)
        return;
    beginResetModel();
    m_mapping = createMapping();
    endResetModel();
}

bool LastDataGroupingModel::allowGrouping(const QModelIndex &, const QModelIndex &) const
{
    return true;
}

QModelIndex LastDataGroupingModel::groupingIndex(int row) const
{
    return m_sortProxy->index(row, m_groupingKeyColumn);
}

QString LastDataGroupingModel::groupingKey(const QModelIndex &index) const
{
    if (!index.model())
        return {};
    const QModelIndex cell =
        index.column() == m_groupingKeyColumn ? index : index.sibling(index.row(), m_groupingKeyColumn);
    return cell.data(m_groupingRole).toString();
}

LastDataGroupingModel::Mapping LastDataGroupingModel::createMapping(const IndexRange &rows,
                                                                     unsigned long maxCount) const
{
    Mapping mapping;
    if (rows.isEmpty() || maxCount == 0)
        return mapping;
    QMultiHash<QString, int> byKey; // key to the positions built
    for (int row = rows.last; row >= rows.first; --row) {
        const QModelIndex cell = groupingIndex(row);
        const QString key = groupingKey(cell);
        bool grouped = false;
        for (auto it = byKey.constFind(key); it != byKey.cend() && it.key() == key; ++it)
            if (allowGrouping(groupingIndex(mapping.at(*it).row), cell)) {
                grouped = true;
                break;
            }
        if (grouped)
            continue;
        byKey.insert(key, mapping.size());
        mapping.append(LastDataGroupingModelMappingValue{key, row});
        if (static_cast<unsigned long>(mapping.size()) >= maxCount)
            break;
    }
    std::stable_sort(mapping.begin(), mapping.end(),
                     [](const auto &a, const auto &b) { return a.row < b.row; });
    return mapping;
}

LastDataGroupingModel::Mapping LastDataGroupingModel::createMapping(const IndexRange &rows) const
{
    return createMapping(rows, static_cast<unsigned long>(-1));
}

LastDataGroupingModel::Mapping LastDataGroupingModel::createMapping() const
{
    return createMapping(IndexRange(0, m_sortProxy->rowCount() - 1));
}

int LastDataGroupingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_mapping.size();
}

QModelIndex LastDataGroupingModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this || proxyIndex.row() >= m_mapping.size())
        return {};
    return m_sortProxy->index(m_mapping.at(proxyIndex.row()).row, proxyIndex.column());
}

int LastDataGroupingModel::mapToSourceRow(int row, const QModelIndex &) const
{
    return row >= 0 && row < m_mapping.size() ? m_mapping.at(row).row : -1;
}

QModelIndex LastDataGroupingModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != m_sortProxy)
        return {};
    const auto it = std::lower_bound(m_mapping.cbegin(), m_mapping.cend(), sourceIndex.row(),
                                     [](const auto &entry, int row) { return entry.row < row; });
    if (it == m_mapping.cend() || it->row != sourceIndex.row() || it->key != groupingKey(sourceIndex))
        return {};
    return index(int(it - m_mapping.cbegin()), sourceIndex.column());
}

IndexRange LastDataGroupingModel::block(const IndexRange &rows) const
{
    const auto from = std::lower_bound(m_mapping.cbegin(), m_mapping.cend(), rows.first,
                                       [](const auto &entry, int row) { return entry.row < row; });
    const auto to = std::upper_bound(m_mapping.cbegin(), m_mapping.cend(), rows.last,
                                     [](int row, const auto &entry) { return row < entry.row; });
    return IndexRange(int(from - m_mapping.cbegin()), int(to - m_mapping.cbegin()) - 1);
}

void LastDataGroupingModel::removeBlock(const IndexRange &positions)
{
    if (positions.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), positions.first, positions.last);
    m_mapping.erase(m_mapping.begin() + positions.first, m_mapping.begin() + positions.last + 1);
    endRemoveRows();
}

void LastDataGroupingModel::removeItems(const IndexRange &positions)
{
    removeBlock(IndexRange(std::max(positions.first, 0), std::min(positions.last, int(m_mapping.size()) - 1)));
}

void LastDataGroupingModel::removeItems(const IndexRanges &positions)
{
    for (int i = positions.size() - 1; i >= 0; --i)
        removeItems(positions.at(i));
}

void LastDataGroupingModel::follow(const Mapping &fresh)
{
    // What went: runs from the last to the first.
    QList<int> gone;
    for (int i = 0; i < m_mapping.size(); ++i)
        if (!std::binary_search(fresh.cbegin(), fresh.cend(), m_mapping.at(i),
                                [](const auto &a, const auto &b) {
                                    return a.row < b.row || (a.row == b.row && a.key < b.key);
                                }))
            gone.append(i);
    removeItems(IndexRanges::fromIndexes(gone));
    // What came: each run of neighbouring new groups at once, in order.
    int position = 0;
    int i = 0;
    while (i < fresh.size()) {
        if (position < m_mapping.size() && m_mapping.at(position) == fresh.at(i)) {
            ++position;
            ++i;
            continue;
        }
        int j = i;
        while (j < fresh.size()
               && !(position < m_mapping.size() && m_mapping.at(position) == fresh.at(j)))
            ++j;
        beginInsertRows(QModelIndex(), position, position + (j - i) - 1);
        for (int k = i; k < j; ++k)
            m_mapping.insert(position + (k - i), fresh.at(k));
        endInsertRows();
        position += j - i;
        i = j;
    }
}

void LastDataGroupingModel::sourceRowsInserted(const QModelIndex &parent, int first, int last,
                                               const QAbstractItemModel *)
{
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    for (auto &entry : m_mapping)
        if (entry.row >= first)
            entry.row += count;
    follow(createMapping());
}

void LastDataGroupingModel::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                                       const QAbstractItemModel *)
{
    if (!parent.isValid())
        removeBlock(block(IndexRange(first, last)));
}

void LastDataGroupingModel::sourceRowsRemoved(const QModelIndex &parent, int first, int last,
                                              const QAbstractItemModel *)
{
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    for (auto &entry : m_mapping)
        if (entry.row >= first)
            entry.row -= count;
    follow(createMapping());
}

void LastDataGroupingModel::sourceRowsAboutToBeMoved(const QModelIndex &sourceParent, int first,
                                                     int last, const QModelIndex &, int,
                                                     const QAbstractItemModel *)
{
    if (!sourceParent.isValid())
        removeBlock(block(IndexRange(first, last)));
}

void LastDataGroupingModel::sourceRowsMoved(const QModelIndex &sourceParent, int first, int last,
                                            const QModelIndex &destinationParent, int destination,
                                            const QAbstractItemModel *)
{
    const int count = last - first + 1;
    if (!sourceParent.isValid())
        for (auto &entry : m_mapping)
            if (entry.row > last)
                entry.row -= count;
    if (!destinationParent.isValid()) {
        const int at = !sourceParent.isValid() && first < destination ? destination - count : destination;
        for (auto &entry : m_mapping)
            if (entry.row >= at)
                entry.row += count;
    }
    follow(createMapping());
}

void LastDataGroupingModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                              const QVector<int> &roles, const QAbstractItemModel *)
{
    if (topLeft.row() < 0 || topLeft.column() < 0 || !topLeft.model() || bottomRight.row() < 0
        || bottomRight.column() < 0 || !bottomRight.model() || topLeft.parent().isValid())
        return;
    const IndexRange rows(topLeft.row(), bottomRight.row());
    const bool regroup = topLeft.column() <= m_groupingKeyColumn
        && m_groupingKeyColumn <= bottomRight.column()
        && (roles.isEmpty() || roles.contains(m_groupingRole));
    if (regroup)
        follow(createMapping());
    const IndexRange positions = block(rows);
    if (positions.isEmpty())
        return;
    ModelChangeDataV2<QAbstractItemModel> change(
        this, ModelDataChange(QModelIndex(),
                              GridRect(positions.first, topLeft.column(), positions.last,
                                       bottomRight.column()),
                              roles));
}

void LastDataGroupingModel::sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &parents,
                                                         QAbstractItemModel::LayoutChangeHint,
                                                         const QAbstractItemModel *source)
{
    const bool nestedOnly = !parents.isEmpty()
        && std::all_of(parents.cbegin(), parents.cend(),
                       [](const QPersistentModelIndex &parent) { return parent.isValid(); });
    m_layoutReset = !nestedOnly;
    // Re-sorted or re-laid rows regroup inside a reset.
    if (m_layoutReset)
        sourceModelAboutToBeReset(source);
}

void LastDataGroupingModel::sourceLayoutChanged(const QList<QPersistentModelIndex> &,
                                                QAbstractItemModel::LayoutChangeHint,
                                                const QAbstractItemModel *source)
{
    if (!m_layoutReset)
        return;
    m_layoutReset = false;
    sourceModelReset(source);
}

void LastDataGroupingModel::sourceModelAboutToBeReset(const QAbstractItemModel *source)
{
    FlatProxyModel::sourceModelAboutToBeReset(source);
    m_mapping.clear();
}

void LastDataGroupingModel::sourceModelReset(const QAbstractItemModel *source)
{
    m_mapping = createMapping();
    FlatProxyModel::sourceModelReset(source);
}
