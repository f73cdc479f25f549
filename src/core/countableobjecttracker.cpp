#include "core/countableobjecttracker.h"

#include "core/countableobject.h"

CountableObjectTracker::CountableObjectTracker(QObject *parent)
    : BasicCountTracker(parent)
{
}

CountableObjectTracker::~CountableObjectTracker()
{
    blockSignals(true);
    removeFromCountableObject();
}

CountableObject *CountableObjectTracker::countableObject() const
{
    return m_countableObject;
}

void CountableObjectTracker::setCountableObject(CountableObject *object)
{
    m_countableObject = object;
    setCount(object ? object->count() : 0);
}

void CountableObjectTracker::removeFromCountableObject()
{
    if (m_countableObject)
        m_countableObject->removeCountTracker(this);
}
