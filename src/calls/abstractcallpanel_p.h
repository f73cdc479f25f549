#pragma once

#include "calls/abstractcallpanel.h"

#include <QPointer>

class CallBridge;
class DeviceBridge;
class ModelItemIdentity;

// The state of an abstract call panel; a derived panel may extend it and
// hands its own to the protected constructor. The panel owns it.
class AbstractCallPanelPrivate
{
public:
    virtual ~AbstractCallPanelPrivate();

    // Creates the identity that follows the call's row (column 0 of the
    // call model); run by the panel's constructor.
    virtual void initialize();

    AbstractCallPanel *q_ptr = nullptr;
    ModelItemIdentity *identity = nullptr; // Child of the panel.
    QPointer<CallBridge> callBridge;
    QPointer<DeviceBridge> deviceBridge;

private:
    Q_DECLARE_PUBLIC(AbstractCallPanel)
};
