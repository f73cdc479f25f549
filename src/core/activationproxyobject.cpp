#include "core/activationproxyobject.h"

ActivationProxyObject::ActivationProxyObject(QObject *parent)
    : AbstractActivationObject(parent)
{
}

ActivationProxyObject::~ActivationProxyObject() = default;

bool ActivationProxyObject::isActivated() const
{
    return m_source ? m_source->isActivated() : false;
}

AbstractActivationObject *ActivationProxyObject::sourceObject() const
{
    return m_source;
}

void ActivationProxyObject::setSourceObject(AbstractActivationObject *source)
{
    if (source == m_source)
        return;
    bool oldValue = false;
    if (m_source) {
        disconnect(m_source, nullptr, this, nullptr);
        oldValue = m_source->isActivated();
    }
    m_source = source;
    bool newValue = false;
    if (source) {
        newValue = source->isActivated();
        connect(source, &QObject::destroyed, this, [this] { m_source = nullptr; });
        connect(source, &AbstractActivationObject::activationChanged, this,
                [this](bool activated) { activationDidChange(activated); });
    }
    if (oldValue != newValue)
        activationDidChange(newValue);
}
