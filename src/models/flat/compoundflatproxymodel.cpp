#include "models/flat/compoundflatproxymodel.h"

#include <QMimeData>

#include <algorithm>

// Chain links

void ModelChainCachedSizeInfo::setPrevious(const ModelChainSizeInfo *previous)
{
    m_previous = previous;
    invalidateRowIndex();
}

int ModelChainCachedSizeInfo::rowIndex() const
{
    if (m_cachedRowIndex < 0)
        m_cachedRowIndex = getRowIndex();
    return m_cachedRowIndex;
}

int ModelChainCachedSizeInfo::getRowIndex() const
{
    return m_previous ? m_previous->rowIndex() + m_previous->rowCount() : 0;
}

void ModelChainCachedSizeInfo::invalidateRowCount() const
{
    ModelCachedSizeCoreInfo<ModelChainSizeInfo>::invalidateRowCount();
    if (m_next)
        m_next->invalidateRowIndex();
}

void ModelChainCachedSizeInfo::invalidateRowIndex() const
{
    m_cachedRowIndex = -1;
    if (m_next)
        m_next->invalidateRowIndex();
}

void ModelChainCachedSizeInfo::invalidate() const
{
    invalidateRowCount();
    invalidateColumnCount();
    invalidateRowIndex();
}

// Compound proxy

CompoundFlatProxyModelBase::CompoundFlatProxyModelBase(QObject *parent)
    : AbstractProxyModel(parent)
{
}

CompoundFlatProxyModelBase::~CompoundFlatProxyModelBase() = default;

ModelChainCachedSizeInfo *CompoundFlatProxyModelBase::info(const QAbstractItemModel *model) const
{
    return m_byModel.value(model, nullptr);
}

QAbstractItemModel *CompoundFlatProxyModelBase::sourceModelAt(size_t i) const
{
    return i < m_sources.size() ? const_cast<QAbstractItemModel *>(m_sources[i]->model()) : nullptr;
}

QList<QAbstractItemModel *> CompoundFlatProxyModelBase::sourceModels() const
{
    QList<QAbstractItemModel *> models;
    for (const auto &link : m_sources)
        models.append(const_cast<QAbstractItemModel *>(link->model()));
    return models;
}

int CompoundFlatProxyModelBase::getColumnCount() const
{
    switch (m_policy) {
    case ColumnCountPolicy::DefaultColumnCount:
        return m_defaultColumnCount;
    case ColumnCountPolicy::FirstColumnCount:
        return m_sources.empty() ? 0 : m_sources.front()->columnCount();
    case ColumnCountPolicy::MaxColumnCount:
    case ColumnCountPolicy::MinColumnCount: {
        if (m_sources.empty())
            return 0;
        int count = m_sources.front()->columnCount();
        for (const auto &link : m_sources)
            count = m_policy == ColumnCountPolicy::MaxColumnCount ? std::max(count, link->columnCount())
                                                                   : std::min(count, link->columnCount());
        return count;
    }
    }
    return 0;
}

void CompoundFlatProxyModelBase::setColumnCountPolicy(ColumnCountPolicy policy)
{
    if (policy == m_policy)
        return;
    m_policy = policy;
    setColumnCount(getColumnCount());
}

void CompoundFlatProxyModelBase::setDefaultColumnCount(int count)
{
    count = std::max(count, 0);
    if (count == m_defaultColumnCount)
        return;
    m_defaultColumnCount = count;
    if (m_policy == ColumnCountPolicy::DefaultColumnCount)
        setColumnCount(getColumnCount());
}

void CompoundFlatProxyModelBase::setColumnCount(int count)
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

void CompoundFlatProxyModelBase::addSourceModel(QAbstractItemModel *model)
{
    if (!model || m_byModel.contains(model))
        return;
    auto link = std::make_unique<ModelChainCachedSizeInfo>(model, QModelIndex());
    ModelChainCachedSizeInfo *added = link.get();
    if (!m_sources.empty()) {
        const int count = added->rowCount();
        const int at = rowCount();
        if (count > 0)
            beginInsertRows(QModelIndex(), at, at + count - 1);
        ModelChainCachedSizeInfo *last = m_sources.back().get();
        added->setPrevious(last);
        last->setNext(added);
        m_sources.push_back(std::move(link));
        m_byModel.insert(model, added);
        if (count > 0)
            endInsertRows();
        setColumnCount(getColumnCount());
    } else {
        beginResetModel();
        m_sources.push_back(std::move(link));
        m_byModel.insert(model, added);
        m_columnCount = getColumnCount();
        endResetModel();
    }
    connectSourceModel(model);
}

