#pragma once

#include <QString>

// The shared keys of the settings store. A section ends in "/"; a key is a
// section joined with a leaf; bare leaves are placed by their users under a
// section of their own or inside a group opened with Settings::beginGroup
// (for example "hotKey" inside the group Integration/ScreenDial). The texts
// are read back from settings files of earlier runs: never change them.
// Each constant is an inline variable: it exists once in the program and,
// being defined in this header, is built before any constant of another
// unit that includes the header and is made from it.

inline const QString cSaveFolder = QStringLiteral("saveFolder");
inline const QString cSectionLogin = QStringLiteral("Login/");
inline const QString cUserId = cSectionLogin + QStringLiteral("userId");
inline const QString cSilentLogin = cSectionLogin + QStringLiteral("silent");
inline const QString cSectionUI = QStringLiteral("UI/");
inline const QString cNavigation = cSectionUI + QStringLiteral("Navigation/");
inline const QString cGeometry = QStringLiteral("geometry");
inline const QString cPosition = QStringLiteral("position");
inline const QString cFilterBy = QStringLiteral("filterBy");
inline const QString cSortBy = QStringLiteral("sortBy");
inline const QString cCurrentTab = QStringLiteral("currentTab");
inline const QString cActiveRole = QStringLiteral("activeRole");
inline const QString cTimestamp = QStringLiteral("timestamp");
inline const QString cSectionAutoPresenceChange = QStringLiteral("AutoPresenceChange/");
inline const QString cSystemLock = cSectionAutoPresenceChange + QStringLiteral("systemLock");
inline const QString cSubSectionActivity = cSectionAutoPresenceChange + QStringLiteral("activity/");
inline const QString cPresenceChangeOnBeRightBack = cSubSectionActivity + QStringLiteral("onBeRightBack");
inline const QString cPresenceChangeOnBeRightBackInterval = cSubSectionActivity + QStringLiteral("onBeRightBackInterval");
inline const QString cPresenceChangeOnNotAvailable = cSubSectionActivity + QStringLiteral("onNotAvailable");
inline const QString cPresenceChangeOnNotAvailableInterval = cSubSectionActivity + QStringLiteral("onNotAvailableInterval");
inline const QString cSectionDevice = QStringLiteral("Device/");
inline const QString cDevice = cSectionDevice + QStringLiteral("assigned");
inline const QString cDeviceType = cSectionDevice + QStringLiteral("assignedType");
inline const QString cDeviceHistory = cSectionDevice + QStringLiteral("assignedHistory");
inline const QString cDeviceTypeHistory = cSectionDevice + QStringLiteral("assignedTypeHistory");
inline const QString cSectionCalls = QStringLiteral("Calls/");
inline const QString cTransfer = QStringLiteral("transfer");
inline const QString cDismissFrom = QStringLiteral("dismissFrom");
inline const QString cRecentNumber = cSectionCalls + QStringLiteral("recentNumber");
inline const QString cSoftphone = QStringLiteral("Softphone/");
inline const QString cOutputVolume = cSoftphone + QStringLiteral("outputVolume");
inline const QString cAutoAnswer = cSoftphone + QStringLiteral("intAutoAnswer");
inline const QString cPrimaryPlayback = cSoftphone + QStringLiteral("primaryPlayback");
inline const QString cSecondaryPlayback = cSoftphone + QStringLiteral("secondaryPlayback");
inline const QString cCapture = cSoftphone + QStringLiteral("capture");
inline const QString cSecondCwtVolume = cSoftphone + QStringLiteral("secondCwtVolume");
inline const QString cEchoCancellationMode = cSoftphone + QStringLiteral("echoCancellationMode");
inline const QString cUseDefault = QStringLiteral("useDefault");
inline const QString cDeviceName = QStringLiteral("device");
inline const QString cDeviceEnabled = QStringLiteral("enabled");
inline const QString cSectionAudio = QStringLiteral("Audio/");
inline const QString cSoundNtf = cSectionAudio + QStringLiteral("soundNtf");
inline const QString cVmPlay = cSectionAudio + QStringLiteral("vmPlay");
inline const QString cVmRecord = cSectionAudio + QStringLiteral("vmRecord");
inline const QString cConfAudio = cSectionAudio + QStringLiteral("confAudioEnabled");
inline const QString cSectionVideo = QStringLiteral("Video/");
inline const QString cCamera = cSectionVideo + QStringLiteral("camera");
inline const QString cConfVideo = cSectionVideo + QStringLiteral("confVideoEnabled");
inline const QString cSectionIntegration = QStringLiteral("Integration/");
inline const QString cSynchronizeConference = cSectionIntegration + QStringLiteral("synchronizeConference");
inline const QString cConferenceCalendarAction = cSectionIntegration + QStringLiteral("conferenceCalendarAction");
inline const QString cCalendar = cSectionIntegration + QStringLiteral("calendar");
inline const QString cSubSectionScreenDial = cSectionIntegration + QStringLiteral("ScreenDial");
inline const QString cScreenDialHotKey = QStringLiteral("hotKey");
// A value, not a key: the default of the screen-dial hot key.
inline const QString cDefaultScreenDialHotKeyValue = QStringLiteral("Ctrl+F12");
inline const QString cScreenDialCallsPrefix = QStringLiteral("callsPrefix");
inline const QString cSectionPopups = QStringLiteral("Popups/");
inline const QString cPopupHideReason = cSectionPopups + QStringLiteral("behavior");
inline const QString cPopupTimeInterval = cSectionPopups + QStringLiteral("showFor");
inline const QString cPopupLocation = cSectionPopups + QStringLiteral("location");
inline const QString cSectionCallPopup = cSectionPopups + QStringLiteral("Calls/");
inline const QString cPopupActivateUi = cSectionCallPopup + QStringLiteral("activateUi");
inline const QString cSubSectionPopupNoBind = cSectionPopups + QStringLiteral("NoBind/");
inline const QString cShowNoBindPopup = cSubSectionPopupNoBind + QStringLiteral("show");
inline const QString cSectionAlerts = QStringLiteral("Alerts/");
inline const QString cAlertPresenceBook = cSectionAlerts + QStringLiteral("presenceBook");
inline const QString cSectionVoiceMail = QStringLiteral("VoiceMail/");
inline const QString cMaxIgnoredVoiceMailId = QStringLiteral("maxIgnoredId");
inline const QString cVoiceMailSaveFolder = cSectionVoiceMail + cSaveFolder;
inline const QString cBrowseDir = QStringLiteral("browseDir");
inline const QString cSectionFax = QStringLiteral("Fax/");
inline const QString cPaperRotation = cSectionFax + QStringLiteral("rotation");
inline const QString cPaper = cSectionFax + QStringLiteral("paper");
inline const QString cFaxBrowseDir = cSectionFax + cBrowseDir;
inline const QString cFaxBrowseNameFilter = cSectionFax + QStringLiteral("browseNameFilter");
inline const QString cFitToPaper = cSectionFax + QStringLiteral("fitToPaper");
inline const QString cTransform = cSectionFax + QStringLiteral("transform");
inline const QString cFaxSaveFolder = cSectionFax + cSaveFolder;
inline const QString cSectionFiles = QStringLiteral("Files/");
inline const QString cFileBrowseDir = cSectionFiles + cBrowseDir;
inline const QString cSubSectionMyImage = QStringLiteral("MyImage/");
inline const QString cMyImageBrowseDir = cSubSectionMyImage + cBrowseDir;
inline const QString cSectionChatGroups = QStringLiteral("ChatGroups/");
inline const QString cSectionConferences = QStringLiteral("CallConferences/");
inline const QString cSectionNewConferences = cSectionConferences + QStringLiteral("new");
inline const QString cConferencePreview = cSectionConferences + QStringLiteral("preview");
inline const QString cSectionSync = QStringLiteral("Sync/");
inline const QString cSectionQueueMonitor = QStringLiteral("QueueMonitor/");
inline const QString cSubSectionQMView = cSectionQueueMonitor + QStringLiteral("View/");
inline const QString cQMViewColumns = QStringLiteral("columns");
inline const QString cQMViewSorting = QStringLiteral("sorting");
