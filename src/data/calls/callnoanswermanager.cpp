#include "data/calls/callnoanswermanager.h"

#include "data/calls/callbridge.h"
#include "data/calls/devicebridge.h"
#include "data/hub/globalaccess.h"

#include <QAction>

CallNoAnswerManager::CallNoAnswerManager(QObject *parent)
    : AbstractFeature(parent)
    , m_callBridge(qobject_cast<CallBridge *>(BridgeGlobalAccess::bridge(BridgeType::Call)))
    , m_deviceBridge(qobject_cast<DeviceBridge *>(BridgeGlobalAccess::bridge(BridgeType::Device)))
{
    if (m_deviceBridge)
        connect(m_deviceBridge, &DeviceBridge::deviceStateChanged, this, &CallNoAnswerManager::deviceStateChanged);
}

void CallNoAnswerManager::registerCall(const QString &id, QAction *action)
{
    if (m_pending.contains(id))
        return;
    m_pending.append(id);
    const QStringList data = action ? action->data().toStringList() : QStringList();
    if (data.size() != 2) {
        m_pending.removeAll(id);
        qWarning("CallNoAnswerManager::%s() action data inconsistence", "registerCall");
        return;
    }
    const DeviceType type = deviceTypeFromPrefix(data.at(0));
    bool requested = false;
    if (m_deviceBridge) {
        if (type == DeviceType::Softphone) {
            m_deviceBridge->assignSoftPhone();
            requested = true;
        } else {
            requested = m_deviceBridge->assignDevice(Device(type, data.at(1)));
        }
    }
    // No request went out: no outcome will ever come for this call.
    if (!requested)
        m_pending.removeAll(id);
}

void CallNoAnswerManager::deviceStateChanged(DeviceState state)
{
    if (state == DeviceState::AssignedDevice) {
        const QStringList pending = m_pending;
        m_pending.clear();
        for (const QString &id : pending) {
            if (m_callBridge)
                m_callBridge->answer(id);
        }
    } else if (state == DeviceState::AssignDeviceFailed) {
        m_pending.clear();
    }
}
