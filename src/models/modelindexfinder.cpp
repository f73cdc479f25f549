#include "models/modelindexfinder.h"

#include "models/modelglobalindexfinderhandle.h"

#include <QAbstractItemModel>

ModelIndexFinder::~ModelIndexFinder() = default;

ModelCommonIndexFinder::ModelCommonIndexFinder(const QAbstractItemModel *model)
    : m_model(model)
{
}

QModelIndex ModelCommonIndexFinder::index(const QVariant &identifier, int column, int role) const
{
    return scan(m_model.data(), identifier, column, role);
}

QModelIndex ModelCommonIndexFinder::scan(const QAbstractItemModel *model,
                                         const QVariant &identifier, int column, int role)
{
    if (!model || column < 0)
        return {};
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex candidate = model->index(row, column);
        if (candidate.isValid() && candidate.data(role) == identifier)
            return candidate;
    }
    return {};
}

ModelGlobalIndexFinder::ModelGlobalIndexFinder(const QAbstractItemModel *model)
    : ModelCommonIndexFinder(model)
{
}

QModelIndex ModelGlobalIndexFinder::index(const QVariant &identifier, int column, int role) const
{
    const QAbstractItemModel *searched = model();
    if (!searched)
        return {};
    ModelGlobalIndexFinderHandle *registry = handle();
    if (ModelIndexFinder *registered = registry ? registry->getFinder(searched) : nullptr)
        return registered->index(identifier, column, role);
    return ModelCommonIndexFinder::index(identifier, column, role);
}

Q_GLOBAL_STATIC(ModelGlobalIndexFinderHandle, globalIndexFinderHandle)

ModelGlobalIndexFinderHandle *ModelGlobalIndexFinder::handle()
{
    return globalIndexFinderHandle();
}

ModelIndexProxyFinder::ModelIndexProxyFinder(ModelIndexFinder *source)
    : m_source(source)
{
}

ModelIndexProxyFinder::~ModelIndexProxyFinder()
{
    if (m_ownsSource)
        delete m_source;
}

void ModelIndexProxyFinder::setSourceFinder(ModelIndexFinder *source)
{
    if (source == m_source)
        return;
    ModelIndexFinder *old = m_source;
    m_source = source;
    if (old && m_ownsSource)
        delete old;
}

QModelIndex ModelIndexProxyFinder::index(const QVariant &identifier, int column, int role) const
{
    return m_source ? m_source->index(identifier, column, role) : QModelIndex();
}

QModelIndex ModelCachedBasicIndexFinder::index(const QVariant &identifier, int column,
                                               int role) const
{
    return persistentIndex(identifier, column, role);
}

QPersistentModelIndex ModelCachedBasicIndexFinder::persistentIndex(const QVariant &identifier,
                                                                   int column, int role) const
{
    return QPersistentModelIndex(ModelIndexProxyFinder::index(identifier, column, role));
}

QPersistentModelIndex ModelLastCachedIndexFinder::persistentIndex(const QVariant &identifier,
                                                                  int column, int role) const
{
    if (!identifier.isValid())
        return {};
    if (identifier == m_lastIdentifier && m_lastResult.isValid())
        return m_lastResult;
    m_lastIdentifier = identifier;
    m_lastResult = ModelCachedBasicIndexFinder::persistentIndex(identifier, column, role);
    return m_lastResult;
}
