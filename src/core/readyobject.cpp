#include "core/readyobject.h"

#include "core/readyobjectobserver.h"

#include <algorithm>

ReadyObject::ReadyObject() = default;

ReadyObject::~ReadyObject()
{
    if (m_destroyedFlag)
        *m_destroyedFlag = true;
    while (!m_observers.empty()) {
        ReadyObjectObserver *observer = m_observers.back();
        observer->unlink(this);
        observer->objectRemoved(this);
    }
}

bool ReadyObject::isReady() const
{
    return m_ready;
}

std::vector<ReadyObjectObserver *> ReadyObject::observers() const
{
    return m_observers;
}

void ReadyObject::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    readyChanged(ready);
}

void ReadyObject::readyChanged(bool ready)
{
    // Walk a copy so that an observer that installs or removes objects while
    // being told cannot invalidate the walk; observers removed meanwhile are
    // skipped.
    const std::vector<ReadyObjectObserver *> observers = m_observers;
    const DestructionGuard guard(this);
    for (ReadyObjectObserver *observer : observers) {
        if (std::find(m_observers.cbegin(), m_observers.cend(), observer) == m_observers.cend())
            continue;
        observer->objectReadyChanged(this, ready);
        if (guard.isDestroyed())
            return;
    }
}

ReadyObject::DestructionGuard::DestructionGuard(ReadyObject *object)
    : m_object(object)
    , m_outer(object->m_destroyedFlag)
{
    object->m_destroyedFlag = &m_destroyed;
}

ReadyObject::DestructionGuard::~DestructionGuard()
{
    if (m_destroyed) {
        if (m_outer)
            *m_outer = true; // tell the enclosing guards too
        return;
    }
    m_object->m_destroyedFlag = m_outer;
}
