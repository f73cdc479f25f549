#pragma once

#include "core/stringconverter.h"
#include "csta/messages/callenums.h"

#include <QMetaType>
#include <QString>

#include <optional>

// The kinds of telephone device a user can bind. Stored by their prefix
// ("Device", "Softphone", "External").
enum class DeviceType : qint32 {
    Desk = 0,
    Softphone = 1,
    External = 2,
};

// Where the binding of the user's device stands.
enum class DeviceState : qint32 {
    NoDevice = 0,
    DeviceCanceling = 1,
    AssignDeviceStarted = 2,
    AssignDeviceFailed = 3,
    AssignedDevice = 4,
};

enum class DeviceCallControlMode : qint32 {
    SingleLine = 0,
    MultiLine = 1,
};

// A bound or requested device: its type and the PBX's device id.
struct Device
{
    DeviceType type = DeviceType::Desk;
    QString id;

    Device() = default;
    Device(DeviceType type, const QString &id)
        : type(type)
        , id(id)
    {
    }

    bool isEmpty() const { return type == DeviceType::Desk && id.isEmpty(); }
    friend bool operator==(const Device &a, const Device &b) { return a.type == b.type && a.id == b.id; }
    friend bool operator!=(const Device &a, const Device &b) { return !(a == b); }
};

// The stored texts of the call-control modes.
extern const QString DeviceCallControlModeSingleLineString; // "SingleLine"
extern const QString DeviceCallControlModeMultiLineString;  // "MultiLine"

template<>
struct StringConverter<DeviceCallControlMode>
{
    // Empty for other values.
    static QString toString(DeviceCallControlMode mode);
    // "SingleLine" gives SingleLine, every other text MultiLine.
    static DeviceCallControlMode fromString(const QString &text);
};

template<>
struct StringConverter<std::optional<DeviceCallControlMode>>
{
    // Empty for no value.
    static QString toString(const std::optional<DeviceCallControlMode> &mode);
    // No value for the empty text.
    static std::optional<DeviceCallControlMode> fromString(const QString &text);
};

// "NoDevice" ... "AssignedDevice"; "Undefined!" for other values.
QString toString(DeviceState state);
// "SingleLine", "MultiLine".
QString toString(DeviceCallControlMode mode);
// "Device", "Softphone", "External"; empty for other values.
QString deviceTypePrefix(DeviceType type);
// "Device", "Internal softphone", "External", translated; empty otherwise.
QString deviceTypeToUIString(DeviceType type);
// The inverse of deviceTypePrefix, case-sensitive; any other text is Desk.
DeviceType deviceTypeFromPrefix(const QString &prefix);

CstaDeviceType toCstaType(DeviceType type);
CstaDeviceCallControlMode toCstaType(DeviceCallControlMode mode);
DeviceType fromCstaType(CstaDeviceType type);

// The softphone's device id is the user's login name, optionally behind the
// softphone alias and a full stop. Compared without case when caseInsensitive.
DeviceType deviceTypeFromDeviceId(const QString &deviceId, const QString &loginName, bool caseInsensitive);
// The same for the logged-in user; case is ignored when the PBX offers
// case-insensitive device ids. GUI thread.
DeviceType deviceTypeFromDeviceId(const QString &deviceId);

Q_DECLARE_METATYPE(DeviceType)
Q_DECLARE_METATYPE(DeviceState)
Q_DECLARE_METATYPE(DeviceCallControlMode)
Q_DECLARE_METATYPE(Device)
