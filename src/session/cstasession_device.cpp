// Binding the user's telephone device.

#include "session/cstasession.h"

#include "app/base/user/currentuserinfo.h"
#include "connection/monitor/kivmonitorhandler.h"

#include "connection/login/kivregularloginmanager.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/deviceevents.h"
#include "csta/events/sessionevents.h"
#include "csta/messages/devicerequests.h"

#include <QDebug>
#include <QMetaObject>

void CstaSession::setDeviceState(DeviceState state)
{
    if (state == m_deviceState)
        return;
    m_deviceState = state;
    {
        QMutexLocker locker(&m_mutex);
        m_sharedDeviceState = state;
    }
    qDebug("csta device state - %s", qPrintable(toString(state)));
    if (state == DeviceState::AssignedDevice && !m_deviceActive) {
        m_deviceActive = true;
        emit deviceActiveStateChanged(true);
    }
    if (state == DeviceState::NoDevice)
        setDevice(Device());
    emit deviceStateChanged(state);
}

// Any thread: the state change runs on the GUI thread.
void CstaSession::postDeviceState(DeviceState state)
{
    m_guard.posted(this, &CstaSession::setDeviceState, Qt::AutoConnection)(state);
}

void CstaSession::setDevice(const Device &device)
{
    if (device == m_device)
        return;
    m_device = device;
    {
        QMutexLocker locker(&m_mutex);
        m_sharedDevice = device;
    }
    emit deviceChanged(m_device);
}

void CstaSession::setDeviceActive(bool active)
{
    if (active == m_deviceActive)
        return;
    m_deviceActive = active;
    emit deviceActiveStateChanged(active);
}

void CstaSession::clearDevice(bool withSoftphone)
{
    if (withSoftphone || !isSoftphoneDeviceAssigned())
        setDeviceState(DeviceState::NoDevice);
    m_recentDevice = Device();
    m_softphoneRelease = false;
    QMutexLocker locker(&m_mutex);
    m_assignByCallNumber.clear();
}

void CstaSession::loadRecentDevice()
{
    m_recentDevice = Device();
    Device device;
    if (m_bindDeviceArgument.isEmpty()) {
        const Settings settings(Settings::ProfileScope);
        device.id = settings.value(cDevice, QString()).toString();
        device.type = deviceTypeFromPrefix(settings.value(cDeviceType, QString()).toString());
    } else {
        device = Device(DeviceType::Desk, m_bindDeviceArgument);
    }
    if (!device.id.isEmpty())
        m_recentDevice = device;
}

void CstaSession::tryAssignRecentDevice()
{
    const bool profileReady = !m_userProfile || m_userProfile->isReady();
    if (m_recentDevice.id.isEmpty() || !m_monitorHandler->isReady() || !profileReady)
        return;
    qDebug("%s() description(%s) type(%s)", "tryAssignRecentDevice", qPrintable(m_recentDevice.id),
           qPrintable(deviceTypePrefix(m_recentDevice.type)));
    const auto allowed = [this](quint32 feature) { return m_userProfile && m_userProfile->isFeatureEnabled(feature); };
    if (m_recentDevice.type == DeviceType::Softphone) {
        if (!allowed(UserProfileService::Softphone))
            qWarning("\tcan't restore softphone bind, no permissions!");
        else if (isSoftphoneDeviceAssigned())
            emit restoreAssignSoftPhoneRequested();
        else
            emit assignSoftPhoneRequested();
    } else if (m_recentDevice != m_device) {
        if (m_recentDevice.type == DeviceType::External && !allowed(UserProfileService::BindExternal))
            qWarning("\tcan't restore external bind, no permissions!");
        else
            assignDevice(m_recentDevice);
    }
    m_recentDevice = Device();
}

