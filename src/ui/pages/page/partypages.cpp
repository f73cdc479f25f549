#include "ui/pages/page/partypages.h"

namespace {

using namespace PageTypes;

struct Associations
{
    PageType directChat;
    PageType directNoChat;
    PageType info;
    PageType extra;
    PageType mediaPreview;
    PageType callLog;
    PageType callHistoryDetails;
};

// Indexed by party type value, 0 to 12.
const Associations associations[] = {
    {UnknownNumberChat, UnknownNumber, UnknownNumberInfo, Invalid, Invalid, UnknownNumberCallLog,
     UserCallHistoryDetails},
    {UserChat, UserChat, UserInfo, UserChatFile, UserChatMediaPreview, UserCallLog, UserCallHistoryDetails},
    {UserChat, Invalid, LocalUserInfo, Invalid, Invalid, UserCallLog, UserCallHistoryDetails},
    {WebUserChat, WebUserChat, Invalid, WebUserChatFile, WebUserChatMediaPreview, Invalid,
     WebUserChatCallHistoryDetails},
    {PersonalContactChat, Invalid, PersonalContactInfo, Invalid, Invalid, PersonalContactCallLog,
     UserCallHistoryDetails},
    {GroupChat, GroupChat, GroupChatInfo, GroupChatFile, GroupChatMediaPreview, Invalid,
     GroupChatCallHistoryDetails},
    {Invalid, Invalid, ConferenceInfo, Invalid, Invalid, Invalid, GroupChatCallHistoryDetails},
    {ConferenceGroupChat, ConferenceGroupChat, ConferenceGroupChatInfo, GroupChatFile, GroupChatMediaPreview,
     Invalid, GroupChatCallHistoryDetails},
    {Invalid, Invalid, ServiceInfo, Invalid, Invalid, ServiceInfo, Invalid},
    {Invalid, Invalid, AgentRoleCall, AgentChatFile, AgentChatMediaPreview, AgentRoleCall,
     AgentGroupsCallHistoryDetails},
    {Invalid, Invalid, Invalid, Invalid, Invalid, Invalid, Invalid},
    {SpeedDialChat, Invalid, SpeedDialInfo, Invalid, Invalid, SpeedDialCallLog, UserCallHistoryDetails},
    {KivChat, KivChat, Invalid, Invalid, Invalid, Invalid, Invalid},
};

const Associations *find(PartyType type)
{
    const int value = int(type);
    if (value < 0 || value > 12)
        return nullptr;
    return &associations[value];
}

std::function<bool()> &smsChat()
{
    static std::function<bool()> function;
    return function;
}

std::function<QString()> &currentUserId()
{
    static std::function<QString()> function;
    return function;
}

PartyId toParty(const QVariant &value)
{
    return value.canConvert<PartyId>() ? value.value<PartyId>() : PartyId();
}

} // namespace

namespace PartyPageServices {
void setSmsChatEnabled(std::function<bool()> function) { smsChat() = std::move(function); }
void setCurrentUserId(std::function<QString()> function) { ::currentUserId() = std::move(function); }
QString currentUserId() { return ::currentUserId() ? ::currentUserId()() : QString(); }
} // namespace PartyPageServices

bool isChatAvailable(PartyType type, bool agentAllowed)
{
    switch (type) {
    case PartyType::User:
    case PartyType::WebUser:
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup:
    case PartyType::Kiv:
        return true;
    case PartyType::Unknown:
    case PartyType::LocalUser:
    case PartyType::PersonalContact:
    case PartyType::SpeedDial:
        return smsChat() && smsChat()();
    case PartyType::Agent:
        return agentAllowed;
    default:
        return false;
    }
}

PageType associatedDirectPageTypeFrom(PartyType type)
{
    const Associations *a = find(type);
    if (!a)
        return Invalid;
    return isChatAvailable(type, true) ? a->directChat : a->directNoChat;
}

#define VESTO_ASSOCIATION(Function, field)                                                                           \
    PageType Function(PartyType type)                                                                                 \
    {                                                                                                                 \
        const Associations *a = find(type);                                                                           \
        return a ? a->field : Invalid;                                                                                \
    }

