#include "ui/pages/page/pagetype.h"

#include <QHash>

namespace {

// Created once at start and shared by both directions.
const QString &pageTypeName(int index)
{
    static const QString names[] = {
        QStringLiteral("Stacked"),
        QStringLiteral("SimpleStacked"),
        QStringLiteral("ExpandableList"),
        QStringLiteral("ViewUnknownNumber"),
        QStringLiteral("ViewUnknownNumberInfo"),
        QStringLiteral("ViewUnknownNumberChat"),
        QStringLiteral("ViewUnknownNumberCallLog"),
        QStringLiteral("ViewUnknownNumberCallLogDetails"),
        QStringLiteral("Recents"),
        QStringLiteral("Buddies"),
        QStringLiteral("Contacts"),
        QStringLiteral("AddContact"),
        QStringLiteral("EditContact"),
        QStringLiteral("FilterContact"),
        QStringLiteral("RemoveContact"),
        QStringLiteral("UserChat"),
        QStringLiteral("UserChatFile"),
        QStringLiteral("UserChatMediaPreview"),
        QStringLiteral("ViewLocalBuddy"),
        QStringLiteral("LocalUserInfo"),
        QStringLiteral("UserCall"),
        QStringLiteral("UserCallLogDetails"),
        QStringLiteral("UserCallHistoryDetails"),
        QStringLiteral("UserMonitoredCall"),
        QStringLiteral("WebUserChat"),
        QStringLiteral("WebUserChatFile"),
        QStringLiteral("WebUserChatMediaPreview"),
        QStringLiteral("WebUserChatCallLogDetails"),
        QStringLiteral("WebUserChatCallHistoryDetails"),
        QStringLiteral("CurrentUserInfo"),
        QStringLiteral("CurrentUserInfoEdit"),
        QStringLiteral("PersonalContactChat"),
        QStringLiteral("PersonalContactInfo"),
        QStringLiteral("PersonalContactAdd"),
        QStringLiteral("PersonalContactEdit"),
        QStringLiteral("PersonalContactCallLog"),
        QStringLiteral("ChatGroups"),
        QStringLiteral("CreateChatGroup"),
        QStringLiteral("JoinChatGroup"),
        QStringLiteral("ChangeChatGroupOwner"),
        QStringLiteral("ChatGroup"),
        QStringLiteral("GroupChatFile"),
        QStringLiteral("GroupChatMediaPreview"),
        QStringLiteral("ChatGroupInvite"),
        QStringLiteral("ChatGroupInfo"),
        QStringLiteral("ChatGroupTranscription"),
        QStringLiteral("GroupChatDetails"),
        QStringLiteral("GroupChatCallHistoryDetails"),
        QStringLiteral("ChatGroupConferenceVideo"),
        QStringLiteral("ChatGroupConferenceParticipant"),
        QStringLiteral("AddChatGroupConferenceParticipant"),
        QStringLiteral("ChatGroupMember"),
        QStringLiteral("AddChatGroupMember"),
        QStringLiteral("AgentRole"),
        QStringLiteral("AgentRoleCall"),
        QStringLiteral("AgentRoleChat"),
        QStringLiteral("AddAgentChatParticipant"),
        QStringLiteral("TransferAgentChat"),
        QStringLiteral("AgentRoleReply"),
        QStringLiteral("ActiveAgentSession"),
        QStringLiteral("AgentChatHistory"),
        QStringLiteral("AgentChatFile"),
        QStringLiteral("AgentChatMediaPreview"),
        QStringLiteral("AgentGroupCallLog"),
        QStringLiteral("AgentGroupCallLogDetails"),
        QStringLiteral("AgentGroupCallLogEditCAD"),
        QStringLiteral("AgentGroupsCallLog"),
        QStringLiteral("AgentGroupsCallLogDetails"),
        QStringLiteral("AgentGroupsCallHistoryDetails"),
        QStringLiteral("KivChat"),
        QStringLiteral("SystemServiceInfo"),
        QStringLiteral("QueueMonitor"),
        QStringLiteral("Fax"),
        QStringLiteral("SendFax"),
        QStringLiteral("PreviewFax"),
        QStringLiteral("FaxReceipt"),
        QStringLiteral("VoiceMail"),
        QStringLiteral("ForwardVoiceMail"),
        QStringLiteral("ReplyVoiceMail"),
        QStringLiteral("Conferences"),
        QStringLiteral("ConferenceInfo"),
        QStringLiteral("ConferenceDetails"),
        QStringLiteral("ConferenceGroupChat"),
        QStringLiteral("ConferenceGroupChatInfo"),
        QStringLiteral("ConferenceGroupChatInvite"),
        QStringLiteral("ConferenceGroupChatMember"),
        QStringLiteral("ConferenceGroupChatDetails"),
        QStringLiteral("ScheduleEditConference"),
        QStringLiteral("ConferenceEdit"),
        QStringLiteral("ConferenceParticipants"),
        QStringLiteral("ConferenceParticipantVideo"),
        QStringLiteral("AddConferenceParticipant"),
        QStringLiteral("AddConferenceMember"),
        QStringLiteral("EditConferenceMember"),
        QStringLiteral("Dial"),
        QStringLiteral("ParkedCalls"),
        QStringLiteral("Keypad"),
        QStringLiteral("AddCall"),
        QStringLiteral("TransferCall"),
        QStringLiteral("CallLog"),
        QStringLiteral("CallLogEditCAD"),
        QStringLiteral("CallVideo"),
        QStringLiteral("CreateCAD"),
        QStringLiteral("PendingCAD"),
        QStringLiteral("PendingPartyCAD"),
        QStringLiteral("ScreenShare"),
        QStringLiteral("SpeedDial"),
        QStringLiteral("SpeedDialChat"),
        QStringLiteral("SpeedDialInfo"),
        QStringLiteral("SpeedDialCallLog"),
        QStringLiteral("Transcription"),
    };
    return names[index];
}

const QHash<QString, PageType> &pageTypesByName()
{
    static const QHash<QString, PageType> table = [] {
        QHash<QString, PageType> result;
        for (int type = FirstPageType; type <= LastPageType; ++type)
            result.insert(pageTypeName(type - 1), PageType(type));
        return result;
    }();
    return table;
}

} // namespace

QString StringConverter<PageType>::toString(PageType type)
{
    if (int(type) < FirstPageType || type > LastPageType)
        return QString();
    return pageTypeName(type - 1);
}

PageType StringConverter<PageType>::fromString(const QString &text)
{
    return pageTypesByName().value(text, PageType::Invalid);
}
