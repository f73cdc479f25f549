#include "models/modelglobalindexfinderhandle.h"

#include "models/modelindexfinder.h"

#include <QAbstractItemModel>

ModelGlobalIndexFinderHandle::ModelGlobalIndexFinderHandle() = default;

ModelGlobalIndexFinderHandle::~ModelGlobalIndexFinderHandle()
{
    for (Entry &entry : m_entries) {
        QObject::disconnect(entry.destroyedConnection);
        delete entry.finder;
    }
    m_entries.clear();
}

void ModelGlobalIndexFinderHandle::registerFinder(const QAbstractItemModel *model,
                                                  ModelIndexFinder *finder)
{
    if (!model || !finder)
        return;
    auto it = m_entries.find(model);
    if (it == m_entries.end()) {
        Entry entry;
        // The model is only a key here: by the time destroyed() arrives its
        // item-model part is gone.
        entry.destroyedConnection = connect(model, &QObject::destroyed, this,
                                            [this, model] { removeEntry(model); });
        it = m_entries.insert(model, entry);
    }
    ModelIndexFinder *previous = it->finder;
    it->finder = finder;
    if (previous != finder)
        delete previous;
}

void ModelGlobalIndexFinderHandle::unregisterFinder(const QAbstractItemModel *model)
{
    if (model)
        removeEntry(model);
}

ModelIndexFinder *ModelGlobalIndexFinderHandle::getFinder(const QAbstractItemModel *model) const
{
    // Asked once per look-up: no copy of the entry (and its connection).
    const auto it = m_entries.constFind(model);
    return it == m_entries.cend() ? nullptr : it->finder;
}

void ModelGlobalIndexFinderHandle::removeEntry(const QAbstractItemModel *model)
{
    auto it = m_entries.find(model);
    if (it == m_entries.end())
        return;
    const Entry entry = *it;
    m_entries.erase(it);
    QObject::disconnect(entry.destroyedConnection);
    delete entry.finder;
}
