#include "session/devicetypes.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/user/currentuserinfo.h"
#include "models/search/servicealiases.h"

#include <QCoreApplication>

const QString DeviceCallControlModeSingleLineString = QStringLiteral("SingleLine");
const QString DeviceCallControlModeMultiLineString = QStringLiteral("MultiLine");

QString StringConverter<DeviceCallControlMode>::toString(DeviceCallControlMode mode)
{
    switch (mode) {
    case DeviceCallControlMode::SingleLine: return DeviceCallControlModeSingleLineString;
    case DeviceCallControlMode::MultiLine: return DeviceCallControlModeMultiLineString;
    }
    return QString();
}

DeviceCallControlMode StringConverter<DeviceCallControlMode>::fromString(const QString &text)
{
    return text == DeviceCallControlModeSingleLineString ? DeviceCallControlMode::SingleLine
                                                         : DeviceCallControlMode::MultiLine;
}

QString StringConverter<std::optional<DeviceCallControlMode>>::toString(const std::optional<DeviceCallControlMode> &mode)
{
    return mode ? StringConverter<DeviceCallControlMode>::toString(*mode) : QString();
}

std::optional<DeviceCallControlMode> StringConverter<std::optional<DeviceCallControlMode>>::fromString(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return StringConverter<DeviceCallControlMode>::fromString(text);
}

QString deviceTypeToUIString(DeviceType type)
{
    switch (type) {
    case DeviceType::Desk: return QCoreApplication::translate("QObject", "Device");
    case DeviceType::Softphone: return QCoreApplication::translate("QObject", "Internal softphone");
    case DeviceType::External: return QCoreApplication::translate("QObject", "External");
    }
    return QString();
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
    const QString prefix = QStringLiteral("%1.").arg(QLatin1String(CallAliases::JanusSoftphoneAlias));
    if (id.size() > prefix.size() && id.startsWith(prefix))
        id = id.mid(prefix.size());
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return id.compare(loginName, cs) == 0 ? DeviceType::Softphone : DeviceType::Desk;
}

DeviceType deviceTypeFromDeviceId(const QString &deviceId)
{
    return deviceTypeFromDeviceId(deviceId, CurrentUserInfo::loginName(),
                                  ApiFeatureTest::isEnabled(ApiFeature::CaseInsensitiveDeviceId));
}
