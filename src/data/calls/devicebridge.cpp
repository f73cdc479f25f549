#include "data/calls/devicebridge.h"

DeviceBridge::DeviceBridge(QObject *parent)
    : QObject(parent)
{
}

DeviceBridge *DeviceBridge::instance()
{
    static DeviceBridge *bridge = new DeviceBridge; // Lives as long as the process.
    return bridge;
}

bool DeviceBridge::assignDevice(const Device &device)
{
    if (device.id.isEmpty())
        return false;
    emit assignDeviceRequested(device);
    return true;
}

void DeviceBridge::assignSoftPhone()
{
    emit assignSoftPhoneRequested();
}

void DeviceBridge::setDeviceState(DeviceState state, const Device &device)
{
    m_device = device;
    if (m_state == state)
        return;
    m_state = state;
    emit deviceStateChanged(state);
}
