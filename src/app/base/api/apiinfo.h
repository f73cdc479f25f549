#pragma once

#include <QHash>
#include <QMetaType>
#include <QSet>

// The PBX's API version, sent at login; compared numerically. Unknown (0)
// before a login or when the PBX sent no usable version.
enum class ApiVersion : quint32 {
    Unknown = 0,
    V18 = 18,
    V19 = 19,
    V20 = 20,
    V21 = 21,
    V22 = 22,
    V23 = 23,
    V24 = 24,
    V25 = 25,
};

// The named features of the PBX's API. The numbers are fixed; a set may hold
// numbers without a name, which nothing tests.
enum class ApiFeature : quint32 {
    SendFax = 0,
    Sms = 1,
    Mms = 2,
    FaxCoverPages = 3,
    ExternalWebChats = 4,
    CallAttachedData = 5,
    CallMonitoring = 6,
    ScreenSharing = 7,
    ChatMessageEdit = 8,
    DeleteMessages = 9,
    PasswordRules = 10,
    CallVideo = 11,
    AgentChats = 12,
    ChatFileTransfer = 13,
    UserVideoCapability = 14,
    WebLinkExpiration = 15,
    CallActionSets = 16,
    ChatGroupConferences = 17,
    ConferenceParticipantMute = 18,
    ConferenceVideo = 19,
    QueueMonitoring = 20,
    UserProfileSupport = 21,
    WebTokenInHeader = 22,
    ConferenceInvitationAnswers = 23,
    SpeedDial = 24,
    OtherUserPresenceControl = 25,
    CallRecordingProfile = 26,
    MailboxStorageInfo = 27,
    Reserved28 = 28,
    GroupConferences = 29,
    ConferenceLeave = 30,
    ConferenceInviteByCall = 31,
    LogoutWait = 32,
    CaseInsensitiveDeviceId = 33,
    ClientUpdate = 34,
    MailboxTrash = 35,
    ChatMessageDelete = 36,
    ChatMessageForwardReply = 37,
    TrustedDevice = 38,
    SoftphoneHold = 39,
    AgentSms = 40,
    PersonalContacts = 41,
    Departments = 42,
    SmsToAnyNumber = 43,
    Transcription = 44,
    AgentGroupCallLog = 45,
};

inline uint qHash(ApiFeature feature, uint seed = 0)
{
    return ::qHash(quint32(feature), seed);
}

using ApiFeatures = QSet<ApiFeature>;

// What the logged-in PBX offers. The empty value (version Unknown, no
// features) stands between logins.
struct ApiInfo
{
    ApiVersion version = ApiVersion::Unknown;
    ApiFeatures features;

    bool operator==(const ApiInfo &other) const { return version == other.version && features == other.features; }
    bool operator!=(const ApiInfo &other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(ApiVersion)
Q_DECLARE_METATYPE(ApiFeature)
Q_DECLARE_METATYPE(ApiFeatures)
Q_DECLARE_METATYPE(ApiInfo)

// Registers "ApiVersion", "ApiFeature", "ApiFeatures" (iterable as a
// sequence inside a variant) and "ApiInfo" with the meta-type system. Safe
// to call more than once and from any thread.
void registerApiTypes();