void CstaSession::assignDevice(const Device &device)
{
    if (device.id.isEmpty()) {
        qWarning("%s() device is not valid!", "assignDevice");
        return;
    }
    DeviceCallControlMode mode = m_deskCallControlMode;
    if (device.type == DeviceType::External)
        mode = DeviceCallControlMode::SingleLine;
    else if (device.type == DeviceType::Softphone)
        mode = DeviceCallControlMode::MultiLine;
    qDebug("%s() type(%s) description(%s) mode(%s)", "assignDevice", qPrintable(deviceTypePrefix(device.type)),
           qPrintable(device.id), qPrintable(toString(mode)));
    if (m_device.type == DeviceType::Softphone && !m_device.id.isEmpty())
        m_softphoneRelease = true;
    setDeviceState(DeviceState::NoDevice);
    AsyncResponseCallback callback = answerTo(&CstaSession::assignDeviceAsync);
    m_csta->CstaAsyncAssignDevice(toCstaType(device.type), device.id.toStdString(), toCstaType(mode), callback);
    setDeviceState(DeviceState::AssignDeviceStarted);
}

// Worker thread.
void CstaSession::assignDeviceAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Device, answer))
        postDeviceState(DeviceState::AssignDeviceFailed);
}

void CstaSession::cancelAssignDevice()
{
    if (m_device.id.isEmpty()) {
        qWarning("%s() No valid device to cancel!", "cancelAssignDevice");
        return;
    }
    qDebug("%s() start canceling", "cancelAssignDevice");
    AsyncResponseCallback callback = answerTo(&CstaSession::cancelAssignDeviceAsync);
    m_csta->CstaAsyncCancelAssignDevice(callback);
    setDeviceState(DeviceState::DeviceCanceling);
}

// Worker thread.
void CstaSession::cancelAssignDeviceAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Device, answer)) {
        postDeviceState(DeviceState::AssignDeviceFailed);
        return;
    }
    qDebug("%s()", "cancelAssignDeviceAsync");
    // The settings and the device state belong to the GUI thread.
    auto released = [this] {
        Settings settings(Settings::ProfileScope);
        settings.setValue(cDevice, QString());
        settings.setValue(cDeviceType, QString());
        setDeviceState(DeviceState::NoDevice);
    };
    m_guard.posted(this, released, Qt::AutoConnection)();
}

void CstaSession::assignDeviceByCall()
{
    QString running;
    {
        QMutexLocker locker(&m_mutex);
        running = m_assignByCallNumber;
    }
    if (!running.isEmpty()) {
        qWarning("%s() another request(%s) is in progress!", "assignDeviceByCall", qPrintable(running));
        return;
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::assignDeviceByCallAsync);
    m_csta->CstaAsyncAssignDeviceByCall(callback);
}

// Worker thread.
void CstaSession::assignDeviceByCallAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Device, answer))
        return;
    const auto *response = dynamic_cast<AssignDeviceByCallResponse *>(answer.response);
    if (!response)
        return;
    if (!response->success) {
        handleError(CategoryErrorType::Device, tr("Failed to bind device by call"));
        return;
    }
    const QString number = QString::fromStdString(response->number).trimmed();
    {
        QMutexLocker locker(&m_mutex);
        m_assignByCallNumber = number;
    }
    qDebug("%s() number(%s) timeout(%lld)", "assignDeviceByCallAsync", qPrintable(number),
           static_cast<long long>(response->timeout));
    emit assignDeviceByCallAvailable(number, std::chrono::seconds(response->timeout));
}

// Worker thread.
void CstaSession::callFromDeviceForAssignAsync(const AssignByCallParams &params)
{
    const QString deviceId = QString::fromStdString(params.deviceId);
    qDebug("%s() deviceId(%s) success(%i)", "callFromDeviceForAssignAsync", qPrintable(deviceId),
           int(params.success));
    if (!params.success || deviceId.isEmpty())
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_assignByCallNumber.clear();
    }
    // The bind request changes GUI-thread members: it runs there.
    auto bind = [this, deviceId] { assignDevice(Device(DeviceType::Desk, deviceId)); };
    m_guard.posted(this, bind, Qt::AutoConnection)();
}

void CstaSession::cancelAssignDeviceByCall()
{
    QString number;
    {
        QMutexLocker locker(&m_mutex);
        number = m_assignByCallNumber;
    }
    if (number.isEmpty()) {
        qWarning("%s() nothing to cancel!", "cancelAssignDeviceByCall");
        return;
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::cancelAssignDeviceByCallAsync);
    m_csta->CstaAsyncCancelAssignDeviceByCall(number.toStdString(), callback);
}

// Worker thread.
void CstaSession::cancelAssignDeviceByCallAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Device, answer))
        return;
    qDebug("%s() success", "cancelAssignDeviceByCallAsync");
}