VESTO_ASSOCIATION(associatedInfoPageTypeFrom, info)
VESTO_ASSOCIATION(associatedExtraPageTypeFrom, extra)
VESTO_ASSOCIATION(associatedMediaPreivewPageTypeFrom, mediaPreview)
VESTO_ASSOCIATION(associatedCallLogPageTypeFrom, callLog)
VESTO_ASSOCIATION(associatedCallHistoryDetailsPageTypeFrom, callHistoryDetails)
#undef VESTO_ASSOCIATION

PartyType associatedDirectPageTypeToPartyType(PageType type)
{
    switch (type) {
    case UserChat:
        return PartyType::User;
    case WebUserChat:
        return PartyType::WebUser;
    case PersonalContactChat:
        return PartyType::PersonalContact;
    case GroupChat:
        return PartyType::ChatGroup;
    case KivChat:
        return PartyType::Kiv;
    case ConferenceGroupChat:
        return PartyType::ConferenceChatGroup;
    case SpeedDialChat:
        return PartyType::SpeedDial;
    default:
        return PartyType::Unknown;
    }
}

PageType associatedPageTypeFrom(PartyType type, PageCategory category)
{
    switch (category) {
    case PageCategory::Direct:
        return associatedDirectPageTypeFrom(type);
    case PageCategory::Info:
        return associatedInfoPageTypeFrom(type);
    case PageCategory::Extra:
        return associatedExtraPageTypeFrom(type);
    default:
        break;
    }
    for (PageType found : {associatedDirectPageTypeFrom(type), associatedInfoPageTypeFrom(type),
                           associatedExtraPageTypeFrom(type)}) {
        if (found != Invalid)
            return found;
    }
    return Invalid;
}

PageType associatedPageTypeFrom(const PartyId &party, PageCategory category)
{
    const QString me = currentUserId() ? currentUserId()() : QString();
    if (party.type == PartyType::User && !me.isEmpty() && party.id == me) {
        const bool info = category == PageCategory::Info
                          || (category != PageCategory::Direct && category != PageCategory::Extra);
        return info ? CurrentUserInfo : Invalid;
    }
    return associatedPageTypeFrom(party.type, category);
}

QVariant associatedPageData(PageType type, const PartyId &party)
{
    switch (type) {
    case Invalid:
        return QVariant();
    case UserChatFile:
    case UserChatMediaPreview:
    case UserInfo:
    case UserCallLog:
    case WebUserChatFile:
    case WebUserChatMediaPreview:
    case GroupChatFile:
    case GroupChatMediaPreview:
        return QVariant::fromValue(party);
    default:
        return QVariant(party.id);
    }
}

PageData associatedPageData(const PartyId &party, PageCategory category)
{
    const PageType type = associatedPageTypeFrom(party, category);
    return PageData(type, associatedPageData(type, party));
}

bool isMediaPreviewPageType(PageType type)
{
    return type == UserChatMediaPreview || type == WebUserChatMediaPreview || type == GroupChatMediaPreview
           || type == AgentChatMediaPreview;
}

PageData associatedDirectPageDataFromMediaPreview(const PageData &data)
{
    if (data.type == AgentChatMediaPreview) {
        // The agent chat id type belongs to the agent feature; its pages
        // carry it as it is.
        if (data.data.isValid() && QString::fromLatin1(data.data.typeName()) == QLatin1String("AgentChatId"))
            return PageData(AgentRoleChat, data.data);
        return PageData();
    }
    const PartyId party = toParty(data.data);
    if (party.id.isEmpty())
        return PageData();
    return PageData(associatedDirectPageTypeFrom(party.type), party.id);
}

bool isCallPageData(const PageData &data)
{
    switch (data.type) {
    case UnknownNumber:
    case UnknownNumberChat:
    case UserChat:
    case WebUserChat:
    case CurrentUserInfo:
    case PersonalContactChat:
    case GroupChat:
    case AgentRoleCall:
    case ServiceInfo:
    case ConferenceGroupChat:
    case SpeedDialChat:
        return true;
    case UserInfo: {
        const PartyType type = toParty(data.data).type;
        return !isChatAvailable(type, true) || type == PartyType::LocalUser;
    }
    case PersonalContactInfo:
    case SpeedDialInfo:
        return !isChatAvailable(toParty(data.data).type, true);
    default:
        return false;
    }
}
