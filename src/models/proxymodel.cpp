#include "models/proxymodel.h"

#include "models/emptyitemmodel.h"

#include <QMimeData>

ProxyModel::ProxyModel(QObject *parent)
    : AbstractProxyModel(parent)
    , m_source(EmptyItemModel::instance())
{
}

ProxyModel::~ProxyModel() = default;

QAbstractItemModel *ProxyModel::sourceModel() const
{
    return m_source == EmptyItemModel::instance() ? nullptr : m_source;
}

void ProxyModel::setSourceModel(QAbstractItemModel *model)
{
    if (model == m_source)
        return;
    {
        ModelReset<AbstractProxyModel> reset(this);
        if (m_source != EmptyItemModel::instance())
            disconnectSourceModel(m_source);
        if (model) {
            m_source = model;
            connectSourceModel(model);
        } else {
            m_source = EmptyItemModel::instance();
        }
    }
    emit sourceModelChanged();
}

int ProxyModel::mapToSourceRow(int row, const QModelIndex &parent) const
{
    if (row < 0 || row >= rowCount(parent) || row >= m_source->rowCount(mapToSource(parent)))
        return -1;
    return row;
}

int ProxyModel::mapToSourceColumn(int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= columnCount(parent)
        || column >= m_source->columnCount(mapToSource(parent)))
        return -1;
    return column;
}

QModelIndex ProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != m_source || sourceIndex.parent().isValid())
        return {};
    return createIndex(sourceIndex.row(), sourceIndex.column());
}

QModelIndex ProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    return m_source->index(proxyIndex.row(), proxyIndex.column());
}

std::optional<QModelIndex> ProxyModel::mapParentFromSource(const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return std::nullopt;
    return QModelIndex();
}

QModelIndex ProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex ProxyModel::parent(const QModelIndex &) const
{
    return {};
}

QModelIndex ProxyModel::sibling(int row, int column, const QModelIndex &index) const
{
    return index.isValid() ? this->index(row, column, index.parent()) : QModelIndex();
}

int ProxyModel::rowCount(const QModelIndex &parent) const
{
    // Flat: the proxy has no children below its rows.
    if (parent.isValid())
        return 0;
    return m_source->rowCount(mapToSource(parent));
}

int ProxyModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_source->columnCount(mapToSource(parent));
}

bool ProxyModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.isValid())
        return false;
    return m_source->hasChildren(mapToSource(parent));
}

bool ProxyModel::canFetchMore(const QModelIndex &parent) const
{
    return m_source->canFetchMore(mapToSource(parent));
}

void ProxyModel::fetchMore(const QModelIndex &parent)
{
    m_source->fetchMore(mapToSource(parent));
}

QVariant ProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int mapped = orientation == Qt::Horizontal ? mapToSourceColumn(section, QModelIndex())
                                                     : mapToSourceRow(section, QModelIndex());
    if (mapped == -1)
        return {};
    return m_source->headerData(mapped, orientation, role);
}

bool ProxyModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                               int role)
{
    const int mapped = orientation == Qt::Horizontal ? mapToSourceColumn(section, QModelIndex())
                                                     : mapToSourceRow(section, QModelIndex());
    if (mapped == -1)
        return false;
    return m_source->setHeaderData(mapped, orientation, value, role);
}

void ProxyModel::sort(int column, Qt::SortOrder order)
{
    const int mapped = mapToSourceColumn(column, QModelIndex());
    if (mapped == -1)
        return;
    m_source->sort(mapped, order);
}

QStringList ProxyModel::mimeTypes() const
{
    return m_source->mimeTypes();
}

Qt::DropActions ProxyModel::supportedDragActions() const
{
    return m_source->supportedDragActions();
}

Qt::DropActions ProxyModel::supportedDropActions() const
{
    return m_source->supportedDropActions();
}

QMimeData *ProxyModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    QModelIndexList mapped;
    mapped.reserve(indexes.size());
    for (const QModelIndex &index : indexes)
        mapped.append(mapToSource(index));
    return m_source->mimeData(mapped);
}

bool ProxyModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                 int column, const QModelIndex &parent) const
{
    int sourceRow = -1;
    int sourceColumn = -1;
    QModelIndex sourceParent;
    if (!mapDropCoordinatesToSource(row, column, parent, &sourceRow, &sourceColumn, &sourceParent,
                                    m_source))
        return false;
    return m_source->canDropMimeData(data, action, sourceRow, sourceColumn, sourceParent);
}

bool ProxyModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                              const QModelIndex &parent)
{
    int sourceRow = -1;
    int sourceColumn = -1;
    QModelIndex sourceParent;
    if (!mapDropCoordinatesToSource(row, column, parent, &sourceRow, &sourceColumn, &sourceParent,
                                    m_source))
        return false;
    return m_source->dropMimeData(data, action, sourceRow, sourceColumn, sourceParent);
}

void ProxyModel::sourceModelDestroyed(const QAbstractItemModel *)
{
    const bool wasBlocked = blockSignals(true);
    setSourceModel(nullptr);
    blockSignals(wasBlocked);
}
