#pragma once

#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>

class QAbstractItemModel;
class ModelGlobalIndexFinderHandle;

// Answers which model index holds an identifier. Finders never own the
// models they search.
class ModelIndexFinder
{
public:
    virtual ~ModelIndexFinder();
    // The index of the first row whose identifier matches; invalid when none.
    virtual QModelIndex index(const QVariant &identifier, int column, int role) const = 0;
};

// Scans a model row by row and compares the data of one column and role with
// the identifier.
class ModelCommonIndexFinder : public ModelIndexFinder
{
public:
    explicit ModelCommonIndexFinder(const QAbstractItemModel *model);

    const QAbstractItemModel *model() const { return m_model.data(); }
    QModelIndex index(const QVariant &identifier, int column, int role) const override;

    // The scan itself, usable without a finder object.
    static QModelIndex scan(const QAbstractItemModel *model, const QVariant &identifier,
                            int column, int role);

private:
    QPointer<const QAbstractItemModel> m_model; // Not owned.
};

// Asks the finder registered for the model (a hash look-up for keyed models)
// and scans the model when none is registered.
class ModelGlobalIndexFinder : public ModelCommonIndexFinder
{
public:
    explicit ModelGlobalIndexFinder(const QAbstractItemModel *model);

    QModelIndex index(const QVariant &identifier, int column, int role) const override;

    // The one registry of the process, created on first use; null only
    // while static objects are destroyed at program exit.
    static ModelGlobalIndexFinderHandle *handle();
};

// Forwards every question to a source finder, which it owns by default.
class ModelIndexProxyFinder : public ModelIndexFinder
{
public:
    explicit ModelIndexProxyFinder(ModelIndexFinder *source = nullptr);
    ~ModelIndexProxyFinder() override;

    ModelIndexFinder *sourceFinder() const { return m_source; }
    void setSourceFinder(ModelIndexFinder *source);
    bool ownsSourceFinder() const { return m_ownsSource; }
    void setOwnsSourceFinder(bool owns) { m_ownsSource = owns; }

    QModelIndex index(const QVariant &identifier, int column, int role) const override;

private:
    ModelIndexFinder *m_source = nullptr;
    bool m_ownsSource = true;
};

// A forwarding finder that hands out persistent indexes; subclasses cache in
// persistentIndex(), which index() goes through.
class ModelCachedBasicIndexFinder : public ModelIndexProxyFinder
{
public:
    using ModelIndexProxyFinder::ModelIndexProxyFinder;

    QModelIndex index(const QVariant &identifier, int column, int role) const override;
    virtual QPersistentModelIndex persistentIndex(const QVariant &identifier, int column,
                                                  int role) const;
};

// Remembers the last identifier and its row. Serves one column and one role.
class ModelLastCachedIndexFinder : public ModelCachedBasicIndexFinder
{
public:
    using ModelCachedBasicIndexFinder::ModelCachedBasicIndexFinder;

    QPersistentModelIndex persistentIndex(const QVariant &identifier, int column,
                                          int role) const override;

private:
    mutable QVariant m_lastIdentifier;
    mutable QPersistentModelIndex m_lastResult;
};
