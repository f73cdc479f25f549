#include "models/flat/extrarowproxymodel.h"

#include "core/indexranges.h"

#include <QSet>

#include <algorithm>

namespace {

bool hasText(const QModelIndex &cell)
{
    return cell.isValid() && !cell.data(Qt::DisplayRole).toString().isEmpty();
}

// The finer test of data changes.
bool isEmptyValue(const QVariant &value)
{
    if (!value.isValid())
        return true;
    if (value.canConvert<QString>())
        return value.toString().isEmpty();
    return value.isNull();
}

} // namespace

class ExtraRowProxyModelPrivate
{
public:
    using RowItem = ExtraRowProxyModel::RowItem;

    int rowOf(int sourceRow, int column = -1, bool firstOnly = false) const
    {
        for (int i = 0; i < items.size(); ++i) {
            const RowItem &item = items.at(i);
            if (item.index.row() != sourceRow)
                continue;
            if (column != -1 && item.column != column)
                continue;
            if (firstOnly && !item.first)
                continue;
            return i;
        }
        return -1;
    }

    QList<RowItem> build(int first, int last) const
    {
        QList<RowItem> built;
        const QAbstractItemModel *source = q->storedSource();
        for (int row = first; row <= last; ++row) {
            bool made = false;
            for (int column : visibleColumns) {
                const QModelIndex cell = source->index(row, column);
                if (!hasText(cell))
                    continue;
                built.append(RowItem{!made, column, QPersistentModelIndex(cell)});
                made = true;
            }
        }
        return built;
    }

    int insertionPosition(const RowItem &item) const
    {
        const int sourceRow = item.index.row();
        for (int i = 0; i < items.size(); ++i) {
            const RowItem &other = items.at(i);
            const int otherRow = other.index.row();
            if (otherRow > sourceRow)
                return i;
            if (otherRow == sourceRow && item.first && !other.first)
                return i;
            if (otherRow == sourceRow && other.column > item.column)
                return i;
        }
        return items.size();
    }

    void addRows(int first, int last)
    {
        if (first < 0 || last < 0)
            return;
        const QList<RowItem> built = build(first, last);
        if (built.isEmpty())
            return;
        const int position = insertionPosition(built.first());
        q->beginInsertRows(QModelIndex(), position, position + built.size() - 1);
        for (int i = 0; i < built.size(); ++i)
            items.insert(position + i, built.at(i));
        q->endInsertRows();
    }

    void removeRows(int first, int last)
    {
        QList<int> positions;
        for (int i = 0; i < items.size(); ++i) {
            const int row = items.at(i).index.row();
            if (row >= first && row <= last)
                positions.append(i);
        }
        if (positions.isEmpty())
            return;
        q->beginRemoveRows(QModelIndex(), positions.first(), positions.last());
        for (int i = positions.size() - 1; i >= 0; --i)
            items.removeAt(positions.at(i));
        q->endRemoveRows();
    }

    void removePair(int sourceRow, int column)
    {
        const int position = rowOf(sourceRow, column);
        if (position == -1)
            return;
        const bool wasFirst = items.at(position).first;
        q->beginRemoveRows(QModelIndex(), position, position);
        items.removeAt(position);
        q->endRemoveRows();
        // The next row of the same source row becomes its first row.
        if (wasFirst && position < items.size() && items.at(position).index.row() == sourceRow) {
            items[position].first = true;
            emit q->dataChanged(q->index(position, 0), q->index(position, q->columnCount() - 1));
        }
    }

    void addPair(int sourceRow, int column)
    {
        const int firstRow = rowOf(sourceRow, -1, true);
        if (firstRow == -1) {
            addRows(sourceRow, sourceRow);
            return;
        }
        const QModelIndex cell = q->storedSource()->index(sourceRow, column);
        RowItem item{false, column, QPersistentModelIndex(cell)};
        int position = firstRow + 1;
        const int columnOrder = visibleColumns.indexOf(column);
        if (columnOrder < visibleColumns.indexOf(items.at(firstRow).column)) {
            // The new row comes first and takes the first mark.
            position = firstRow;
            item.first = true;
        }
        q->beginInsertRows(QModelIndex(), position, position);
        if (item.first)
            items[firstRow].first = false;
        items.insert(position, item);
        q->endInsertRows();
    }

    QList<int> filledColumns(int sourceRow) const
    {
        QList<int> columns;
        for (int column : visibleColumns)
            if (hasText(q->storedSource()->index(sourceRow, column)))
                columns.append(column);
        return columns;
    }

