#include "ui/pages/page/pageopen.h"

#include "ui/pages/page/partypages.h"

#include <QHash>

namespace {

using namespace PageTypes;

std::function<bool(int)> &apiFeatureTest()
{
    static std::function<bool(int)> test;
    return test;
}

std::function<bool(int)> &profileFeatureTest()
{
    static std::function<bool(int)> test;
    return test;
}

QHash<int, std::function<QVariant(const QVariant &)>> &hostValueFunctions()
{
    static QHash<int, std::function<QVariant(const QVariant &)>> functions;
    return functions;
}

bool apiFeature(int feature)
{
    return apiFeatureTest() && apiFeatureTest()(feature);
}

bool profileFeature(int flag)
{
    return profileFeatureTest() && profileFeatureTest()(flag);
}

PartyId toParty(const QVariant &value)
{
    return value.canConvert<PartyId>() ? value.value<PartyId>() : PartyId();
}

bool chatFor(const QVariant &value)
{
    return isChatAvailable(toParty(value).type, true);
}

struct Host
{
    PageData page;
    bool root = false;
};

std::optional<Host> hostFor(PageType type, const QVariant &data, const QVariant &passed)
{
    const PartyId party = toParty(data);
    const QVariant partyText(party.id);
    switch (type) {
    case UnknownNumberInfo:
        return Host{PageData(isChatAvailable(PartyType::Unknown, true) ? UnknownNumberChat : UnknownNumber, data),
                    !chatFor(data)};
    case UnknownNumberCallLog:
        return Host{PageData(isChatAvailable(PartyType::Unknown, true) ? UnknownNumberChat : UnknownNumber, data),
                    true};
    case UnknownNumberCallLogDetails:
    case UserCallLogDetails:
    case WebUserChatCallLogDetails:
    case GroupChatDetails:
    case ConferenceDetails:
    case ConferenceGroupChatDetails:
    case CallLogEditCAD:
        return Host{PageData(CallLog), true};
    case UserCallHistoryDetails:
    case WebUserChatCallHistoryDetails:
    case GroupChatCallHistoryDetails:
        return Host{PageData(CallLog), false};
    case EditContact:
        return Host{PageData(chatFor(data) ? UserChat : LocalUserInfo, data), !chatFor(data)};
    case UserChatFile:
    case UserChatMediaPreview:
    case UserInfo:
    case UserCallLog:
        if (chatFor(data))
            return Host{PageData(UserChat, partyText), true};
        if (type == UserCallLog && party.type == PartyType::LocalUser)
            return Host{PageData(LocalUserInfo, partyText), true};
        return std::nullopt;
    case LocalUserInfo:
        if (chatFor(data))
            return Host{PageData(UserChat, data), false};
        return std::nullopt;
    case UserMonitoredCall:
        return Host{PageData(UserChat, data), true};
    case WebUserChatFile:
        return Host{PageData(WebUserChat, partyText), apiFeature(13)};
    case WebUserChatMediaPreview:
        return Host{PageData(WebUserChat, partyText), true};
    case PersonalContactInfo:
    case PersonalContactCallLog:
        if (chatFor(data))
            return Host{PageData(PersonalContactChat, data), type == PersonalContactCallLog};
        return std::nullopt;
    case PersonalContactEdit:
        return Host{PageData(chatFor(data) ? PersonalContactChat : PersonalContactInfo, data), !chatFor(data)};
    case ChangeChatGroupOwner:
    case GroupChatFile:
    case GroupChatMediaPreview:
    case GroupChatConfParticipant:
    case AddGroupChatConfParticipant:
    case AddChatGroupMember: {
        PageData host(GroupChat, data);
        if (party.type == PartyType::ConferenceChatGroup)
            host = PageData(ConferenceGroupChat, partyText);
        else if (party.type == PartyType::ChatGroup)
            host = PageData(GroupChat, partyText);
        bool root = true;
        if (type == ChangeChatGroupOwner)
            root = party.type == PartyType::ConferenceChatGroup;
        else if (type == AddGroupChatConfParticipant || type == AddChatGroupMember)
            root = false;
        return Host{host, root};
    }
    case GroupChatInvite:
    case GroupChatInfo:
    case ChatGroupConferenceVideo:
    case GroupChatMember:
        return Host{PageData(GroupChat, data), true};
    case AddAgentChatParticipant:
    case TransferAgentChat: {
        const bool fromSession =
            passed.canConvert<PageData>() && passed.value<PageData>().type == ActiveAgentSession;
        return Host{PageData(AgentRoleChat, data), !fromSession};
    }
    case AgentRoleReply:
    case ActiveAgentSession:
    case AgentChatHistory:
    case AgentChatMediaPreview:
        return Host{PageData(AgentRoleChat, data), true};
    case AgentChatFile:
        return Host{PageData(AgentRoleChat, data), apiFeature(13)};
    case AgentGroupCallLogDetails:
        return Host{PageData(AgentGroupCallLog), true};
    case AgentGroupsCallLogDetails:
        return Host{PageData(AgentGroupsCallLog), true};
    case ConferenceGroupChatInfo:
    case ConferenceGroupChatInvite:
    case ConferenceGroupChatMember:
        return Host{PageData(ConferenceGroupChat, data), true};
    case ConferenceEdit:
    case EditConferenceMembers:
    case ScreenShare: {
        const auto function = hostValueFunctions().value(int(type));
        if (!function)
            return std::nullopt;
        const QVariant value = function(data);
        if (type == ScreenShare)
            return Host{value.value<PageData>(), true};
        return Host{PageData(ConferenceGroupChat, value), false};
    }
    case ConferenceParticipants:
    case AddConferenceParticipants:
        return Host{PageData(ConferenceInfo, QStringLiteral("kiv.conference")), true};
    case PendingPartyCAD:
        return Host{associatedPageData(party, PageCategory::Default), true};
    case SpeedDialCallLog:
        if (chatFor(data))
            return Host{PageData(SpeedDialChat, data), false};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

namespace PageOpenServices {
void setApiFeatureTest(std::function<bool(int)> test) { apiFeatureTest() = std::move(test); }
void setUserProfileFeatureTest(std::function<bool(int)> test) { profileFeatureTest() = std::move(test); }
void setHostValueFunction(PageType type, std::function<QVariant(const QVariant &)> function)
{
    hostValueFunctions().insert(int(type), std::move(function));
}
} // namespace PageOpenServices

PageOpenDataV2 makePageOpenData(const PageData &data)
{
    PageOpenDataV2 request{data};
    if (data.type == PageType::Invalid)
        return request;
    const QVariant passed = data.data;
    if ((data.type == AddAgentChatParticipant || data.type == TransferAgentChat) && passed.canConvert<PageData>()
        && passed.userType() == qMetaTypeId<PageData>())
        request.pageData.data = passed.value<PageData>().data;
    const std::optional<Host> host = hostFor(data.type, request.pageData.data, passed);
    if (host) {
        request.hostPage = PageOpenData(host->page);
        request.flags.setFlag(RootPage, host->root);
        return request;
    }
    if (data.type == UserInfo) {
        const PartyId party = toParty(data.data);
        if (party.type == PartyType::LocalUser)
            request.pageData = PageData(LocalUserInfo, party.id);
    }
    return request;
}

bool isOpenPageAllowed(const PageData &data)
{
    const QString me = PartyPageServices::currentUserId();
    switch (data.type) {
    case UserChat:
        return data.data.toString() != me;
    case UserChatFile:
    case UserInfo:
    case UserCallLog: {
        const PartyId party = toParty(data.data);
        if (party.id.isEmpty())
            return false;
        return !(party.type == PartyType::User && !me.isEmpty() && party.id == me);
    }
    case UserMonitoredCall:
        return apiFeature(6) && profileFeature(16);
    case CurrentUserInfo:
        return !me.isEmpty() && data.data.toString() == me;
    case AgentGroupCallLog:
    case AgentGroupsCallLog:
        return apiFeature(45);
    case SendFax:
        return apiFeature(0);
    default:
        return true;
    }
}

bool isOpenPageInTabAllowed(PageType type)
{
    switch (type) {
    case Recent: case Buddy: case Contact: case AddContact: case FilterContact: case RemoveContact:
    case PersonalContactAdd: case ChatGroup: case CreateChatGroup: case JoinChatGroup: case AgentRole: case Fax:
    case VoiceMail: case ForwardVoiceMail: case ReplyVoiceMail: case Conference: case ScheduleEditConference:
    case AddConferenceMembers: case Dial: case ParkedCall: case SpeedDial:
        return false;
    default:
        return true;
    }
}
