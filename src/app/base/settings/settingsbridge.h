#pragma once

#include "app/base/settings/passwordquality.h"

#include <QObject>
#include <QString>

#include <ctime>

namespace Dovra {
class ISoundDevices;
}

// "Use system default": the entry of the device choosers that follows the
// system's default device.
extern const char *const UseSystemDefaultStr;

// The process-wide relay of settings changes and of the password and
// softphone-settings requests between the views and the data hub. Its
// change and notify slots only emit their signal; three slots keep state.
// GUI thread; no lock.
class SettingsBridge : public QObject
{
    Q_OBJECT

public:
    static SettingsBridge *instance();

    bool isSoftPhonePinUiRequired() const { return m_softPhonePinUiRequired; }
    bool isSoftPhoneAudioEnabled() const { return m_softPhoneAudioEnabled; }
    // Owned by the softphone; null until it announced its devices.
    const Dovra::ISoundDevices *softPhonePlaybackDevices() const { return m_playbackDevices; }
    const Dovra::ISoundDevices *softPhoneCaptureDevices() const { return m_captureDevices; }

public slots:
    void changeSoftPhoneSIP();
    void changeSoftPhoneDevices();
    void changeSoftPhoneAudioSettings();
    void changeDeviceMode();
    void changeGeneral();
    void changeIntegration();
    void changeSoundNtfEnabled();
    void changePopup();
    void changeMsgOldTime(time_t timestamp, bool reset = false);
    void changeCallOldTime(time_t timestamp, bool reset = false);
    void changePresenceOnSystemLock();
    void changePresenceOnNoActivity();
    void getPasswordRequirements();
    void changePasswordRequirements(const QString &requirements);
    void changePassword(const QString &oldPassword, const QString &newPassword);
    void validatePassword(const QString &password);
    void reloadSilentAgentLogin();
    void setSoftPhonePassword(const QString &pwd);
    void setSoftPhoneActive(bool active);
    void setSoftPhoneDevices(const Dovra::ISoundDevices &playback, const Dovra::ISoundDevices &capture);
    void setAlwaysShowPreviewEnabled(bool enabled);
    void loggingEnabledDidChange();
    void notifyRireEnabledChanged();
    void notifyRireGeneralChanged();
    void notifyRireActionsChanged();
    void notifyRireDoNotPerformChanged();
    void notifyRireConversionChanged();
    void notifyCaptionFontChanged();
    void notifyMyCaptionEnabledChanged();
    void notifyCaptionSaveModeChanged();

signals:
    void softPhoneSIPChanged();
    void softPhoneDevicesChanged();
    void softPhoneAudioSettingsChanged();
    void deviceModeChanged();
    void generalChanged();
    void integrationChanged();
    void soundNtfEnabledChanged();
    void popupChanged();
    void msgOldTimeChanged(time_t timestamp, bool reset);
    void callOldTimeChanged(time_t timestamp, bool reset);
    void presenceOnSystemLockStateChanged();
    void presenceOnNoActivityStateChanged();
    void passwordRequirementsRequested();
    void passwordRequirementsChanged(const QString &requirements);
    void changePasswordRequested(const QString &oldPassword, const QString &newPassword);
    void validatePasswordRequested(const QString &password);
    void silentAgentLoginReloadRequired();
    void softPhonePinUiRequired(bool required);
    void softPhoneAudioEnabled(bool enabled);
    void softPhoneDevicesAssigned(const Dovra::ISoundDevices &playback, const Dovra::ISoundDevices &capture);
    void alwaysShowPreviewChanged(bool enabled);
    void loggingEnabledChanged();
    void rireEnabledChanged();
    void rireGeneralChanged();
    void rireActionsChanged();
    void rireDoNotPerformChanged();
    void rireConversionChanged();
    void captionFontChanged();
    void myCaptionEnabledChanged();
    void captionSaveModeChanged();

    // The session's answers, connected straight to these by the data hub.
    void changePasswordResult(bool successful);
    void changePasswordAvailable(bool available);
    void validatePasswordResult(const QString &password, PasswordQuality quality, const QString &description);

private:
    explicit SettingsBridge(QObject *parent = nullptr);
    friend class SettingsBridgeHolder;

    bool m_softPhonePinUiRequired = false;
    bool m_softPhoneAudioEnabled = false;
    const Dovra::ISoundDevices *m_playbackDevices = nullptr; // Not owned.
    const Dovra::ISoundDevices *m_captureDevices = nullptr;  // Not owned.
};
