#include "session/devicetypes.h"

namespace {
const QString SoftphoneAlias = QStringLiteral("wjs");
}

QString toString(DeviceState state)
{
    switch (state) {
    case DeviceState::NoDevice: return QStringLiteral("NoDevice");
    case DeviceState::DeviceCanceling: return QStringLiteral("DeviceCanceling");
    case DeviceState::AssignDeviceStarted: return QStringLiteral("AssignDeviceStarted");
    case DeviceState::AssignDeviceFailed: return QStringLiteral("AssignDeviceFailed");
    case DeviceState::AssignedDevice: return QStringLiteral("AssignedDevice");
    }
    return QStringLiteral("Undefined!");
}

QString toString(DeviceCallControlMode mode)
{
    return mode == DeviceCallControlMode::MultiLine ? QStringLiteral("MultiLine") : QStringLiteral("SingleLine");
}

QString deviceTypePrefix(DeviceType type)
{
    switch (type) {
    case DeviceType::Desk: return QStringLiteral("Device");
    case DeviceType::Softphone: return QStringLiteral("Softphone");
    case DeviceType::External: return QStringLiteral("External");
    }
    return QString();
}

DeviceType deviceTypeFromPrefix(const QString &prefix)
{
    for (DeviceType type : {DeviceType::Softphone, DeviceType::External})
        if (prefix == deviceTypePrefix(type))
            return type;
    return DeviceType::Desk;
}

CstaDeviceType toCstaType(DeviceType type)
{
    return type == DeviceType::External ? CstaDeviceTypeAddress : CstaDeviceTypeDevice;
}

CstaDeviceCallControlMode toCstaType(DeviceCallControlMode mode)
{
    return mode == DeviceCallControlMode::MultiLine ? DeviceCallControlPhone : DeviceCallControlClient;
}

DeviceType fromCstaType(CstaDeviceType type)
{
    return type == CstaDeviceTypeAddress ? DeviceType::External : DeviceType::Desk;
}

DeviceType deviceTypeFromDeviceId(const QString &deviceId, const QString &loginName, bool caseInsensitive)
{
    if (loginName.isEmpty())
        return DeviceType::Desk;
    QString id = deviceId;
    const QString prefix = SoftphoneAlias + QLatin1Char('.');
    if (id.size() > prefix.size() && id.startsWith(prefix))
        id = id.mid(prefix.size());
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return id.compare(loginName, cs) == 0 ? DeviceType::Softphone : DeviceType::Desk;
}
