#include "models/abstractproxymodel.h"

#include <QSize>

namespace {

bool isMapped(const QModelIndex &index)
{
    return index.row() >= 0 && index.column() >= 0 && index.model();
}

} // namespace

AbstractProxyModel::AbstractProxyModel(QObject *parent)
    : QAbstractItemModel(parent)
{
}

AbstractProxyModel::~AbstractProxyModel()
{
    // The connections have this proxy as context; they go with it.
    for (const auto &connections : qAsConst(m_sourceConnections)) {
        for (const auto &connection : connections)
            QObject::disconnect(connection);
    }
}

QVariant AbstractProxyModel::data(const QModelIndex &index, int role) const
{
    const QModelIndex source = mapToSource(index);
    return isMapped(source) ? source.model()->data(source, role) : QVariant();
}

bool AbstractProxyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QModelIndex source = mapToSource(index);
    if (!isMapped(source))
        return false;
    return const_cast<QAbstractItemModel *>(source.model())->setData(source, value, role);
}

Qt::ItemFlags AbstractProxyModel::flags(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    return isMapped(source) ? source.model()->flags(source) : Qt::ItemFlags();
}

QSize AbstractProxyModel::span(const QModelIndex &index) const
{
    const QModelIndex source = mapToSource(index);
    return isMapped(source) ? source.model()->span(source) : QSize();
}

bool AbstractProxyModel::mapDropCoordinatesToSource(int row, int column, const QModelIndex &parent,
                                                    int *sourceRow, int *sourceColumn,
                                                    QModelIndex *sourceParent,
                                                    const QAbstractItemModel *source) const
{
    int mappedRow = -1;
    int mappedColumn = -1;
    QModelIndex mappedParent;
    if (row == -1 && column == -1) {
        // A drop onto the parent itself.
        mappedParent = mapToSource(parent);
    } else if (row == rowCount(parent)) {
        // A drop after the last row.
        mappedParent = mapToSource(parent);
        mappedRow = source ? source->rowCount(mappedParent) : 0;
    } else {
        const QModelIndex mapped = mapToSource(index(row, column, parent));
        mappedRow = mapped.row();
        mappedColumn = mapped.column();
        mappedParent = mapped.model() ? mapped.parent() : QModelIndex();
    }
    if (sourceRow)
        *sourceRow = mappedRow;
    if (sourceColumn)
        *sourceColumn = mappedColumn;
    if (sourceParent)
        *sourceParent = mappedParent;
    return true;
}

std::optional<QModelIndex> AbstractProxyModel::mapParentFromSource(const QModelIndex &sourceParent) const
{
    if (!sourceParent.isValid())
        return QModelIndex();
    const QModelIndex mapped = mapFromSource(sourceParent);
    if (!mapped.isValid())
        return std::nullopt;
    return mapped;
}

void AbstractProxyModel::sourceDataChanged(const QModelIndex &topLeft,
                                           const QModelIndex &bottomRight,
                                           const QVector<int> &roles, const QAbstractItemModel *)
{
    if (!isMapped(topLeft) || !isMapped(bottomRight))
        return;
    const QModelIndex proxyTopLeft = mapFromSource(topLeft);
    const QModelIndex proxyBottomRight = mapFromSource(bottomRight);
    // A change the proxy does not show (below its top level) is not announced.
    if (!proxyTopLeft.isValid() || !proxyBottomRight.isValid())
        return;
    emit dataChanged(proxyTopLeft, proxyBottomRight, roles);
}

// The begin and end calls of one direction, rows or columns.
struct AbstractProxyModel::StructureCalls
{
    bool (QAbstractItemModel::*beginMove)(const QModelIndex &, int, int, const QModelIndex &, int);
    void (QAbstractItemModel::*endMove)();
    void (QAbstractItemModel::*beginInsert)(const QModelIndex &, int, int);
    void (QAbstractItemModel::*endInsert)();
    void (QAbstractItemModel::*beginRemove)(const QModelIndex &, int, int);
    void (QAbstractItemModel::*endRemove)();

