#include "core/abstractobjectavailability.h"

AbstractObjectAvailability::AbstractObjectAvailability(QObject *parent)
    : QObject(parent)
{
}

AbstractObjectAvailability::~AbstractObjectAvailability() = default;
