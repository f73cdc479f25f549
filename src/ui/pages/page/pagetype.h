#pragma once

#include "core/stringconverter.h"

#include <QMetaType>
#include <QString>

// The kind of a page. Values are stored inside page data and compared
// numerically, so every value is fixed; 0 means no page kind. A plain
// enumeration inside a namespace, so its names (Contact, Conference, Dial...)
// do not collide with classes of the same names: write PageType::UserChat.
namespace PageTypes {
enum PageType : int {
    Invalid = 0,
    Stacked = 1,
    SimpleStacked = 2,
    ExpandableList = 3,
    UnknownNumber = 4,
    UnknownNumberInfo = 5,
    UnknownNumberChat = 6,
    UnknownNumberCallLog = 7,
    UnknownNumberCallLogDetails = 8,
    Recent = 9,
    Buddy = 10,
    Contact = 11,
    AddContact = 12,
    EditContact = 13,
    FilterContact = 14,
    RemoveContact = 15,
    UserChat = 16,
    UserChatFile = 17,
    UserChatMediaPreview = 18,
    UserInfo = 19,
    LocalUserInfo = 20,
    UserCallLog = 21,
    UserCallLogDetails = 22,
    UserCallHistoryDetails = 23,
    UserMonitoredCall = 24,
    WebUserChat = 25,
    WebUserChatFile = 26,
    WebUserChatMediaPreview = 27,
    WebUserChatCallLogDetails = 28,
    WebUserChatCallHistoryDetails = 29,
    CurrentUserInfo = 30,
    CurrentUserInfoEdit = 31,
    PersonalContactChat = 32,
    PersonalContactInfo = 33,
    PersonalContactAdd = 34,
    PersonalContactEdit = 35,
    PersonalContactCallLog = 36,
    ChatGroup = 37,
    CreateChatGroup = 38,
    JoinChatGroup = 39,
    ChangeChatGroupOwner = 40,
    GroupChat = 41,
    GroupChatFile = 42,
    GroupChatMediaPreview = 43,
    GroupChatInvite = 44,
    GroupChatInfo = 45,
    GroupChatTranscription = 46,
    GroupChatDetails = 47,
    GroupChatCallHistoryDetails = 48,
    ChatGroupConferenceVideo = 49,
    GroupChatConfParticipant = 50,
    AddGroupChatConfParticipant = 51,
    GroupChatMember = 52,
    AddChatGroupMember = 53,
    AgentRole = 54,
    AgentRoleCall = 55,
    AgentRoleChat = 56,
    AddAgentChatParticipant = 57,
    TransferAgentChat = 58,
    AgentRoleReply = 59,
    ActiveAgentSession = 60,
    AgentChatHistory = 61,
    AgentChatFile = 62,
    AgentChatMediaPreview = 63,
    AgentGroupCallLog = 64,
    AgentGroupCallLogDetails = 65,
    AgentGroupCallLogEditCAD = 66,
    AgentGroupsCallLog = 67,
    AgentGroupsCallLogDetails = 68,
    AgentGroupsCallHistoryDetails = 69,
    KivChat = 70,
    ServiceInfo = 71,
    QueueMonitor = 72,
    Fax = 73,
    SendFax = 74,
    PreviewFax = 75,
    FaxReceipt = 76,
    VoiceMail = 77,
    ForwardVoiceMail = 78,
    ReplyVoiceMail = 79,
    Conference = 80,
    ConferenceInfo = 81,
    ConferenceDetails = 82,
    ConferenceGroupChat = 83,
    ConferenceGroupChatInfo = 84,
    ConferenceGroupChatInvite = 85,
    ConferenceGroupChatMember = 86,
    ConferenceGroupChatDetails = 87,
    ScheduleEditConference = 88,
    ConferenceEdit = 89,
    ConferenceParticipants = 90,
    ConferenceParticipantVideo = 91,
    AddConferenceParticipants = 92,
    AddConferenceMembers = 93,
    EditConferenceMembers = 94,
    Dial = 95,
    ParkedCall = 96,
    Keypad = 97,
    AddCall = 98,
    TransferCall = 99,
    CallLog = 100,
    CallLogEditCAD = 101,
    CallVideo = 102,
    CreateCAD = 103,
    PendingCAD = 104,
    PendingPartyCAD = 105,
    ScreenShare = 106,
    SpeedDial = 107,
    SpeedDialChat = 108,
    SpeedDialInfo = 109,
    SpeedDialCallLog = 110,
    Transcription = 111,
};
} // namespace PageTypes
using PageType = PageTypes::PageType;

constexpr int FirstPageType = 1;
constexpr int LastPageType = 111;

// The persisted names of the page kinds: a stored format (saved tabs, page
// configuration keys, cache keys), which differs from the enumerator names
// in places. toString gives a null string outside 1..111; fromString gives
// Invalid for any text that is not exactly a name.
template<>
struct StringConverter<PageType>
{
    static QString toString(PageType type);
    static PageType fromString(const QString &text);
};

Q_DECLARE_METATYPE(PageType)
