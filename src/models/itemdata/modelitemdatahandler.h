#pragma once

#include "models/events/itemmodelconstraint.h"
#include "models/modelindexacceptor.h"

#include <QHash>
#include <QModelIndex>
#include <QObject>
#include <QVariant>

#include <memory>
#include <optional>

class QAbstractItemModel;
class ModelItemDataHandler;
class VariantMappingHandler;

class ModelItemDataHandlerPrivate : public ModelIndexAcceptor
{
public:
    ~ModelItemDataHandlerPrivate() override;
    // The index is a cell of the handler's model.
    bool acceptIndex(const QModelIndex &index) const override;

    QAbstractItemModel *model = nullptr; // Not owned.
    ModelItemDataHandler *q = nullptr;
};

// Supplies one extra piece of data for the cells of a model and accepts
// edits of it. GUI thread.
class ModelItemDataHandler : public QObject
{
    Q_OBJECT

public:
    // Only the handler family can name it, and so emit dataChanged.
    class InternalSignal
    {
    public:
        InternalSignal(const InternalSignal &) = default;

    private:
        InternalSignal() = default;
        friend class ModelItemDataHandler;
    };

    explicit ModelItemDataHandler(QObject *parent = nullptr);
    ~ModelItemDataHandler() override;

    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

    virtual QVariant data(const QModelIndex &index) const = 0;
    virtual bool setData(const QModelIndex &index, const QVariant &value) = 0;

signals:
    void dataChanged(const QModelIndex &index, ModelItemDataHandler::InternalSignal);
    void modelChanged(QPrivateSignal);

protected:
    // Takes ownership of d.
    ModelItemDataHandler(ModelItemDataHandlerPrivate *d, QObject *parent);

    ModelItemDataHandlerPrivate *d_ptr() const { return d.get(); }
    void emitDataChanged(const QModelIndex &index) { emit dataChanged(index, InternalSignal()); }

private:
    std::unique_ptr<ModelItemDataHandlerPrivate> d;
};

// A small keyed store of values that reports every real change.
class VariantMappingHandler : public QObject
{
    Q_OBJECT

public:
    explicit VariantMappingHandler(QObject *parent = nullptr);
    ~VariantMappingHandler() override;

    virtual QVariant value(const QVariant &key) const = 0;
    // An invalid value removes the entry; the same value again is silent.
    virtual void setValue(const QVariant &key, const QVariant &value) = 0;

signals:
    void valueChanged(const QVariant &key, const QVariant &value, QPrivateSignal);

protected:
    void emitValueChanged(const QVariant &key, const QVariant &value)
    {
        emit valueChanged(key, value, QPrivateSignal());
    }
};

template<typename Key>
class VariantMappingHandlerV2 : public VariantMappingHandler
{
public:
    using VariantMappingHandler::VariantMappingHandler;

    QVariant value(const QVariant &key) const override
    {
        if (!key.isValid() || !key.canConvert<Key>())
            return {};
        return m_values.value(key.value<Key>());
    }

    void setValue(const QVariant &key, const QVariant &value) override
    {
        if (!key.isValid() || !key.canConvert<Key>())
            return;
        const Key k = key.value<Key>();
        const auto it = m_values.find(k);
        if (it != m_values.end()) {
            if (*it == value && it->userType() == value.userType())
                return;
            if (!value.isValid())
                m_values.erase(it);
            else
                *it = value;
        } else {
            if (!value.isValid())
                return;
            m_values.insert(k, value);
        }
        emitValueChanged(key, value);
    }

private:
    QHash<Key, QVariant> m_values;
};

class ModelMappingItemDataHandlerPrivate : public ModelItemDataHandlerPrivate
{
public:
    ~ModelMappingItemDataHandlerPrivate() override;
    bool acceptIndex(const QModelIndex &index) const override;

    std::optional<int> keyColumn;
    ItemModelConstraint columnConstraint;
    std::unique_ptr<VariantMappingHandler> handle;
};

// Keeps its values outside the model, keyed by the row's key column
// (Qt::UserRole), so that a value stays with its row.
class ModelMappingItemDataHandler : public ModelItemDataHandler
{
    Q_OBJECT

public:
    explicit ModelMappingItemDataHandler(QObject *parent = nullptr);
    // Takes ownership of the handle.
    explicit ModelMappingItemDataHandler(VariantMappingHandler *handle, QObject *parent = nullptr);
    ~ModelMappingItemDataHandler() override;

    std::optional<int> keyColumn() const;
    void setKeyColumn(std::optional<int> column);
    ItemModelConstraint columnConstraint() const;
    void setColumnConstraint(const ItemModelConstraint &constraint);
    VariantMappingHandler *handle() const;

    QVariant data(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value) override;

protected:
    ModelMappingItemDataHandler(ModelMappingItemDataHandlerPrivate *d, QObject *parent);

private:
    ModelMappingItemDataHandlerPrivate *dm() const;
    QVariant rowKey(const QModelIndex &index) const;
    void valueChanged(const QVariant &key);
};
