#include "core/activationobject.h"

ActivationObject::ActivationObject(QObject *parent)
    : AbstractActivationObject(parent)
{
}

ActivationObject::~ActivationObject() = default;

bool ActivationObject::isActivated() const
{
    return m_activated;
}

void ActivationObject::setActivated(bool activated)
{
    if (m_activated == activated)
        return;
    m_activated = activated;
    activationDidChange(activated);
}