void CompoundFlatProxyModelBase::removeLink(ModelChainCachedSizeInfo *link)
{
    const auto it = std::find_if(m_sources.begin(), m_sources.end(),
                                 [link](const auto &entry) { return entry.get() == link; });
    const ModelChainSizeInfo *previous = link->previous();
    ModelChainCachedSizeInfo *next = link->next();
    if (it != m_sources.begin()) {
        auto *before = (it - 1)->get();
        before->setNext(next);
    }
    if (next)
        next->setPrevious(previous);
    m_byModel.remove(link->model());
    m_sources.erase(it);
}

void CompoundFlatProxyModelBase::removeSourceModel(QAbstractItemModel *model)
{
    ModelChainCachedSizeInfo *link = info(model);
    if (!link)
        return;
    disconnectSourceModel(model);
    if (m_sources.size() > 1) {
        const int count = link->rowCount();
        const int at = link->rowIndex();
        if (count > 0)
            beginRemoveRows(QModelIndex(), at, at + count - 1);
        removeLink(link);
        if (count > 0)
            endRemoveRows();
        setColumnCount(getColumnCount());
    } else {
        beginResetModel();
        removeLink(link);
        m_columnCount = getColumnCount();
        endResetModel();
    }
}

void CompoundFlatProxyModelBase::sourceModelDestroyed(const QAbstractItemModel *source)
{
    ModelChainCachedSizeInfo *link = info(source);
    if (!link)
        return;
    // The dying model cannot be asked anything: its rows leave in a reset,
    // so that no view keeps rows of a model that is gone.
    link->forgetModel();
    m_byModel.remove(source);
    disconnectSourceModel(source);
    beginResetModel();
    const auto it = std::find_if(m_sources.begin(), m_sources.end(),
                                 [link](const auto &entry) { return entry.get() == link; });
    if (it != m_sources.begin())
        (it - 1)->get()->setNext(link->next());
    if (link->next())
        link->next()->setPrevious(link->previous());
    m_sources.erase(it);
    m_columnCount = getColumnCount();
    endResetModel();
}

int CompoundFlatProxyModelBase::rowCount(const QModelIndex &) const
{
    if (m_sources.empty())
        return 0;
    const ModelChainCachedSizeInfo *last = m_sources.back().get();
    return last->rowIndex() + last->rowCount();
}

int CompoundFlatProxyModelBase::columnCount(const QModelIndex &) const
{
    return m_columnCount;
}

QModelIndex CompoundFlatProxyModelBase::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const ModelChainCachedSizeInfo *link = info(sourceIndex.model());
    if (!link || sourceIndex.row() >= link->rowCount() || sourceIndex.column() >= link->columnCount())
        return {};
    return index(link->rowIndex() + sourceIndex.row(), sourceIndex.column());
}

ModelChainCachedSizeInfo *CompoundFlatProxyModelBase::sourceAtRow(int *row) const
{
    if (m_sources.empty())
        return nullptr;
    for (const auto &link : m_sources) {
        if (*row < link->rowCount())
            return link.get();
        if (link.get() == m_sources.back().get())
            break;
        *row -= link->rowCount();
    }
    return m_sources.back().get();
}

QModelIndex CompoundFlatProxyModelBase::mapToSource(const QModelIndex &proxyIndex) const
{
    if (proxyIndex.row() < 0 || proxyIndex.column() < 0 || proxyIndex.model() != this
        || proxyIndex.column() >= m_columnCount)
        return {};
    int row = proxyIndex.row();
    const ModelChainCachedSizeInfo *link = sourceAtRow(&row);
    if (!link || !link->model())
        return {};
    return link->model()->index(row, proxyIndex.column());
}

QStringList CompoundFlatProxyModelBase::mimeTypes() const
{
    QStringList types;
    for (const auto &link : m_sources)
        types += link->model()->mimeTypes();
    return types;
}

Qt::DropActions CompoundFlatProxyModelBase::supportedDragActions() const
{
    Qt::DropActions actions;
    for (const auto &link : m_sources)
        actions |= link->model()->supportedDragActions();
    return actions;
}

Qt::DropActions CompoundFlatProxyModelBase::supportedDropActions() const
{
    Qt::DropActions actions;
    for (const auto &link : m_sources)
        actions |= link->model()->supportedDropActions();
    return actions;
}

QMimeData *CompoundFlatProxyModelBase::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty() || m_sources.empty())
        return nullptr;
    QList<const QAbstractItemModel *> order;
    QHash<const QAbstractItemModel *, QModelIndexList> grouped;
    for (const QModelIndex &index : indexes) {
        const QModelIndex source = mapToSource(index);
        if (!source.isValid())
            continue;
        if (!grouped.contains(source.model()))
            order.append(source.model());
        grouped[source.model()].append(source);
    }
    for (const QAbstractItemModel *model : qAsConst(order))
        if (QMimeData *data = model->mimeData(grouped.value(model)))
            return data;
    return nullptr;
}

