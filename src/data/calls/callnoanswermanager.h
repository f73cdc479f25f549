#pragma once

#include "data/hub/abstractfeature.h"
#include "session/devicetypes.h"

#include <QPointer>
#include <QStringList>

class CallBridge;
class DeviceBridge;
class QAction;

// Answers a ringing call on another device: the device chosen in the
// call's recent-device menu is assigned first, and every call registered
// meanwhile is answered once the assignment succeeds (dropped when it
// fails). A call whose assignment request never went out (an empty device
// id) does not stay pending. GUI thread.
class CallNoAnswerManager : public AbstractFeature
{
    Q_OBJECT

public:
    // Looks the call and device bridges up in the bridge registry.
    explicit CallNoAnswerManager(QObject *parent = nullptr);

    QStringList pendingCalls() const { return m_pending; }

public slots:
    // The action's data: the device kind prefix and the device id.
    void registerCall(const QString &id, QAction *action);

private:
    void deviceStateChanged(DeviceState state);

    QStringList m_pending;
    QPointer<CallBridge> m_callBridge;
    QPointer<DeviceBridge> m_deviceBridge;
};
