#include "core/compoundobjectavailability.h"

CompoundObjectAvailability::CompoundObjectAvailability(QObject *parent)
    : ObjectAvailabilityV2(parent)
{
}

CompoundObjectAvailability::~CompoundObjectAvailability() = default;

bool CompoundObjectAvailability::getAvailable() const
{
    if (m_availabilities.isEmpty())
        return false;
    for (const AbstractObjectAvailability *availability : m_availabilities) {
        if (!availability->isAvailable())
            return false;
    }
    return true;
}

void CompoundObjectAvailability::addAvailability(AbstractObjectAvailability *availability)
{
    if (!availability || m_availabilities.contains(availability))
        return;
    m_availabilities.append(availability);
    connect(availability, &QObject::destroyed, this, [this, availability] { removeAvailability(availability); });
    connect(availability, &AbstractObjectAvailability::availableChanged, this, [this](bool available) {
        if (!available)
            ObjectAvailability::setAvailable(false);
        else
            setAvailable();
    });
    if (m_availabilities.size() == 1 || isAvailable())
        ObjectAvailability::setAvailable(availability->isAvailable());
}

void CompoundObjectAvailability::removeAvailability(AbstractObjectAvailability *availability)
{
    if (!m_availabilities.removeOne(availability))
        return;
    disconnect(availability, nullptr, this, nullptr);
    setAvailable();
}

QList<AbstractObjectAvailability *> CompoundObjectAvailability::availabilities() const
{
    return m_availabilities;
}
