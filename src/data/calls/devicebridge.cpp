#include "data/calls/devicebridge.h"

#include "app/base/error/errorbridge.h"
#include "data/calls/softphone.h"

#include <QCoreApplication>

#include <cmath>

namespace {

constexpr int DefaultSliderVolume = 100;

// Rounded to the nearest integer, halves upward.
int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

} // namespace

DeviceBridge::DeviceBridge(QObject *parent)
    : QObject(parent)
{
    m_restoreTimer.setSingleShot(true);
    m_restoreTimer.setInterval(RestoreDelayMs);
    connect(&m_restoreTimer, &QTimer::timeout, this, &DeviceBridge::restoreTimeout);
    m_inactiveDeviceTimer.setSingleShot(true);
    m_inactiveDeviceTimer.setInterval(InactiveDeviceDelayMs);
    connect(&m_inactiveDeviceTimer, &QTimer::timeout, this, &DeviceBridge::inactiveDeviceTimeout);
    m_offerTimer.setSingleShot(true);
    // The timer is no longer active once it has fired: the offer ends here
    // and not through notifyAssignDeviceByCallCanceled, which only ends a
    // running offer.
    connect(&m_offerTimer, &QTimer::timeout, this, &DeviceBridge::deviceByCallCanceled);
}

DeviceBridge *DeviceBridge::instance()
{
    static DeviceBridge bridge; // Destroyed at process exit.
    static const bool hooked = [] {
        // The bridge outlives the application object: its timers stop while
        // the application's event dispatcher still exists.
        qAddPostRoutine([] { bridge.reset(); });
        return true;
    }();
    Q_UNUSED(hooked)
    return &bridge;
}

void DeviceBridge::reset()
{
    m_restoreTimer.stop();
    m_inactiveDeviceTimer.stop();
    m_offerTimer.stop();
    m_callNotificationsReady = false;
    m_deviceState = DeviceState::NoDevice;
    m_deviceActive = false;
    m_device = Device();
    m_profileFeaturesKnown = false;
    m_softPhone = nullptr;
}

bool DeviceBridge::isSoftPhoneActive() const
{
    return m_softPhone && m_softPhone->isActive();
}

int DeviceBridge::sliderFromVolume(int volume, int linear, int maximum)
{
    if (volume <= linear || linear <= 0)
        return volume;
    const double factor = double(maximum) / double(linear) - 1.0;
    if (factor <= 0.0)
        return volume;
    return linear + roundHalfUp(double(volume - linear) / factor);
}

int DeviceBridge::volumeFromSlider(int slider, int linear, int maximum)
{
    if (slider <= linear || linear <= 0)
        return slider;
    const double factor = double(maximum) / double(linear) - 1.0;
    return linear + roundHalfUp(factor * double(slider - linear));
}

int DeviceBridge::sliderVolume() const
{
    if (!m_softPhone)
        return DefaultSliderVolume;
    return sliderFromVolume(m_softPhone->outputVolume(), m_softPhone->linearVolume(), m_softPhone->maxVolume());
}

int DeviceBridge::minSliderVolume() const
{
    return m_softPhone ? m_softPhone->minVolume() : 0;
}

int DeviceBridge::maxSliderVolume() const
{
    return m_softPhone ? 2 * m_softPhone->linearVolume() : 2 * DefaultSliderVolume;
}

bool DeviceBridge::isMuted(const QString &callId) const
{
    return m_softPhone && m_softPhone->isMuted(callId);
}

void DeviceBridge::setSoftPhone(SoftPhone *softPhone)
{
    // The requests reach the softphone queued, never inside the caller.
    disconnect(this, &DeviceBridge::volumeChangeRequested, this, nullptr);
    disconnect(this, &DeviceBridge::muteChangeRequested, this, nullptr);
    m_softPhone = softPhone;
    if (!softPhone)
        return;
    connect(this, &DeviceBridge::volumeChangeRequested, this, [this, softPhone](int volume) {
        if (m_softPhone == softPhone)
            softPhone->setOutputVolume(volume);
    }, Qt::QueuedConnection);
    connect(this, &DeviceBridge::muteChangeRequested, this, [this, softPhone](const QString &callId, bool muted) {
        if (m_softPhone == softPhone)
            softPhone->setMute(callId, muted);
    }, Qt::QueuedConnection);
}

bool DeviceBridge::assignDevice(const Device &device)
{
    if (device.id.isEmpty())
        return false;
    // A copy, for callers that pass device(): see reAssignDevice.
    const Device requested = device;
    emit deviceAssignRequested(requested);
    return true;
}

void DeviceBridge::assignSoftPhone()
{
    emit softPhoneAssignRequested();
}

void DeviceBridge::cancelAssignDevice()
{
    emit cancelAssignDeviceRequested();
}

