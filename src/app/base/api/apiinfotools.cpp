#include "app/base/api/apiinfotools.h"

#include <QVector>

#include <limits>

#include <utility>

namespace {

using Row = std::pair<ApiVersion, QVector<ApiFeature>>;

// The features each API version adds, in descending version order.
const QVector<Row> &versionTable()
{
    static const QVector<Row> table{
        {ApiVersion::V24, {ApiFeature::Transcription, ApiFeature::AgentGroupCallLog}},
        {ApiVersion::V23, {ApiFeature::SmsToAnyNumber}},
        {ApiVersion::V22, {ApiFeature::AgentSms, ApiFeature::PersonalContacts, ApiFeature::Departments}},
        {ApiVersion::V21,
         {ApiFeature::MailboxStorageInfo, ApiFeature::Reserved28, ApiFeature::GroupConferences,
          ApiFeature::ConferenceLeave, ApiFeature::ConferenceInviteByCall, ApiFeature::LogoutWait,
          ApiFeature::CaseInsensitiveDeviceId, ApiFeature::ClientUpdate, ApiFeature::MailboxTrash,
          ApiFeature::ChatMessageDelete, ApiFeature::ChatMessageForwardReply, ApiFeature::SoftphoneHold}},
        {ApiVersion::V20,
         {ApiFeature::ConferenceInvitationAnswers, ApiFeature::SpeedDial, ApiFeature::OtherUserPresenceControl,
          ApiFeature::CallRecordingProfile}},
        {ApiVersion::V19,
         {ApiFeature::ChatFileTransfer, ApiFeature::UserVideoCapability, ApiFeature::WebLinkExpiration,
          ApiFeature::CallActionSets, ApiFeature::ChatGroupConferences, ApiFeature::ConferenceParticipantMute,
          ApiFeature::ConferenceVideo, ApiFeature::QueueMonitoring, ApiFeature::UserProfileSupport,
          ApiFeature::WebTokenInHeader}},
        {ApiVersion::V18,
         {ApiFeature::FaxCoverPages, ApiFeature::ExternalWebChats, ApiFeature::CallAttachedData,
          ApiFeature::ScreenSharing, ApiFeature::ChatMessageEdit, ApiFeature::DeleteMessages,
          ApiFeature::PasswordRules, ApiFeature::CallVideo, ApiFeature::AgentChats}},
    };
    return table;
}

} // namespace

namespace ApiInfoTools {

ApiVersion versionFromLogin(qint64 apiVersion)
{
    if (apiVersion < 1 || apiVersion > qint64(std::numeric_limits<quint32>::max()))
        return ApiVersion::Unknown;
    return ApiVersion(quint32(apiVersion));
}

ApiFeatures fromCapabilities(quint32 flags)
{
    ApiFeatures features;
    if (flags & CapabilitySms)
        features.insert(ApiFeature::Sms);
    if (flags & CapabilityMms)
        features.insert(ApiFeature::Mms);
    return features;
}

ApiFeature fromCapability(quint32 capability)
{
    return capability == CapabilityMms ? ApiFeature::Mms : ApiFeature::Sms;
}

ApiInfo loginInfo(const ApiLoginAttributes &attributes)
{
    ApiInfo info;
    info.version = versionFromLogin(attributes.apiVersion);
    if (info.version < ApiVersion::V21 || attributes.homeResidency)
        info.features.insert(ApiFeature::SendFax);
    info.features.unite(fromCapabilities(attributes.capabilities));
    if (info.version > ApiVersion::V18 || attributes.canMonitor)
        info.features.insert(ApiFeature::CallMonitoring);
    if (attributes.trustedDeviceOn)
        info.features.insert(ApiFeature::TrustedDevice);
    return info;
}

ApiFeatures availableFeatures(ApiVersion version)
{
    ApiFeatures features;
    for (const Row &row : versionTable()) {
        if (row.first > version)
            continue;
        for (ApiFeature feature : row.second)
            features.insert(feature);
    }
    return features;
}

ApiInfo actualInfo(const ApiInfo &info)
{
    if (info.version == ApiVersion::Unknown)
        return info;
    ApiInfo result = info;
    result.features.unite(availableFeatures(info.version));
    return result;
}

bool followsForeignSystem(ApiVersion version)
{
    return version <= ApiVersion::V20;
}

bool followsProfileSms(ApiVersion version)
{
    return version >= ApiVersion::V21;
}

bool followsProfileMms(ApiVersion version)
{
    return version >= ApiVersion::V22;
}

} // namespace ApiInfoTools

void registerApiTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<ApiVersion>("ApiVersion");
        qRegisterMetaType<ApiFeature>("ApiFeature");
        qRegisterMetaType<ApiFeatures>("ApiFeatures");
        qRegisterMetaType<ApiInfo>("ApiInfo");
        return true;
    }();
    Q_UNUSED(registered)
}
