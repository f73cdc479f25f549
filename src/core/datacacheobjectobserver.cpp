#include "core/datacacheobjectobserver.h"

#include "core/datacacheobject.h"

#include <algorithm>

DataCacheObjectObserver::DataCacheObjectObserver() = default;

DataCacheObjectObserver::~DataCacheObjectObserver()
{
    while (!m_objects.empty())
        unlink(m_objects.back());
}

void DataCacheObjectObserver::installObject(DataCacheObject *object)
{
    if (!object || hasObject(object))
        return;
    m_objects.push_back(object);
    object->m_observers.push_back(this);
    objectInstalled(object);
}

void DataCacheObjectObserver::removeObject(DataCacheObject *object)
{
    if (!object || !hasObject(object))
        return;
    unlink(object);
    objectRemoved(object);
}

const std::vector<DataCacheObject *> &DataCacheObjectObserver::objects() const
{
    return m_objects;
}

bool DataCacheObjectObserver::hasObject(const DataCacheObject *object) const
{
    return std::find(m_objects.cbegin(), m_objects.cend(), object) != m_objects.cend();
}

void DataCacheObjectObserver::objectInstalled(DataCacheObject *)
{
}

void DataCacheObjectObserver::objectRemoved(DataCacheObject *)
{
}

void DataCacheObjectObserver::unlink(DataCacheObject *object)
{
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), object), m_objects.end());
    auto &observers = object->m_observers;
    observers.erase(std::remove(observers.begin(), observers.end(), this), observers.end());
}