void DeviceBridge::assignDeviceByCall()
{
    emit deviceAssignByCallRequested();
}

void DeviceBridge::cancelAssignDeviceByCall()
{
    emit cancelAssignDeviceByCallRequested();
    endOffer();
}

void DeviceBridge::changeDeviceState(DeviceState state)
{
    emit changeDeviceStateRequested(state);
}

void DeviceBridge::reAssignDevice()
{
    if (m_deviceState != DeviceState::AssignedDevice)
        return;
    // A copy: the receiver's binding reports the device as gone first,
    // which empties m_device while the request is still being made.
    const Device device = m_device;
    if (device.type == DeviceType::Softphone)
        emit softPhoneAssignRequested();
    else if (!device.id.isEmpty())
        emit deviceAssignRequested(device);
}

void DeviceBridge::changeVolume(int sliderValue)
{
    if (!m_softPhone) {
        emit volumeChangeRequested(sliderValue);
        return;
    }
    emit volumeChangeRequested(
        volumeFromSlider(sliderValue, m_softPhone->linearVolume(), m_softPhone->maxVolume()));
}

void DeviceBridge::changeMute(const QString &callId, bool muted)
{
    emit muteChangeRequested(callId, muted);
}

void DeviceBridge::changeCallNotificationsReady(bool ready)
{
    if (m_callNotificationsReady == ready)
        return;
    m_callNotificationsReady = ready;
    emit callNotificationsReadyChanged(ready);
}

void DeviceBridge::restoreAssignSoftPhone()
{
    m_restoreTimer.start();
}

void DeviceBridge::invalidateRestoreAssignSoftPhone()
{
    m_restoreTimer.stop();
}

void DeviceBridge::notifyDeviceChanged(const Device &device)
{
    m_device = device;
    endOffer();
    emit deviceChanged(device);
    emit softPhoneActiveChanged(device.type == DeviceType::Softphone && !device.id.isEmpty());
}

void DeviceBridge::notifyDeviceStateChanged(DeviceState state)
{
    m_deviceState = state;
    emit deviceStateChanged(state);
}

void DeviceBridge::notifyDeviceActiveChanged(bool active)
{
    m_deviceActive = active;
    if (active)
        m_inactiveDeviceTimer.stop();
    else
        m_inactiveDeviceTimer.start();
    emit deviceActiveChanged(active);
}

void DeviceBridge::notifyDeviceByCallAvailable(const QString &number, std::chrono::seconds timeout)
{
    if (number.isEmpty() || timeout < std::chrono::seconds(1))
        return;
    // Open before it is announced: receivers see the offer running.
    m_offerTimer.start(std::chrono::milliseconds(timeout));
    emit deviceByCallAvailable(number, timeout);
}

void DeviceBridge::notifyAssignDeviceByCallCanceled()
{
    endOffer();
}

void DeviceBridge::endOffer()
{
    if (!m_offerTimer.isActive())
        return;
    m_offerTimer.stop();
    emit deviceByCallCanceled();
}

void DeviceBridge::notifySoftPhoneActiveChanged(bool active)
{
    emit softPhoneActiveChanged(active);
}

void DeviceBridge::notifyVolumeChanged(int)
{
    emit volumeChanged(sliderVolume());
}

void DeviceBridge::notifyMuteChanged(const QString &callId, bool muted)
{
    emit muteChanged(callId, muted);
}

void DeviceBridge::notifyDndChanged(bool dnd)
{
    emit dndChanged(dnd);
}

void DeviceBridge::notifyInfoMessage(const QString &message)
{
    emit infoMessage(message);
}

void DeviceBridge::notifyProfileFeaturesChanged(UserProfileFeatures features, UserProfileFeatures changed)
{
    // A change of the CRM feature restarts a running softphone.
    if (m_profileFeaturesKnown && features && changed.testFlag(UserProfileFeature::CRM) && isSoftPhoneActive())
        emit softPhoneAssignRequested();
    m_profileFeaturesKnown = bool(features);
}

void DeviceBridge::restoreTimeout()
{
    switch (m_deviceState) {
    case DeviceState::AssignedDevice:
        emit restoreSoftPhoneAssignRequested();
        break;
    case DeviceState::NoDevice:
        emit softPhoneAssignRequested();
        break;
    default:
        qWarning("attempt to restore softphone bind rejected with state(%s)!", qPrintable(toString(m_deviceState)));
        break;
    }
}

void DeviceBridge::inactiveDeviceTimeout()
{
    if (m_deviceActive)
        return;
    ErrorBridge::instance()->cause(
        CategoryError(QCoreApplication::translate("QObject", "Bound device became inactive"), CategoryErrorType::Device));
}

void registerDeviceTypes()
{
    qRegisterMetaType<DeviceState>("DeviceState");
    qRegisterMetaType<Device>("Device");
}
