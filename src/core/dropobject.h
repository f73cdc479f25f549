#pragma once

#include "core/abstractbasicdropobject.h"

// A drop object that also performs the drop; drop areas call these two
// through the interface.
class DropObject : public AbstractBasicDropObject
{
public:
    DropObject();
    ~DropObject() override;

    // canDrop(data, action).
    virtual bool canDropMimeData(const QMimeData *data, Qt::DropAction action) const;
    virtual bool dropMimeData(const QMimeData *data, Qt::DropAction action) = 0;
};
