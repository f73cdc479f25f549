#include "data/users/usercstaconversion.h"

#include "csta/messages/addressbook.h"

namespace {

QString utf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::optional<Presence> agentPresence(const std::string &text)
{
    if (text.empty())
        return std::nullopt;
    return StringConverter<Presence>::fromString(utf8(text));
}

struct StatusRow
{
    quint32 protocol;
    quint32 feature;
    quint32 status;
};

const StatusRow kStatusRows[] = {
    {USER_ACCEPTS_IM, quint32(UserClientFeature::Chat), 0},
    {USER_ACCEPTS_BIN_IM, quint32(UserClientFeature::FileTransfer), 0},
    {USER_HAS_ANSWERED_CALL, 0, quint32(UserStatusFlag::AnsweredCall)},
    {USER_HAS_RINGING_CALL, 0, quint32(UserStatusFlag::RingingCall)},
    {USER_HOLDING_CALL, 0, quint32(UserStatusFlag::HoldingCall)},
    {USER_ACCEPTS_WEBCHAT, quint32(UserClientFeature::WebChat), 0},
    {USER_IN_CHAT, 0, quint32(UserStatusFlag::WebChatActive)},
    {USER_IN_CHAT_NO_MORE_LINES, 0, quint32(UserStatusFlag::WebChatNoMoreLines)},
    {USER_ON_CALL_NO_MORE_LINES, 0, quint32(UserStatusFlag::CallNoMoreLines)},
    {USER_CURRENT_NODE_DISCONNECTED, 0, quint32(UserStatusFlag::KivNetworkNodeDisconnected)},
    {USER_FAILOVER_LOGIN, 0, quint32(UserStatusFlag::KivNetworkFailoverLogin)},
    {USER_FAILOVER_CALLS, 0, quint32(UserStatusFlag::KivNetworkDisconnectedCallsToFailover)},
    {USER_SWITCHING_KIVNODE, 0, quint32(UserStatusFlag::KivNetworkSwitchingNode)},
    {USER_ACCEPTS_SCREEN_SHARING, quint32(UserClientFeature::ScreenSharing), 0},
    {USER_HAS_SCREEN_SHARING, 0, quint32(UserStatusFlag::ScreenSharingActive)},
    {USER_ACCEPTS_VIDEO, quint32(UserClientFeature::Video), 0},
    {USER_ACCEPTS_VIDEOCONFERENCE, quint32(UserClientFeature::VideoConference), 0},
    {USER_ACCEPTS_SCHED_CONF, quint32(UserClientFeature::ConferenceGroups), 0},
    {USER_ACCEPTS_CONF_GROUP, quint32(UserClientFeature::AdhocOngoingConferenceGroups), 0},
};

} // namespace

namespace UserCSTAConversion {

UserClientType fromCSTAType(CSTAClientType type)
{
    const quint32 value = quint32(type);
    if (value != 0 && value <= 64 && (value & (value - 1)) == 0)
        return UserClientType(value);
    return UserClientType(0);
}

UserClientTypes fromCSTAType(QFlags<CSTAClientType> types)
{
    UserClientTypes result;
    for (quint32 bit = 1; bit <= 64; bit <<= 1) {
        if (quint32(types) & bit)
            result |= fromCSTAType(CSTAClientType(bit));
    }
    return result;
}

UserClientFeature clientFeatureFromCSTAType(CSTAUserKivStatus status)
{
    for (const StatusRow &row : kStatusRows) {
        if (row.protocol == quint32(status))
            return UserClientFeature(row.feature);
    }
    return UserClientFeature(0);
}

UserClientFeatures clientFeaturesFromCSTAType(QFlags<CSTAUserKivStatus> status)
{
    UserClientFeatures features;
    for (const StatusRow &row : kStatusRows) {
        if ((quint32(status) & row.protocol) && row.feature)
            features |= UserClientFeature(row.feature);
    }
    // Scheduled conferences also mean the unmute request is understood.
    if (quint32(status) & USER_ACCEPTS_SCHED_CONF)
        features |= UserClientFeature::ConferenceUnmuteRequest;
    return features;
}

UserStatusFlag fromCSTAType(CSTAUserKivStatus status)
{
    for (const StatusRow &row : kStatusRows) {
        if (row.protocol == quint32(status))
            return UserStatusFlag(row.status);
    }
    return UserStatusFlag(0);
}

UserStatus fromCSTAType(QFlags<CSTAUserKivStatus> status)
{
    UserStatus result;
    for (const StatusRow &row : kStatusRows) {
        if ((quint32(status) & row.protocol) == row.protocol && row.status)
            result |= UserStatusFlag(row.status);
    }
    return result;
}

UserStatusDetails fromCSTAType(const UserStatusParams &params)
{
    UserStatusDetails details;
    details.clients.types = fromCSTAType(QFlags<CSTAClientType>(CSTAClientType(params.clients)));
    const QFlags<CSTAUserKivStatus> status(CSTAUserKivStatus(params.kivStatus));
    details.clients.features = clientFeaturesFromCSTAType(status);
    details.status = fromCSTAType(status);
    details.presence = StringConverter<Presence>::fromString(utf8(params.status));
    details.presenceNote = utf8(params.presenceNote);
    details.agentPresence = agentPresence(params.agentStatus);
    return details;
}

User fromCSTAType(const AbEntry &entry)
{
    User user;
    user.id = utf8(entry.jid);
    user.sourceType = UserSourceType::Kiv;
    if (entry.isBuddy)
        user.attributes = UserAttribute::Favorited;
    user.kivID = KivID(entry.homeSystem);
    user.firstName = utf8(entry.firstName);
    user.lastName = utf8(entry.lastName);
    user.workPhoneNumber = utf8(entry.businessPhone);
    user.mobilePhoneNumber = utf8(entry.cellPhone);
    user.homePhoneNumber = utf8(entry.homePhone);
    user.did = utf8(entry.did);
    user.email = utf8(entry.email);
    user.imageFile = utf8(entry.image);
    user.departmentID = utf8(entry.department);
    const UserStatusDetails details = fromCSTAType(static_cast<const UserStatusParams &>(entry));
    user.clients = details.clients;
    user.status = details.status;
    user.presence = details.presence;
    user.presenceNote = details.presenceNote;
    user.agentPresence = details.agentPresence;
    user.profileIDs.profileID = utf8(entry.profileId);
    user.profileIDs.callRecordingProfileID = utf8(entry.callRecProfileId);
    return user;
}

QList<User> fromCSTAType(const std::vector<AbEntry> &entries)
{
    QList<User> users;
    users.reserve(int(entries.size()));
    for (const AbEntry &entry : entries)
        users.append(fromCSTAType(entry));
    return users;
}

} // namespace UserCSTAConversion
