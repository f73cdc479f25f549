#pragma once

#include "session/devicetypes.h"

#include <QObject>

// The process-wide relay of device assignment between the views and the
// session: requests go down as signals, the session's device state comes
// back through setDeviceState. GUI thread.
class DeviceBridge : public QObject
{
    Q_OBJECT

public:
    static DeviceBridge *instance();

    Device device() const { return m_device; }
    DeviceState deviceState() const { return m_state; }

    // False (nothing is requested) for an empty device id.
    bool assignDevice(const Device &device);
    void assignSoftPhone();

public slots:
    void setDeviceState(DeviceState state, const Device &device);

signals:
    void assignDeviceRequested(const Device &device);
    void assignSoftPhoneRequested();
    void deviceStateChanged(DeviceState state);

private:
    explicit DeviceBridge(QObject *parent = nullptr);

    Device m_device;
    DeviceState m_state = DeviceState::NoDevice;
};
