#include "core/readyobjectobserver.h"

#include "core/readyobject.h"

#include <algorithm>

ReadyObjectObserver::ReadyObjectObserver() = default;

ReadyObjectObserver::~ReadyObjectObserver()
{
    // The subclass is already gone: leave silently.
    while (!m_objects.empty())
        unlink(m_objects.back());
}

void ReadyObjectObserver::installObject(ReadyObject *object)
{
    if (!object || hasObject(object))
        return;
    m_objects.push_back(object);
    object->m_observers.push_back(this);
    objectInstalled(object);
}

void ReadyObjectObserver::removeObject(ReadyObject *object)
{
    if (!object || !hasObject(object))
        return;
    unlink(object);
    objectRemoved(object);
}

const std::vector<ReadyObject *> &ReadyObjectObserver::objects() const
{
    return m_objects;
}

bool ReadyObjectObserver::hasObject(const ReadyObject *object) const
{
    return std::find(m_objects.cbegin(), m_objects.cend(), object) != m_objects.cend();
}

void ReadyObjectObserver::objectInstalled(ReadyObject *)
{
}

void ReadyObjectObserver::objectRemoved(ReadyObject *)
{
}

void ReadyObjectObserver::unlink(ReadyObject *object)
{
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
    auto &observers = object->m_observers;
    observers.erase(std::remove(observers.begin(), observers.end(), this), observers.end());
}
