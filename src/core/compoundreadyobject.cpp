#include "core/compoundreadyobject.h"

#include <algorithm>

CompoundReadyObject::CompoundReadyObject() = default;

CompoundReadyObject::~CompoundReadyObject() = default;

std::size_t CompoundReadyObject::requiredObjectCount() const
{
    return m_requiredObjectCount;
}

void CompoundReadyObject::setRequiredObjectCount(std::size_t count)
{
    if (count == m_requiredObjectCount)
        return;
    m_requiredObjectCount = count;
    setReady(isObjectsReady());
}

bool CompoundReadyObject::isObjectsReady() const
{
    const auto &installed = objects();
    if (installed.size() < m_requiredObjectCount)
        return false;
    return std::all_of(installed.cbegin(), installed.cend(), [](const ReadyObject *o) { return o->isReady(); });
}

void CompoundReadyObject::objectReadyChanged(ReadyObject *, bool ready)
{
    if (!ready)
        setReady(false);
    else
        setReady(isObjectsReady());
}

void CompoundReadyObject::objectInstalled(ReadyObject *object)
{
    objectReadyChanged(object, object->isReady());
}

void CompoundReadyObject::objectRemoved(ReadyObject *)
{
    setReady(isObjectsReady());
}
