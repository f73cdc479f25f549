#pragma once

#include <QString>

// The shared keys of the settings store. A section ends in "/"; a key is a
// section joined with a leaf; bare leaves are placed by their users under a
// section of their own or inside a group opened with Settings::beginGroup
// (for example "hotKey" inside the group Integration/ScreenDial). The texts
// are read back from settings files of earlier runs: never change them.
// Each constant exists once and is built, after the constants it is made
// of, during static initialisation.

extern const QString cSaveFolder;
extern const QString cSectionLogin;
extern const QString cUserId;
extern const QString cSilentLogin;
extern const QString cSectionUI;
extern const QString cNavigation;
extern const QString cGeometry;
extern const QString cPosition;
extern const QString cFilterBy;
extern const QString cSortBy;
extern const QString cCurrentTab;
extern const QString cActiveRole;
extern const QString cTimestamp;
extern const QString cSectionAutoPresenceChange;
extern const QString cSystemLock;
extern const QString cSubSectionActivity;
extern const QString cPresenceChangeOnBeRightBack;
extern const QString cPresenceChangeOnBeRightBackInterval;
extern const QString cPresenceChangeOnNotAvailable;
extern const QString cPresenceChangeOnNotAvailableInterval;
extern const QString cSectionDevice;
extern const QString cDevice;
extern const QString cDeviceType;
extern const QString cDeviceHistory;
extern const QString cDeviceTypeHistory;
extern const QString cSectionCalls;
extern const QString cTransfer;
extern const QString cDismissFrom;
extern const QString cRecentNumber;
extern const QString cSoftphone;
extern const QString cOutputVolume;
extern const QString cAutoAnswer;
extern const QString cPrimaryPlayback;
extern const QString cSecondaryPlayback;
extern const QString cCapture;
extern const QString cSecondCwtVolume;
extern const QString cEchoCancellationMode;
extern const QString cUseDefault;
extern const QString cDeviceName;
extern const QString cDeviceEnabled;
extern const QString cSectionAudio;
extern const QString cSoundNtf;
extern const QString cVmPlay;
extern const QString cVmRecord;
extern const QString cConfAudio;
extern const QString cSectionVideo;
extern const QString cCamera;
extern const QString cConfVideo;
extern const QString cSectionIntegration;
extern const QString cSynchronizeConference;
extern const QString cConferenceCalendarAction;
extern const QString cCalendar;
extern const QString cSubSectionScreenDial;
extern const QString cScreenDialHotKey;
// A value, not a key: the default of the screen-dial hot key.
extern const QString cDefaultScreenDialHotKeyValue;
extern const QString cScreenDialCallsPrefix;
extern const QString cSectionPopups;
extern const QString cPopupHideReason;
extern const QString cPopupTimeInterval;
extern const QString cPopupLocation;
extern const QString cSectionCallPopup;
extern const QString cPopupActivateUi;
extern const QString cSubSectionPopupNoBind;
extern const QString cShowNoBindPopup;
extern const QString cSectionAlerts;
extern const QString cAlertPresenceBook;
extern const QString cSectionVoiceMail;
extern const QString cMaxIgnoredVoiceMailId;
extern const QString cVoiceMailSaveFolder;
extern const QString cBrowseDir;
extern const QString cSectionFax;
extern const QString cPaperRotation;
extern const QString cPaper;
extern const QString cFaxBrowseDir;
extern const QString cFaxBrowseNameFilter;
extern const QString cFitToPaper;
extern const QString cTransform;
extern const QString cFaxSaveFolder;
extern const QString cSectionFiles;
extern const QString cFileBrowseDir;
extern const QString cSubSectionMyImage;
extern const QString cMyImageBrowseDir;
extern const QString cSectionChatGroups;
extern const QString cSectionConferences;
extern const QString cSectionNewConferences;
extern const QString cConferencePreview;
extern const QString cSectionSync;
extern const QString cSectionQueueMonitor;
extern const QString cSubSectionQMView;
extern const QString cQMViewColumns;
extern const QString cQMViewSorting;
