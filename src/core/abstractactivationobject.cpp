#include "core/abstractactivationobject.h"

AbstractActivationObject::AbstractActivationObject(QObject *parent)
    : QObject(parent)
{
}

AbstractActivationObject::~AbstractActivationObject() = default;

void AbstractActivationObject::activationDidChange(bool activated)
{
    emit activationChanged(activated, QPrivateSignal());
}
