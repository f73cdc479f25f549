#include "core/readyobjectchange.h"

#include "core/readyobject.h"

ReadyObjectChange::ReadyObjectChange(ReadyObject *object, bool ready)
    : ready(ready)
    , object(object)
{
    if (!ready && object)
        object->setReady(false);
}

ReadyObjectChange::~ReadyObjectChange()
{
    if (ready && object)
        object->setReady(true);
}
