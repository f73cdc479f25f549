#pragma once

#include "session/devicetypes.h"

#include <QList>
#include <QString>

#include <memory>

class DeviceConfigurationPrivate;
class QAction;
class QMenu;
class QWidget;

// The call-control mode keys of a login profile's settings. The leaf of
// the first begins with the Cyrillic letter es (U+0441), as existing
// settings hold it.
extern const QString DeviceCallControlModeKey;           // "Device/сallControlMode"
extern const QString DeviceCallControlModeSingleLineKey; // "Device/singleLineMode", no longer written

// The stored device settings of one login profile: a copyable value that
// shares one settings object. GUI thread.
class DeviceConfiguration
{
public:
    // The current login profile.
    DeviceConfiguration();
    // The named login profile ("<login name>/<host>").
    explicit DeviceConfiguration(const QString &profile);

    // The stored mode; without it the older boolean decides; without
    // either, MultiLine.
    DeviceCallControlMode callControlMode() const;
    void setCallControlMode(DeviceCallControlMode mode);

private:
    std::shared_ptr<DeviceConfigurationPrivate> d;
};

namespace DeviceTools {
// The mode in force: the user profile's, when the PBX lets the profile
// define it (API feature 21) and it does; else the stored one.
DeviceCallControlMode resolveCallControlMode();
// Adds an action per recently bound device the user may bind (most recent
// first); each action's data is the stored type name and the device id.
QList<QAction *> addRecentDeviceActions(QMenu *menu);
// A menu, owned by parent, that moves the ringing call to a recently bound
// device (or to the softphone when there is no history).
QMenu *createRecentDeviceMenu(const QString &callId, QWidget *parent);
} // namespace DeviceTools
