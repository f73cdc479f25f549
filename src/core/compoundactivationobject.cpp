#include "core/compoundactivationobject.h"

CompoundActivationObject::CompoundActivationObject(QObject *parent)
    : ActivationObjectV2(parent)
{
}

CompoundActivationObject::~CompoundActivationObject() = default;

bool CompoundActivationObject::getActivated() const
{
    if (m_objects.isEmpty())
        return false;
    for (const AbstractActivationObject *object : m_objects) {
        if (!object->isActivated())
            return false;
    }
    return true;
}

void CompoundActivationObject::addActivationObject(AbstractActivationObject *object)
{
    if (!object || m_objects.contains(object))
        return;
    m_objects.append(object);
    connect(object, &QObject::destroyed, this, [this, object] { removeActivationObject(object); });
    connect(object, &AbstractActivationObject::activationChanged, this, [this](bool activated) {
        if (!activated)
            setActivated(false);
        else
            updateActivated();
    });
    if (m_objects.size() == 1 || isActivated())
        setActivated(object->isActivated());
}

void CompoundActivationObject::removeActivationObject(AbstractActivationObject *object)
{
    if (!m_objects.removeOne(object))
        return;
    disconnect(object, nullptr, this, nullptr);
    updateActivated();
}

QList<AbstractActivationObject *> CompoundActivationObject::activationObjects() const
{
    return m_objects;
}