    static const StructureCalls &rows()
    {
        static const StructureCalls calls{&AbstractProxyModel::beginMoveRows,   &AbstractProxyModel::endMoveRows,
                                          &AbstractProxyModel::beginInsertRows, &AbstractProxyModel::endInsertRows,
                                          &AbstractProxyModel::beginRemoveRows, &AbstractProxyModel::endRemoveRows};
        return calls;
    }
    static const StructureCalls &columns()
    {
        static const StructureCalls calls{
            &AbstractProxyModel::beginMoveColumns,   &AbstractProxyModel::endMoveColumns,
            &AbstractProxyModel::beginInsertColumns, &AbstractProxyModel::endInsertColumns,
            &AbstractProxyModel::beginRemoveColumns, &AbstractProxyModel::endRemoveColumns};
        return calls;
    }
};

void AbstractProxyModel::beginSourceMove(const StructureCalls &calls, const QModelIndex &sourceParent, int first,
                                         int last, const QModelIndex &destinationParent, int destination)
{
    const auto from = mapParentFromSource(sourceParent);
    const auto to = mapParentFromSource(destinationParent);
    if (from && to)
        (this->*calls.beginMove)(*from, first, last, *to, destination);
    else if (from)
        (this->*calls.beginRemove)(*from, first, last);
    else if (to)
        (this->*calls.beginInsert)(*to, destination, destination + last - first);
}

void AbstractProxyModel::endSourceMove(const StructureCalls &calls, const QModelIndex &sourceParent,
                                       const QModelIndex &destinationParent)
{
    const bool from = mapParentFromSource(sourceParent).has_value();
    const bool to = mapParentFromSource(destinationParent).has_value();
    if (from && to)
        (this->*calls.endMove)();
    else if (from)
        (this->*calls.endRemove)();
    else if (to)
        (this->*calls.endInsert)();
}

// Row and column changes below a level the proxy does not show are left out
// on both halves. A move across such a level is what the proxy sees of it: an
// insertion where the block arrives, a removal where it leaves.

void AbstractProxyModel::sourceRowsAboutToBeInserted(const QModelIndex &parent, int first,
                                                     int last, const QAbstractItemModel *)
{
    if (const auto shown = mapParentFromSource(parent))
        beginInsertRows(*shown, first, last);
}

void AbstractProxyModel::sourceRowsInserted(const QModelIndex &parent, int, int,
                                            const QAbstractItemModel *)
{
    if (mapParentFromSource(parent))
        endInsertRows();
}

void AbstractProxyModel::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first,
                                                    int last, const QAbstractItemModel *)
{
    if (const auto shown = mapParentFromSource(parent))
        beginRemoveRows(*shown, first, last);
}

void AbstractProxyModel::sourceRowsRemoved(const QModelIndex &parent, int, int,
                                           const QAbstractItemModel *)
{
    if (mapParentFromSource(parent))
        endRemoveRows();
}

void AbstractProxyModel::sourceRowsAboutToBeMoved(const QModelIndex &sourceParent, int first,
                                                  int last, const QModelIndex &destinationParent,
                                                  int destinationRow, const QAbstractItemModel *)
{
    beginSourceMove(StructureCalls::rows(), sourceParent, first, last, destinationParent, destinationRow);
}

void AbstractProxyModel::sourceRowsMoved(const QModelIndex &sourceParent, int, int,
                                         const QModelIndex &destinationParent, int,
                                         const QAbstractItemModel *)
{
    endSourceMove(StructureCalls::rows(), sourceParent, destinationParent);
}

void AbstractProxyModel::sourceColumnsAboutToBeInserted(const QModelIndex &parent, int first,
                                                        int last, const QAbstractItemModel *)
{
    if (const auto shown = mapParentFromSource(parent))
        beginInsertColumns(*shown, first, last);
}

void AbstractProxyModel::sourceColumnsInserted(const QModelIndex &parent, int, int,
                                               const QAbstractItemModel *)
{
    if (mapParentFromSource(parent))
        endInsertColumns();
}

void AbstractProxyModel::sourceColumnsAboutToBeRemoved(const QModelIndex &parent, int first,
                                                       int last, const QAbstractItemModel *)
{
    if (const auto shown = mapParentFromSource(parent))
        beginRemoveColumns(*shown, first, last);
}

void AbstractProxyModel::sourceColumnsRemoved(const QModelIndex &parent, int, int,
                                              const QAbstractItemModel *)
{
    if (mapParentFromSource(parent))
        endRemoveColumns();
}

