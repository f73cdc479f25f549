#pragma once

#include "models/modelindexfinder.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QObject>
#include <QPointer>

// Caches the rows found for identifiers of type T. Failed look-ups are not
// stored; rows that disappear are dropped when rows are removed, and the
// whole cache is emptied by a reset. Column and role are not part of the key:
// one finder serves one column and one role.
template<typename T>
class ModelCachedIndexFinder : public QObject, public ModelCachedBasicIndexFinder
{
public:
    ModelCachedIndexFinder(QAbstractItemModel *model, QObject *parent = nullptr)
        : QObject(parent)
        , m_model(model)
    {
        if (!model)
            return;
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, this,
                         [this] { dropInvalidEntries(); });
        QObject::connect(model, &QAbstractItemModel::modelReset, this,
                         [this] { m_cache.clear(); });
    }

    QAbstractItemModel *model() const { return m_model.data(); }
    int cachedCount() const { return m_cache.size(); }

    QPersistentModelIndex persistentIndex(const QVariant &identifier, int column,
                                          int role) const override
    {
        if (!identifier.isValid() || !identifier.canConvert<T>())
            return {};
        const T key = identifier.value<T>();
        const auto it = m_cache.constFind(key);
        if (it != m_cache.constEnd())
            return *it;
        const QPersistentModelIndex found =
            ModelCachedBasicIndexFinder::persistentIndex(identifier, column, role);
        if (found.isValid())
            m_cache.insert(key, found);
        return found;
    }

private:
    void dropInvalidEntries()
    {
        for (auto it = m_cache.begin(); it != m_cache.end();) {
            if (it->isValid())
                ++it;
            else
                it = m_cache.erase(it);
        }
    }

    QPointer<QAbstractItemModel> m_model; // Not owned.
    mutable QHash<T, QPersistentModelIndex> m_cache;
};

// A cached finder over the registry's answer for the model (a hash look-up
// for keyed models, a scan for others).
template<typename T>
class ModelGlobalCachedIndexFinder : public ModelCachedIndexFinder<T>
{
public:
    ModelGlobalCachedIndexFinder(QAbstractItemModel *model, QObject *parent = nullptr)
        : ModelCachedIndexFinder<T>(model, parent)
    {
        this->setOwnsSourceFinder(true);
        this->setSourceFinder(new ModelGlobalIndexFinder(model));
    }
};
