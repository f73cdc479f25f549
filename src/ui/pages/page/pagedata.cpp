#include "ui/pages/page/pagedata.h"

#include "models/party/partyid.h"
#include "ui/pages/page/pageflags.h"

#include <QHash>

namespace {

enum class KeyKind {
    None,
    Text,
    Party,
    Integer,
    ModelIndex,
    External,
};

KeyKind keyKind(PageType type)
{
    using namespace PageTypes;
    switch (type) {
    case UnknownNumber: case UnknownNumberChat: case UnknownNumberCallLog: case UnknownNumberCallLogDetails:
    case UserChat: case LocalUserInfo: case UserCallLogDetails: case UserCallHistoryDetails:
    case UserMonitoredCall: case WebUserChat: case WebUserChatCallLogDetails: case WebUserChatCallHistoryDetails:
    case PersonalContactChat: case PersonalContactInfo: case PersonalContactEdit: case PersonalContactCallLog:
    case ChangeChatGroupOwner: case GroupChat: case GroupChatInvite: case GroupChatInfo: case GroupChatDetails:
    case GroupChatCallHistoryDetails: case ChatGroupConferenceVideo: case GroupChatMember: case AgentRoleCall:
    case AgentGroupCallLog: case KivChat: case ServiceInfo: case QueueMonitor: case ConferenceInfo:
    case ConferenceDetails: case ConferenceGroupChat: case ConferenceGroupChatInfo: case ConferenceGroupChatInvite:
    case ConferenceGroupChatMember: case ConferenceGroupChatDetails: case Keypad: case AddCall: case TransferCall:
    case SpeedDialChat: case SpeedDialInfo: case SpeedDialCallLog: case Transcription:
        return KeyKind::Text;
    case UnknownNumberInfo: case UserChatFile: case UserChatMediaPreview: case UserInfo: case UserCallLog:
    case WebUserChatFile: case WebUserChatMediaPreview: case GroupChatFile: case GroupChatMediaPreview:
    case GroupChatConfParticipant: case AddGroupChatConfParticipant: case AddChatGroupMember:
    case ConferenceParticipants: case PendingPartyCAD:
        return KeyKind::Party;
    case GroupChatTranscription:
        return KeyKind::Integer;
    case AgentGroupCallLogDetails: case AgentGroupCallLogEditCAD: case AgentGroupsCallLogDetails:
    case AgentGroupsCallHistoryDetails:
        return KeyKind::ModelIndex;
    case AddContact: case EditContact: case AgentRoleChat: case AddAgentChatParticipant: case TransferAgentChat:
    case AgentRoleReply: case ActiveAgentSession: case AgentChatHistory: case AgentChatFile:
    case AgentChatMediaPreview: case PreviewFax: case FaxReceipt: case ForwardVoiceMail: case ReplyVoiceMail:
    case ScheduleEditConference: case ConferenceEdit: case EditConferenceMembers: case CallLogEditCAD:
        return KeyKind::External;
    default:
        return KeyKind::None;
    }
}

QHash<int, PageData::ValueKeyFunction> &valueKeyFunctions()
{
    static QHash<int, PageData::ValueKeyFunction> functions;
    return functions;
}

} // namespace

void PageData::setValueKeyFunction(PageType type, ValueKeyFunction function)
{
    valueKeyFunctions().insert(int(type), std::move(function));
}

QString PageData::cacheValueKey() const
{
    if (!data.isValid() || int(type) < 4 || int(type) > LastPageType)
        return QString();
    switch (keyKind(type)) {
    case KeyKind::Text:
        return data.toString();
    case KeyKind::Party:
        return data.canConvert<PartyId>() ? data.value<PartyId>().toString() : PartyId().toString();
    case KeyKind::Integer:
        return QString::number(data.toLongLong());
    case KeyKind::ModelIndex: {
        const QModelIndex index = data.value<QModelIndex>();
        return index.model() ? index.data(Qt::DisplayRole).toString() : QString();
    }
    case KeyKind::External: {
        const ValueKeyFunction function = valueKeyFunctions().value(int(type));
        return function ? function(data) : QString();
    }
    case KeyKind::None:
        break;
    }
    return QString();
}

QString PageData::cacheKey() const
{
    if (type == PageType::Invalid)
        return QString();
    QString key = StringConverter<PageType>::toString(type);
    const QString value = cacheValueKey();
    if (!key.isEmpty() && !value.isEmpty())
        key += QLatin1Char('&') + value;
    return key;
}

void registerPageTypes()
{
    qRegisterMetaType<PageType>("PageType");
    qRegisterMetaType<PageData>("PageData");
    qRegisterMetaType<PageFlags>("PageFlags");
    qRegisterMetaType<PageCloseReason>("PageCloseReason");
    // Qt 5 compares custom types inside QVariant by their bytes, which is
    // wrong for anything holding a QString; register real comparisons.
    registerPageDataComparator<PageData>();
    registerPageDataComparator<PartyId>();
}