void AbstractProxyModel::sourceColumnsAboutToBeMoved(const QModelIndex &sourceParent, int first,
                                                     int last,
                                                     const QModelIndex &destinationParent,
                                                     int destinationColumn,
                                                     const QAbstractItemModel *)
{
    beginSourceMove(StructureCalls::columns(), sourceParent, first, last, destinationParent, destinationColumn);
}

void AbstractProxyModel::sourceColumnsMoved(const QModelIndex &sourceParent, int, int,
                                            const QModelIndex &destinationParent, int,
                                            const QAbstractItemModel *)
{
    endSourceMove(StructureCalls::columns(), sourceParent, destinationParent);
}

void AbstractProxyModel::sourceLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &parents,
                                                      QAbstractItemModel::LayoutChangeHint hint,
                                                      const QAbstractItemModel *source)
{
    QList<QPersistentModelIndex> mapped;
    mapped.reserve(parents.size());
    for (const QPersistentModelIndex &parent : parents)
        mapped.append(QPersistentModelIndex(mapFromSource(parent)));
    beginLayoutChange(mapped, hint, source);
}

void AbstractProxyModel::sourceLayoutChanged(const QList<QPersistentModelIndex> &,
                                             QAbstractItemModel::LayoutChangeHint,
                                             const QAbstractItemModel *)
{
    endLayoutChange();
}

void AbstractProxyModel::sourceModelAboutToBeReset(const QAbstractItemModel *)
{
    beginResetModel();
}

void AbstractProxyModel::sourceModelReset(const QAbstractItemModel *)
{
    endResetModel();
}

void AbstractProxyModel::connectSourceModel(const QAbstractItemModel *source)
{
    if (!source)
        return;
    disconnectSourceModel(source);
    using M = QAbstractItemModel;
    QList<QMetaObject::Connection> c;
    c << connect(source, &QObject::destroyed, this,
                 [this, source] { sourceModelDestroyed(source); });
    c << connect(source, &M::dataChanged, this,
                 [this, source](const QModelIndex &tl, const QModelIndex &br,
                                const QVector<int> &roles) {
                     sourceDataChanged(tl, br, roles, source);
                 });
    c << connect(source, &M::rowsAboutToBeInserted, this,
                 [this, source](const QModelIndex &p, int f, int l) {
                     sourceRowsAboutToBeInserted(p, f, l, source);
                 });
    c << connect(source, &M::rowsInserted, this, [this, source](const QModelIndex &p, int f, int l) {
        sourceRowsInserted(p, f, l, source);
    });
    c << connect(source, &M::rowsAboutToBeRemoved, this,
                 [this, source](const QModelIndex &p, int f, int l) {
                     sourceRowsAboutToBeRemoved(p, f, l, source);
                 });
    c << connect(source, &M::rowsRemoved, this, [this, source](const QModelIndex &p, int f, int l) {
        sourceRowsRemoved(p, f, l, source);
    });
    c << connect(source, &M::rowsAboutToBeMoved, this,
                 [this, source](const QModelIndex &sp, int f, int l, const QModelIndex &dp, int d) {
                     sourceRowsAboutToBeMoved(sp, f, l, dp, d, source);
                 });
    c << connect(source, &M::rowsMoved, this,
                 [this, source](const QModelIndex &sp, int f, int l, const QModelIndex &dp, int d) {
                     sourceRowsMoved(sp, f, l, dp, d, source);
                 });
    c << connect(source, &M::columnsAboutToBeInserted, this,
                 [this, source](const QModelIndex &p, int f, int l) {
                     sourceColumnsAboutToBeInserted(p, f, l, source);
                 });
    c << connect(source, &M::columnsInserted, this,
                 [this, source](const QModelIndex &p, int f, int l) {
                     sourceColumnsInserted(p, f, l, source);
                 });
    c << connect(source, &M::columnsAboutToBeRemoved, this,
                 [this, source](const QModelIndex &p, int f, int l) {
                     sourceColumnsAboutToBeRemoved(p, f, l, source);
                 });
    c << connect(source, &M::columnsRemoved, this,
                 [this, source](const QModelIndex &p, int f, int l) {
                     sourceColumnsRemoved(p, f, l, source);
                 });
    c << connect(source, &M::columnsAboutToBeMoved, this,
                 [this, source](const QModelIndex &sp, int f, int l, const QModelIndex &dp, int d) {
                     sourceColumnsAboutToBeMoved(sp, f, l, dp, d, source);
                 });
    c << connect(source, &M::columnsMoved, this,
                 [this, source](const QModelIndex &sp, int f, int l, const QModelIndex &dp, int d) {
                     sourceColumnsMoved(sp, f, l, dp, d, source);
                 });
    c << connect(source, &M::layoutAboutToBeChanged, this,
                 [this, source](const QList<QPersistentModelIndex> &parents, M::LayoutChangeHint h) {
                     sourceLayoutAboutToBeChanged(parents, h, source);
                 });
    c << connect(source, &M::layoutChanged, this,
                 [this, source](const QList<QPersistentModelIndex> &parents, M::LayoutChangeHint h) {
                     sourceLayoutChanged(parents, h, source);
                 });
    c << connect(source, &M::modelAboutToBeReset, this,
                 [this, source] { sourceModelAboutToBeReset(source); });
    c << connect(source, &M::modelReset, this, [this, source] { sourceModelReset(source); });
    m_sourceConnections.insert(source, c);
}

