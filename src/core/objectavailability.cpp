#include "core/objectavailability.h"

ObjectAvailability::ObjectAvailability(QObject *parent)
    : AbstractObjectAvailability(parent)
{
}

ObjectAvailability::~ObjectAvailability() = default;

bool ObjectAvailability::isAvailable() const
{
    return m_available;
}

void ObjectAvailability::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    emit availableChanged(available, internalSignal());
}