void CstaSession::assignDeviceByCallCanceled()
{
    QMutexLocker locker(&m_mutex);
    m_assignByCallNumber.clear();
}

// Worker thread.
void CstaSession::devicePasswordAsync(const _PswChanged &params)
{
    qDebug("%s() new device password received", "devicePasswordAsync");
    emit unmanagedDevicePasswordChanged(QString::fromStdString(params.NewPsw));
}

// GUI thread (posted).
void CstaSession::deviceAssignedAsync(const AssignParams &params)
{
    const QString id = QString::fromStdString(params.deviceId);
    if (id.isEmpty()) {
        qDebug("%s() clear %s", "deviceAssignedAsync", m_softphoneRelease ? "cancelStarted" : "");
        if (m_softphoneRelease) {
            m_softphoneRelease = false;
        } else if (m_loginManager->isLoggedIn() && isSoftphoneDeviceAssigned()) {
            qDebug("\tsoftphone bind unexpectedly dropped. Try restore in a while");
            emit restoreAssignSoftPhoneRequested();
        }
        setDeviceState(DeviceState::NoDevice);
        return;
    }
    if (m_deviceState == DeviceState::AssignedDevice && id == m_device.id) {
        qDebug("%s() deviceId(%s) is already the same in %s state, ignore", "deviceAssignedAsync", qPrintable(id),
               qPrintable(toString(m_deviceState)));
        return;
    }
    DeviceType type = DeviceType::External;
    if (params.type != CstaDeviceTypeAddress)
        type = deviceTypeFromDeviceId(id, CurrentUserInfo::loginName(),
                                      ApiFeatureTest::isEnabled(ApiFeature::CaseInsensitiveDeviceId));
    if (type == DeviceType::Softphone && !m_monitorHandler->isReady()) {
        qDebug("%s(). Skip softphone assign till monitor started", "deviceAssignedAsync");
        return;
    }
    const QString prefix = deviceTypePrefix(type);
    qDebug("%s(). deviceId(%s), type(%s)", "deviceAssignedAsync", qPrintable(id), qPrintable(prefix));

    Settings settings(Settings::ProfileScope);
    QStringList ids = settings.value(cDeviceHistory, QStringList()).toStringList();
    QStringList types = settings.value(cDeviceTypeHistory, QStringList()).toStringList();
    if (!ids.isEmpty() && types.isEmpty())
        for (int i = 0; i < ids.size(); ++i)
            types.append(deviceTypePrefix(DeviceType::Desk));
    if (ids.size() != types.size())
        qWarning("%s(). history sizes: %i, %i not in sync", "deviceAssignedAsync", int(ids.size()),
                 int(types.size()));
    if (type == DeviceType::Softphone) {
        // The history keeps at most one softphone, whatever its id.
        for (int i = types.indexOf(prefix); i >= 0; i = types.indexOf(prefix, i)) {
            types.removeAt(i);
            if (i < ids.size())
                ids.removeAt(i);
        }
    } else {
        for (int i = ids.indexOf(id); i >= 0; i = ids.indexOf(id, i)) {
            ids.removeAt(i);
            if (i < types.size())
                types.removeAt(i);
        }
    }
    ids.prepend(id);
    types.prepend(prefix);
    settings.setValue(cDeviceHistory, ids);
    settings.setValue(cDeviceTypeHistory, types);
    settings.setValue(cDevice, id);
    settings.setValue(cDeviceType, prefix);

    setDevice(Device(type, id));
    setDeviceState(DeviceState::AssignedDevice);
    reResolveCalls(true);
}

// GUI thread (posted).
void CstaSession::deviceStateChangedAsync(const DeviceStateParams &params)
{
    const QString id = QString::fromStdString(params.deviceId);
    if (id != m_device.id) {
        qWarning("%s() current(%s) and event(%s) devices differ, ignore!", "deviceStateChangedAsync",
                 qPrintable(m_device.id), qPrintable(id));
        return;
    }
    qDebug("%s() active(%i)", "deviceStateChangedAsync", int(params.active));
    setDeviceActive(params.active);
}

bool CstaSession::testDevice()
{
    if (assignedDevice())
        return true;
    handleError(CategoryErrorType::Call, tr("You must bind to device before initiating call operation"));
    return false;
}
