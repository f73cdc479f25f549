#include "core/datacacheobject.h"

#include "core/datacacheobjectobserver.h"

#include <algorithm>

DataCacheObject::DataCacheObject() = default;

DataCacheObject::~DataCacheObject()
{
    while (!m_observers.empty()) {
        DataCacheObjectObserver *observer = m_observers.back();
        observer->unlink(this);
        observer->objectRemoved(this);
    }
}

bool DataCacheObject::isDataChanged() const
{
    return m_dataChanged;
}

std::vector<DataCacheObjectObserver *> DataCacheObject::observers() const
{
    return m_observers;
}

void DataCacheObject::setDataChanged(bool changed)
{
    if (changed == m_dataChanged)
        return;
    m_dataChanged = changed;
    dataChanged(changed);
}

void DataCacheObject::dataChanged(bool changed)
{
    // A copy, so that observers removed while being told are skipped safely.
    const std::vector<DataCacheObjectObserver *> observers = m_observers;
    for (DataCacheObjectObserver *observer : observers) {
        if (std::find(m_observers.cbegin(), m_observers.cend(), observer) == m_observers.cend())
            continue;
        observer->objectDataChanged(this, changed);
    }
}