bool CompoundFlatProxyModelBase::dropTarget(int row, int column, const QModelIndex &parent,
                                            DropTarget *target) const
{
    if (m_sources.empty())
        return false;
    int inside = row;
    const ModelChainCachedSizeInfo *link = row < 0 ? m_sources.back().get() : sourceAtRow(&inside);
    if (!link->model())
        return false;
    target->model = const_cast<QAbstractItemModel *>(link->model());
    return mapDropCoordinatesToSource(row, column, parent, &target->row, &target->column,
                                      &target->parent, link->model());
}

bool CompoundFlatProxyModelBase::canDropMimeData(const QMimeData *data, Qt::DropAction action,
                                                 int row, int column, const QModelIndex &parent) const
{
    DropTarget target;
    return dropTarget(row, column, parent, &target)
        && target.model->canDropMimeData(data, action, target.row, target.column, target.parent);
}

bool CompoundFlatProxyModelBase::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                              int column, const QModelIndex &parent)
{
    DropTarget target;
    return dropTarget(row, column, parent, &target)
        && target.model->dropMimeData(data, action, target.row, target.column, target.parent);
}

int CompoundFlatProxyModelBase::rowOffset(const QAbstractItemModel *source) const
{
    const ModelChainCachedSizeInfo *link = info(source);
    return link ? link->rowIndex() : 0;
}

void CompoundFlatProxyModelBase::sourceRowsAboutToBeInserted(const QModelIndex &parent, int first,
                                                             int last, const QAbstractItemModel *source)
{
    const int offset = rowOffset(source);
    AbstractProxyModel::sourceRowsAboutToBeInserted(parent, first + offset, last + offset, source);
}

void CompoundFlatProxyModelBase::sourceRowsInserted(const QModelIndex &parent, int first, int last,
                                                    const QAbstractItemModel *source)
{
    if (ModelChainCachedSizeInfo *link = info(source))
        link->invalidateRowCount();
    AbstractProxyModel::sourceRowsInserted(parent, first, last, source);
}

void CompoundFlatProxyModelBase::sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first,
                                                            int last, const QAbstractItemModel *source)
{
    const int offset = rowOffset(source);
    AbstractProxyModel::sourceRowsAboutToBeRemoved(parent, first + offset, last + offset, source);
}

void CompoundFlatProxyModelBase::sourceRowsRemoved(const QModelIndex &parent, int first, int last,
                                                   const QAbstractItemModel *source)
{
    if (ModelChainCachedSizeInfo *link = info(source))
        link->invalidateRowCount();
    AbstractProxyModel::sourceRowsRemoved(parent, first, last, source);
}

void CompoundFlatProxyModelBase::sourceRowsAboutToBeMoved(const QModelIndex &sourceParent, int first,
                                                          int last, const QModelIndex &destinationParent,
                                                          int destination, const QAbstractItemModel *source)
{
    const int offset = rowOffset(source);
    AbstractProxyModel::sourceRowsAboutToBeMoved(sourceParent, first + offset, last + offset,
                                                 destinationParent, destination + offset, source);
}

void CompoundFlatProxyModelBase::sourceColumnsAboutToBeInserted(const QModelIndex &, int, int,
                                                                const QAbstractItemModel *)
{
}

void CompoundFlatProxyModelBase::sourceColumnsInserted(const QModelIndex &, int, int,
                                                       const QAbstractItemModel *source)
{
    if (ModelChainCachedSizeInfo *link = info(source))
        link->invalidateColumnCount();
    setColumnCount(getColumnCount());
}

void CompoundFlatProxyModelBase::sourceColumnsAboutToBeRemoved(const QModelIndex &, int, int,
                                                               const QAbstractItemModel *)
{
}

void CompoundFlatProxyModelBase::sourceColumnsRemoved(const QModelIndex &, int, int,
                                                      const QAbstractItemModel *source)
{
    if (ModelChainCachedSizeInfo *link = info(source))
        link->invalidateColumnCount();
    setColumnCount(getColumnCount());
}

void CompoundFlatProxyModelBase::sourceModelReset(const QAbstractItemModel *source)
{
    if (ModelChainCachedSizeInfo *link = info(source))
        link->invalidate();
    m_columnCount = getColumnCount();
    endResetModel();
}

CompoundFlatProxyModel::CompoundFlatProxyModel(QObject *parent)
    : CoreFlatProxyModel<CompoundFlatProxyModelBase>(parent)
{
}

CompoundFlatProxyModel::~CompoundFlatProxyModel() = default;
