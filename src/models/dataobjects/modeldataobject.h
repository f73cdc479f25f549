#pragma once

#include "core/indexranges.h"
#include "models/itemmodelindexfinder.h"
#include "models/modelindexfinder.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>

// Answers the data of a row named by its key, for models the caller does
// not index by row, and reports which columns of which key changed. GUI
// thread.
class ModelDataObject : public QObject
{
    Q_OBJECT

public:
    explicit ModelDataObject(QObject *parent = nullptr);
    ~ModelDataObject() override;

    virtual QVariant data(const QVariant &key, int column, int role) const = 0;
    virtual Qt::ItemFlags flags(const QVariant &key, int column) const = 0;
    // Emits dataChanged for a valid key and at least one range.
    virtual void changeData(const QVariant &key, const IndexRanges &columnRanges);

signals:
    void dataChanged(const QVariant &key, const IndexRanges &columnRanges, QPrivateSignal);
};

// Reads one model through an index finder; the key is in keyColumn.
class ModelCommonDataObject : public ModelDataObject
{
    Q_OBJECT

public:
    ModelCommonDataObject(QAbstractItemModel *model, int keyColumn, QObject *parent = nullptr);
    // Takes ownership of the finder.
    ModelCommonDataObject(ModelIndexFinder *finder, QAbstractItemModel *model, int keyColumn,
                          QObject *parent = nullptr);
    ~ModelCommonDataObject() override;

    QAbstractItemModel *model() const { return m_model; }
    int keyColumn() const { return m_keyColumn; }

    QVariant data(const QVariant &key, int column, int role) const override;
    Qt::ItemFlags flags(const QVariant &key, int column) const override;
    virtual QModelIndex index(const QVariant &key) const;
    virtual QVariant indexKey(const QModelIndex &index) const;

private:
    QModelIndex cell(const QVariant &key, int column) const;

    int m_keyColumn;
    QAbstractItemModel *m_model; // Not owned; must outlive this object.
    std::unique_ptr<ModelIndexFinder> m_finder;
};

// A data object over a keyed model of the given class, keyed in column 0.
template<typename Model, typename Key>
class ItemModelDataObject : public ModelCommonDataObject
{
public:
    explicit ItemModelDataObject(Model *model, QObject *parent = nullptr)
        : ModelCommonDataObject(new ItemModelIndexFinder<Model, Key>(model), model, 0, parent)
    {
    }
};

// Picks a data object per key.
class ModelDataObjectPool
{
public:
    virtual ~ModelDataObjectPool();
    virtual ModelDataObject *objectAt(const QVariant &key) const = 0;
    virtual QList<ModelDataObject *> objects() const = 0;
};

class ModelDataObjectProxyPool : public ModelDataObjectPool
{
public:
    explicit ModelDataObjectProxyPool(ModelDataObjectPool *source = nullptr, bool ownsSource = true);
    ~ModelDataObjectProxyPool() override;

    ModelDataObject *objectAt(const QVariant &key) const override;
    QList<ModelDataObject *> objects() const override;
    ModelDataObjectPool *sourcePool() const { return m_source; }
    virtual void setSourcePool(ModelDataObjectPool *pool);

private:
    ModelDataObjectPool *m_source;
    bool m_ownsSource;
};

// Objects by a value taken from the key (not owned).
template<typename T>
class ModelCommonDataObjectPool : public ModelDataObjectPool
{
public:
    void insert(const T &value, ModelDataObject *object) { m_objects.insert(value, object); }

    ModelDataObject *objectAt(const QVariant &key) const override
    {
        const std::optional<T> value = extractKey(key);
        return value ? m_objects.value(*value, nullptr) : nullptr;
    }
    QList<ModelDataObject *> objects() const override { return m_objects.values(); }

    virtual std::optional<T> extractKey(const QVariant &key) const
    {
        if (!key.isValid() || !key.canConvert<T>())
            return std::nullopt;
        return key.value<T>();
    }

private:
    QHash<T, ModelDataObject *> m_objects;
};

// Objects by one member of the key (a party key by its party type).
template<typename Key, typename T, T Key::*Member>
class ModelCommonDataObjectPoolV2 : public ModelCommonDataObjectPool<T>
{
public:
    std::optional<T> extractKey(const QVariant &key) const override
    {
        if (!key.isValid() || !key.canConvert<Key>())
            return std::nullopt;
        return key.value<Key>().*Member;
    }
};

// Answers each key from the object its pool picks. Owns the pool, not the
// pool's objects; follows the objects the pool lists when it is made.
class ModelCompoundDataObject : public ModelDataObject, public ModelDataObjectProxyPool
{
    Q_OBJECT

public:
    explicit ModelCompoundDataObject(ModelDataObjectPool *pool, QObject *parent = nullptr);
    ~ModelCompoundDataObject() override;

    QVariant data(const QVariant &key, int column, int role) const override;
    Qt::ItemFlags flags(const QVariant &key, int column) const override;
};

// Forwards to a source object, which it drops when it is destroyed.
class ModelDataProxyObject : public ModelDataObject
{
    Q_OBJECT

public:
    explicit ModelDataProxyObject(QObject *parent = nullptr);
    ~ModelDataProxyObject() override;

    ModelDataObject *sourceObject() const { return m_source; }
    virtual void setSourceObject(ModelDataObject *object);

    QVariant data(const QVariant &key, int column, int role) const override;
    Qt::ItemFlags flags(const QVariant &key, int column) const override;

private:
    ModelDataObject *m_source = nullptr; // Not owned.
    QList<QMetaObject::Connection> m_connections;
};

// Renames columns on the way to and from the source object.
class ModelMappedBasicDataObject : public ModelDataProxyObject
{
    Q_OBJECT

public:
    using ModelDataProxyObject::ModelDataProxyObject;

    QVariant data(const QVariant &key, int column, int role) const override;
    Qt::ItemFlags flags(const QVariant &key, int column) const override;
    // Receives source columns; emits the mapped ones.
    void changeData(const QVariant &key, const IndexRanges &sourceRanges) override;

    virtual int mapToColumn(int column) const = 0;
    virtual int mapFromColumn(int sourceColumn) const = 0;
};

class ModelMappedDataObject : public ModelMappedBasicDataObject
{
    Q_OBJECT

public:
    explicit ModelMappedDataObject(const QHash<int, int> &mapping, QObject *parent = nullptr);
    ModelMappedDataObject(const QHash<int, int> &mapping, ModelDataObject *source,
                          QObject *parent = nullptr);

    int mapToColumn(int column) const override;
    int mapFromColumn(int sourceColumn) const override;

private:
    QHash<int, int> m_mapping; // own column to source column
};