void AbstractProxyModel::disconnectSourceModel(const QAbstractItemModel *source)
{
    const auto connections = m_sourceConnections.take(source);
    for (const auto &connection : connections)
        QObject::disconnect(connection);
}

AbstractProxyModel::LayoutChangeIndex
AbstractProxyModel::LayoutChangeIndex::fromIndex(const QModelIndex &index,
                                                 const AbstractProxyModel *proxy,
                                                 const QAbstractItemModel *source)
{
    LayoutChangeIndex entry;
    entry.index = index;
    const QModelIndex mapped = proxy->mapToSource(index);
    if (isMapped(mapped)) {
        entry.kind = Mapped;
        entry.anchor = mapped;
        return entry;
    }
    const QModelIndex sourceParent = proxy->mapToSource(index.parent());
    const int sourceColumns = source ? source->columnCount(sourceParent) : 0;
    const int sourceRows = source ? source->rowCount(sourceParent) : 0;
    if (index.column() >= sourceColumns) {
        entry.kind = BeyondColumns;
        if (source && sourceColumns > 0)
            entry.anchor = proxy->mapToSource(
                proxy->index(index.row(), sourceColumns - 1, index.parent()));
    } else if (index.row() < sourceRows) {
        entry.kind = Mapped;
        entry.anchor = mapped;
    } else {
        entry.kind = BeyondRows;
        if (sourceRows > 0)
            entry.anchor = proxy->mapToSource(
                proxy->index(sourceRows - 1, index.column(), index.parent()));
    }
    return entry;
}

QModelIndex AbstractProxyModel::LayoutChangeIndex::actualIndex(const AbstractProxyModel *proxy) const
{
    const QModelIndex result = proxy->mapFromSource(anchor);
    if (!result.isValid() || kind == Mapped)
        return result;
    if (kind == BeyondRows && result.row() != index.row())
        return proxy->index(index.row(), result.column(), result.parent());
    if (kind == BeyondColumns && result.column() != index.column())
        return proxy->index(result.row(), index.column(), result.parent());
    return result;
}

void AbstractProxyModel::beginLayoutChange(const QList<QPersistentModelIndex> &parents,
                                           QAbstractItemModel::LayoutChangeHint hint,
                                           const QAbstractItemModel *source)
{
    emit layoutAboutToBeChanged(parents, hint);
    LayoutChange change;
    change.parents = parents;
    change.hint = hint;
    const QModelIndexList persistent = persistentIndexList();
    change.indexes.reserve(persistent.size());
    for (const QModelIndex &index : persistent)
        change.indexes.append(LayoutChangeIndex::fromIndex(index, this, source));
    m_layoutChanges.prepend(change);
}

void AbstractProxyModel::endLayoutChange()
{
    if (m_layoutChanges.isEmpty())
        return;
    const LayoutChange change = m_layoutChanges.takeFirst();
    for (const LayoutChangeIndex &entry : change.indexes)
        changePersistentIndex(entry.index, entry.actualIndex(this));
    emit layoutChanged(change.parents, change.hint);
}
