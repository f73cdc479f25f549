#include "core/activationobjectv2.h"

ActivationObjectV2::ActivationObjectV2(QObject *parent)
    : ActivationObject(parent)
{
}

ActivationObjectV2::~ActivationObjectV2() = default;

void ActivationObjectV2::updateActivated()
{
    setActivated(getActivated());
}
