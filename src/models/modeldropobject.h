#pragma once

#include "core/abstractbasicdropobject.h"
#include "core/dropobject.h"

#include <QModelIndex>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QMimeData;

// Decides and performs a drop onto one model cell.
class ModelDropObject : public AbstractBasicDropObject
{
public:
    ModelDropObject();
    ~ModelDropObject() override;

    // False for an invalid index; otherwise the basic drop test.
    virtual bool canDropMimeData(const QMimeData *data, Qt::DropAction action,
                                 const QModelIndex &index) const;
    virtual bool dropMimeData(const QMimeData *data, Qt::DropAction action,
                              const QModelIndex &index) = 0;
};

// Takes every answer from a model's own drag-and-drop interface, so that a
// drop is decided and performed as the model would in a view.
class ModelDropObjectAdapter : public ModelDropObject
{
public:
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    // False without a model or when the cell does not accept drops.
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action,
                         const QModelIndex &index) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action,
                      const QModelIndex &index) override;

    // The model to consult; null when there is none.
    virtual QAbstractItemModel *model() const = 0;
};

class ModelItemDropObject;

class ModelItemDropObjectAdapter : public ModelDropObjectAdapter
{
public:
    explicit ModelItemDropObjectAdapter(const ModelItemDropObject *owner);
    // The model of the item's current index.
    QAbstractItemModel *model() const override;

private:
    const ModelItemDropObject *m_owner; // Not owned: the owner holds the adapter.
};

// The drop object of a widget that stands for one model item (a call panel
// for its call): drops are decided and performed as on the item's cell. The
// item's index is asked afresh on every question.
class ModelItemDropObject : public DropObject
{
public:
    using IndexFunction = std::function<QModelIndex()>;

    ModelItemDropObject();
    ~ModelItemDropObject() override;

    IndexFunction indexFunction() const { return m_indexFunction; }
    void setIndexFunction(IndexFunction function) { m_indexFunction = std::move(function); }
    // The item's index now; invalid without a function.
    QModelIndex currentIndex() const;

    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action) override;

private:
    IndexFunction m_indexFunction;
    std::unique_ptr<ModelItemDropObjectAdapter> m_adapter;
};
