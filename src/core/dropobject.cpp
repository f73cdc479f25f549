#include "core/dropobject.h"

DropObject::DropObject() = default;

DropObject::~DropObject() = default;

bool DropObject::canDropMimeData(const QMimeData *data, Qt::DropAction action) const
{
    return canDrop(data, action);
}
