#include "app/base/settings/settingsbridge.h"

#include <QCoreApplication>

const char *const UseSystemDefaultStr = QT_TRANSLATE_NOOP("SettingsBridge", "Use system default");

class SettingsBridgeHolder
{
public:
    SettingsBridge bridge;
};

Q_GLOBAL_STATIC(SettingsBridgeHolder, settingsBridgeHolder)

SettingsBridge *SettingsBridge::instance()
{
    return &settingsBridgeHolder()->bridge;
}

SettingsBridge::SettingsBridge(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<PasswordQuality>("PasswordQuality");
    // Queued listeners (the data hub) receive the time stamps by this name.
    qRegisterMetaType<time_t>("time_t");
}

void SettingsBridge::changeSoftPhoneSIP()
{
    emit softPhoneSIPChanged();
}

void SettingsBridge::changeSoftPhoneDevices()
{
    emit softPhoneDevicesChanged();
}

void SettingsBridge::changeSoftPhoneAudioSettings()
{
    emit softPhoneAudioSettingsChanged();
}

void SettingsBridge::changeDeviceMode()
{
    emit deviceModeChanged();
}

void SettingsBridge::changeGeneral()
{
    emit generalChanged();
}

void SettingsBridge::changeIntegration()
{
    emit integrationChanged();
}

void SettingsBridge::changeSoundNtfEnabled()
{
    emit soundNtfEnabledChanged();
}

void SettingsBridge::changePopup()
{
    emit popupChanged();
}

void SettingsBridge::changeMsgOldTime(time_t timestamp, bool reset)
{
    emit msgOldTimeChanged(timestamp, reset);
}

void SettingsBridge::changeCallOldTime(time_t timestamp, bool reset)
{
    emit callOldTimeChanged(timestamp, reset);
}

void SettingsBridge::changePresenceOnSystemLock()
{
    emit presenceOnSystemLockStateChanged();
}

void SettingsBridge::changePresenceOnNoActivity()
{
    emit presenceOnNoActivityStateChanged();
}

void SettingsBridge::getPasswordRequirements()
{
    emit passwordRequirementsRequested();
}

void SettingsBridge::changePasswordRequirements(const QString &requirements)
{
    emit passwordRequirementsChanged(requirements);
}

void SettingsBridge::changePassword(const QString &oldPassword, const QString &newPassword)
{
    emit changePasswordRequested(oldPassword, newPassword);
}

void SettingsBridge::validatePassword(const QString &password)
{
    emit validatePasswordRequested(password);
}

void SettingsBridge::reloadSilentAgentLogin()
{
    emit silentAgentLoginReloadRequired();
}

void SettingsBridge::setAlwaysShowPreviewEnabled(bool enabled)
{
    emit alwaysShowPreviewChanged(enabled);
}

void SettingsBridge::loggingEnabledDidChange()
{
    emit loggingEnabledChanged();
}

void SettingsBridge::notifyRireEnabledChanged()
{
    emit rireEnabledChanged();
}

void SettingsBridge::notifyRireGeneralChanged()
{
    emit rireGeneralChanged();
}

void SettingsBridge::notifyRireActionsChanged()
{
    emit rireActionsChanged();
}

void SettingsBridge::notifyRireDoNotPerformChanged()
{
    emit rireDoNotPerformChanged();
}

void SettingsBridge::notifyRireConversionChanged()
{
    emit rireConversionChanged();
}

void SettingsBridge::notifyCaptionFontChanged()
{
    emit captionFontChanged();
}

void SettingsBridge::notifyMyCaptionEnabledChanged()
{
    emit myCaptionEnabledChanged();
}

void SettingsBridge::notifyCaptionSaveModeChanged()
{
    emit captionSaveModeChanged();
}

void SettingsBridge::setSoftPhonePassword(const QString &pwd)
{
    const bool required = pwd.isEmpty();
    if (required == m_softPhonePinUiRequired)
        return;
    m_softPhonePinUiRequired = required;
    emit softPhonePinUiRequired(required);
}

void SettingsBridge::setSoftPhoneActive(bool active)
{
    if (active == m_softPhoneAudioEnabled)
        return;
    m_softPhoneAudioEnabled = active;
    emit softPhoneAudioEnabled(active);
}

void SettingsBridge::setSoftPhoneDevices(const Dovra::ISoundDevices &playback, const Dovra::ISoundDevices &capture)
{
    m_playbackDevices = &playback;
    m_captureDevices = &capture;
    emit softPhoneDevicesAssigned(playback, capture);
}
