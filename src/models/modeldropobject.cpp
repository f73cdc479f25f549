#include "models/modeldropobject.h"

#include <QAbstractItemModel>

namespace {

bool isCell(const QModelIndex &index)
{
    return index.row() >= 0 && index.column() >= 0 && index.model();
}

} // namespace

ModelDropObject::ModelDropObject() = default;
ModelDropObject::~ModelDropObject() = default;

bool ModelDropObject::canDropMimeData(const QMimeData *data, Qt::DropAction action,
                                      const QModelIndex &index) const
{
    return isCell(index) && canDrop(data, action);
}

QStringList ModelDropObjectAdapter::mimeTypes() const
{
    const QAbstractItemModel *source = model();
    return source ? source->mimeTypes() : QStringList();
}

Qt::DropActions ModelDropObjectAdapter::supportedDropActions() const
{
    const QAbstractItemModel *source = model();
    return source ? source->supportedDropActions() : ModelDropObject::supportedDropActions();
}

bool ModelDropObjectAdapter::canDropMimeData(const QMimeData *data, Qt::DropAction action,
                                             const QModelIndex &index) const
{
    const QAbstractItemModel *source = model();
    if (!source || !source->flags(index).testFlag(Qt::ItemIsDropEnabled))
        return false;
    const QModelIndex parent = index.model() ? source->parent(index) : QModelIndex();
    return source->canDropMimeData(data, action, index.row(), index.column(), parent);
}

bool ModelDropObjectAdapter::dropMimeData(const QMimeData *data, Qt::DropAction action,
                                          const QModelIndex &index)
{
    QAbstractItemModel *source = model();
    if (!source)
        return false;
    const QModelIndex parent = index.model() ? source->parent(index) : QModelIndex();
    return source->dropMimeData(data, action, index.row(), index.column(), parent);
}

ModelItemDropObjectAdapter::ModelItemDropObjectAdapter(const ModelItemDropObject *owner)
    : m_owner(owner)
{
}

QAbstractItemModel *ModelItemDropObjectAdapter::model() const
{
    if (!m_owner || !m_owner->indexFunction())
        return nullptr;
    return const_cast<QAbstractItemModel *>(m_owner->currentIndex().model());
}

ModelItemDropObject::ModelItemDropObject()
    : m_adapter(new ModelItemDropObjectAdapter(this))
{
}

ModelItemDropObject::~ModelItemDropObject() = default;

QModelIndex ModelItemDropObject::currentIndex() const
{
    return m_indexFunction ? m_indexFunction() : QModelIndex();
}

QStringList ModelItemDropObject::mimeTypes() const
{
    return m_adapter->mimeTypes();
}

Qt::DropActions ModelItemDropObject::supportedDropActions() const
{
    return m_adapter->supportedDropActions();
}

bool ModelItemDropObject::canDropMimeData(const QMimeData *data, Qt::DropAction action) const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return false;
    return m_adapter->canDropMimeData(data, action, index);
}

bool ModelItemDropObject::dropMimeData(const QMimeData *data, Qt::DropAction action)
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return false;
    return m_adapter->dropMimeData(data, action, index);
}
