#include "core/objectavailabilityv2.h"

ObjectAvailabilityV2::ObjectAvailabilityV2(QObject *parent)
    : ObjectAvailability(parent)
{
}

ObjectAvailabilityV2::~ObjectAvailabilityV2() = default;

void ObjectAvailabilityV2::setAvailable()
{
    setAvailable(getAvailable());
}