    QList<int> visibleColumns;
    QList<RowItem> items;
    ExtraRowProxyModel *q = nullptr;
};

ExtraRowProxyModel::ExtraRowProxyModel(QObject *parent)
    : FlatProxyModel(parent)
    , d(new ExtraRowProxyModelPrivate)
{
    d->q = this;
}

ExtraRowProxyModel::~ExtraRowProxyModel() = default;

QList<int> ExtraRowProxyModel::visibleColumns() const
{
    return d->visibleColumns;
}

void ExtraRowProxyModel::setVisibleColumns(const QList<int> &columns)
{
    d->visibleColumns = columns;
}

void ExtraRowProxyModel::setSourceModel(QAbstractItemModel *model)
{
    d->items.clear();
    FlatProxyModel::setSourceModel(model);
    if (!d->visibleColumns.isEmpty() && sourceModel())
        d->addRows(0, storedSource()->rowCount() - 1);
}

int ExtraRowProxyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : d->items.size();
}

QVariant ExtraRowProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this
        || !hasIndex(index.row(), index.column(), index.parent()))
        return {};
    const RowItem &item = d->items.at(index.row());
    if (role == ExtraRowRole) {
        switch (index.column()) {
        case 0:
            return item.first;
        case 1:
            return QVariant::fromValue(d->filledColumns(item.index.row()));
        case 2:
            return item.column;
        case 3:
            return item.index.data(Qt::DisplayRole).toString();
        default:
            return {};
        }
    }
    return storedSource()->index(item.index.row(), index.column()).data(role);
}

Qt::ItemFlags ExtraRowProxyModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QModelIndex ExtraRowProxyModel::mapToSourceModel(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.row() >= d->items.size())
        return {};
    return d->items.at(proxyIndex.row()).index;
}

QModelIndex ExtraRowProxyModel::mapFromSourceModel(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    for (int i = 0; i < d->items.size(); ++i) {
        const RowItem &item = d->items.at(i);
        if (item.index == sourceIndex && item.column == sourceIndex.column())
            return index(i, item.column);
    }
    return {};
}

void ExtraRowProxyModel::sourceRowsInserted(const QModelIndex &, int first, int last,
                                            const QAbstractItemModel *)
{
    if (!d->visibleColumns.isEmpty())
        d->addRows(first, last);
}

void ExtraRowProxyModel::sourceRowsAboutToBeRemoved(const QModelIndex &, int first, int last,
                                                    const QAbstractItemModel *)
{
    d->removeRows(first, last);
}

void ExtraRowProxyModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                           const QVector<int> &roles, const QAbstractItemModel *)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    QSet<int> marked;
    QSet<QPair<int, int>> removals;
    QSet<QPair<int, int>> additions;
    QList<int> columns;
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
        columns.append(column);
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column : qAsConst(columns)) {
            if (d->visibleColumns.contains(column)) {
                const bool empty = isEmptyValue(storedSource()->index(row, column).data(Qt::DisplayRole));
                const int existing = d->rowOf(row, column);
                if (existing != -1) {
                    if (!empty)
                        marked.insert(existing);
                    else
                        removals.insert({row, column});
                } else if (!empty) {
                    additions.insert({row, column});
                }
            } else {
                const int firstRow = d->rowOf(row, -1, true);
                if (firstRow != -1)
                    marked.insert(firstRow);
            }
        }
    }
    if (!marked.isEmpty()) {
        const IndexRanges rows = IndexRanges::fromUnsortedIndexes(marked.values());
        const IndexRanges columnRanges = IndexRanges::fromUnsortedIndexes(columns);
        for (const IndexRange &rowRange : rows)
            for (const IndexRange &columnRange : columnRanges)
                emit dataChanged(index(rowRange.first, columnRange.first),
                                 index(rowRange.last, columnRange.last), roles);
    }
    for (const auto &pair : qAsConst(removals))
        d->removePair(pair.first, pair.second);
    for (const auto &pair : qAsConst(additions))
        d->addPair(pair.first, pair.second);
}

void ExtraRowProxyModel::sourceModelAboutToBeReset(const QAbstractItemModel *)
{
    beginResetModel();
    d->items.clear();
}

void ExtraRowProxyModel::sourceModelReset(const QAbstractItemModel *)
{
    if (!d->visibleColumns.isEmpty() && sourceModel()) {
        const QList<RowItem> built = d->build(0, storedSource()->rowCount() - 1);
        d->items = built;
    }
    endResetModel();
}
