#pragma once

#include "data/users/userprofile.h"
#include "session/devicetypes.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class SoftPhone;

// The one relay between the views and the services for the user's bound
// telephone device. Its requests only emit request signals, which the data
// hub routes to the session; unlike the call bridge it keeps the device
// values the session last reported, so that any view can ask for them. It
// also runs the offer to bind a device by calling it (with its expiry), the
// delayed restoring of the softphone binding, the report of a device that
// stays inactive, and the softphone's volume on a slider scale and its mute
// per call. One instance for the process. GUI thread.
class DeviceBridge : public QObject
{
    Q_OBJECT

public:
    static constexpr int RestoreDelayMs = 1000;
    static constexpr int InactiveDeviceDelayMs = 500;

    static DeviceBridge *instance();

    // Back to the state of a fresh bridge: timers stopped, values at their
    // defaults, no softphone. Also run before the application object goes
    // away, since the bridge itself outlives it.
    void reset();

    const Device &device() const { return m_device; }
    DeviceState deviceState() const { return m_deviceState; }
    bool isDeviceActive() const { return m_deviceActive; }
    bool callNotificationsReady() const { return m_callNotificationsReady; }
    // An offer to bind a device by calling it is open.
    bool isAssignDeviceByCallActive() const { return m_offerTimer.isActive(); }
    bool isSoftPhoneActive() const;
    int sliderVolume() const;
    int minSliderVolume() const;
    int maxSliderVolume() const;
    bool isMuted(const QString &callId) const;

    // The softphone whose volume and mute the bridge relays; not owned, null
    // for none. Its owner calls the notify slots below when the softphone's
    // activity, volume, mute, do-not-disturb or messages change, and sets
    // null before destroying it.
    void setSoftPhone(SoftPhone *softPhone);

    // The slider scale: linear up to L, the amplified range from L to M
    // spread over the upper half (L to 2 L). Pure.
    static int sliderFromVolume(int volume, int linear, int maximum);
    static int volumeFromSlider(int slider, int linear, int maximum);

    // False (nothing is requested) for an empty device id.
    bool assignDevice(const Device &device);

public slots:
    void assignSoftPhone();
    void cancelAssignDevice();
    void assignDeviceByCall();
    void cancelAssignDeviceByCall();
    void changeDeviceState(DeviceState state);
    // Binds the bound device again (after a change of the device mode).
    void reAssignDevice();
    void changeVolume(int sliderValue);
    void changeMute(const QString &callId, bool muted);
    void changeCallNotificationsReady(bool ready);
    void restoreAssignSoftPhone();
    void invalidateRestoreAssignSoftPhone();

    void notifyDeviceChanged(const Device &device);
    void notifyDeviceStateChanged(DeviceState state);
    void notifyDeviceActiveChanged(bool active);
    void notifyDeviceByCallAvailable(const QString &number, std::chrono::seconds timeout);
    void notifyAssignDeviceByCallCanceled();
    void notifySoftPhoneActiveChanged(bool active);
    void notifyVolumeChanged(int volume);
    void notifyMuteChanged(const QString &callId, bool muted);
    void notifyDndChanged(bool dnd);
    void notifyInfoMessage(const QString &message);
    void notifyProfileFeaturesChanged(UserProfileFeatures features, UserProfileFeatures changed);

signals:
    void cancelAssignDeviceRequested();
    void deviceAssignRequested(const Device &device);
    void deviceAssignByCallRequested();
    void cancelAssignDeviceByCallRequested();
    void softPhoneAssignRequested();
    void restoreSoftPhoneAssignRequested();
    void changeDeviceStateRequested(DeviceState state);
    void volumeChangeRequested(int volume);
    void muteChangeRequested(const QString &callId, bool muted);
    void callNotificationsReadyChanged(bool ready);
    void deviceChanged(const Device &device);
    void deviceStateChanged(DeviceState state);
    void deviceActiveChanged(bool active);
    void deviceByCallAvailable(const QString &number, std::chrono::seconds timeout);
    void deviceByCallCanceled();
    void softPhoneActiveChanged(bool active);
    void volumeChanged(int sliderVolume);
    void muteChanged(const QString &callId, bool muted);
    void dndChanged(bool dnd);
    void infoMessage(const QString &message);

private:
    explicit DeviceBridge(QObject *parent = nullptr);

    void restoreTimeout();
    void inactiveDeviceTimeout();
    // Closes an open offer to bind by call, with deviceByCallCanceled().
    void endOffer();

    bool m_callNotificationsReady = false;
    DeviceState m_deviceState = DeviceState::NoDevice;
    bool m_deviceActive = false;
    Device m_device;
    bool m_profileFeaturesKnown = false;
    SoftPhone *m_softPhone = nullptr; // Not owned.
    QTimer m_restoreTimer;
    QTimer m_inactiveDeviceTimer;
    QTimer m_offerTimer;
};

// DeviceState and Device to the meta-type system under their names, for
// queued signals and QVariant.
void registerDeviceTypes();
