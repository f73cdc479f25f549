#pragma once

#include "core/abstractactivationobject.h"

#include <QPointer>

// Follows the activation of one source (not owned) and re-emits its changes.
// A destroyed source is forgotten without a signal.
class ActivationProxyObject : public AbstractActivationObject
{
    Q_OBJECT

public:
    explicit ActivationProxyObject(QObject *parent = nullptr);
    ~ActivationProxyObject() override;

    bool isActivated() const override;

    AbstractActivationObject *sourceObject() const;
    void setSourceObject(AbstractActivationObject *source);

private:
    QPointer<AbstractActivationObject> m_source;
};
