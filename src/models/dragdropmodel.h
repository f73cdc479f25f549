#pragma once

#include "models/modeldragdropobject.h"

#include <QMimeData>

#include <memory>

// Adds drag and drop to a keyed list model through an owned drag-and-drop
// object: the model's own cells become drag sources and drop targets.
template<typename Base>
class DragDropModel : public Base
{
public:
    explicit DragDropModel(ModelDragDropObject *object, QObject *parent = nullptr)
        : Base(parent)
        , m_object(object)
    {
    }

    ModelDragDropObject *dragDropObject() const { return m_object.get(); }

    QStringList mimeTypes() const override
    {
        return m_object ? m_object->mimeTypes() : QStringList();
    }
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        return m_object ? m_object->mimeData(indexes) : nullptr;
    }
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override
    {
        return m_object && m_object->canDropMimeData(data, action, this->index(row, column, parent));
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        return m_object && m_object->dropMimeData(data, action, this->index(row, column, parent));
    }
    Qt::DropActions supportedDropActions() const override
    {
        return m_object ? m_object->supportedDropActions() : Base::supportedDropActions();
    }
    Qt::DropActions supportedDragActions() const override
    {
        return m_object ? m_object->supportedDragActions() : Base::supportedDragActions();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags result = Base::flags(index);
        if (index.isValid() && index.model() == this)
            result |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
        return result;
    }
    using Base::flags;

private:
    std::unique_ptr<ModelDragDropObject> m_object;
};
