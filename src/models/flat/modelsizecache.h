#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QObject>

#include <memory>

class QAbstractItemModel;

// The sizes of the children of one parent of a model.
class ModelSizeInfo
{
public:
    ModelSizeInfo(const QAbstractItemModel *model, const QModelIndex &parent)
        : m_model(model)
        , m_parent(parent)
    {
    }
    virtual ~ModelSizeInfo();

    const QAbstractItemModel *model() const { return m_model; }
    // Used when the model is going away: nothing may ask it any more.
    void forgetModel() { m_model = nullptr; }
    QModelIndex parent() const { return m_parent; }

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;

private:
    const QAbstractItemModel *m_model; // Not owned.
    QModelIndex m_parent;
};

// Caches the counts of a size entry; -1 means not fetched yet.
template<typename T>
class ModelCachedSizeCoreInfo : public T
{
public:
    using T::T;

    int rowCount() const override
    {
        if (m_cachedRowCount < 0)
            m_cachedRowCount = getRowCount();
        return m_cachedRowCount;
    }
    int columnCount() const override
    {
        if (m_cachedColumnCount < 0)
            m_cachedColumnCount = getColumnCount();
        return m_cachedColumnCount;
    }

    virtual void invalidateRowCount() const { m_cachedRowCount = -1; }
    virtual void invalidateColumnCount() const { m_cachedColumnCount = -1; }
    virtual void invalidate() const
    {
        invalidateRowCount();
        invalidateColumnCount();
    }
    virtual int getRowCount() const;
    virtual int getColumnCount() const;

private:
    mutable int m_cachedRowCount = -1;
    mutable int m_cachedColumnCount = -1;
};

template<typename T>
int ModelCachedSizeCoreInfo<T>::getRowCount() const
{
    return this->model() ? this->model()->rowCount(this->parent()) : 0;
}

template<typename T>
int ModelCachedSizeCoreInfo<T>::getColumnCount() const
{
    return this->model() ? this->model()->columnCount(this->parent()) : 0;
}

// Remembers the row and column counts of a model per parent and forgets
// what the model's change signals make stale. GUI thread.
class ModelCoreSizeCache : public QObject
{
    Q_OBJECT

public:
    explicit ModelCoreSizeCache(QObject *parent = nullptr);
    ~ModelCoreSizeCache() override;

    const QAbstractItemModel *model() const { return m_model; }

    virtual int rowCount(const QModelIndex &parent) const = 0;
    virtual int columnCount(const QModelIndex &parent) const = 0;
    virtual void invalidateRowCount(const QModelIndex &parent) = 0;
    virtual void invalidateRowCount() = 0;
    virtual void invalidateColumnCount(const QModelIndex &parent) = 0;
    virtual void invalidateColumnCount() = 0;
    virtual void invalidateSize(const QModelIndex &parent) = 0;
    virtual void invalidateSizes() = 0;
    virtual void setModel(const QAbstractItemModel *model);

private:
    const QAbstractItemModel *m_model = nullptr; // Not owned.
    QList<QMetaObject::Connection> m_connections;
};

class ModelSizeCache : public ModelCoreSizeCache
{
    Q_OBJECT

public:
    using Info = ModelCachedSizeCoreInfo<ModelSizeInfo>;

    explicit ModelSizeCache(QObject *parent = nullptr);
    ~ModelSizeCache() override;

    Info *getSizeInfo(const QModelIndex &parent) const;
    Info *getOrCreateSizeInfo(const QModelIndex &parent) const;

    int rowCount(const QModelIndex &parent) const override;
    int columnCount(const QModelIndex &parent) const override;
    void invalidateRowCount(const QModelIndex &parent) override;
    void invalidateRowCount() override;
    void invalidateColumnCount(const QModelIndex &parent) override;
    void invalidateColumnCount() override;
    void invalidateSize(const QModelIndex &parent) override;
    void invalidateSizes() override;

protected:
    virtual Info *createSizeInfo(const QModelIndex &parent) const;

private:
    mutable QHash<QModelIndex, std::shared_ptr<Info>> m_infos;
};
