#include "storage/sql/tablecatalogue.h"

#include <iterator>

namespace SQLite {

namespace {

template <typename Column, std::size_t N>
QString nameAt(const char *const (&names)[N], Column column)
{
    const auto index = static_cast<qint64>(column);
    if (index < 0 || index >= static_cast<qint64>(N))
        return QString();
    return QString::fromLatin1(names[index]);
}

const char *const tableNames[] = {
    "messageAlt", "fileAlt", "chat", "user", "personal_contact", "chatGroup", "chatGroupMember", "service", "agent", "agentChat", "webChat", "conferenceV2", "callLog", "party", "buddyGroup", "buddy", "modification", "draft", "speeddial", "voicemail", "fax", "department",
};

const char *const messageColumns[] = {
    "id", "text", "timestamp", "state", "senderId", "senderName", "chatId", "edited", "provider", "quote_id", "quote_timestamp", "quote_sender_name", "quote_content", "forward_id", "forward_timestamp", "forward_sender_name", "forward_content", "forward_chat_id", "forward_chat_name", "forward_chat_type", "smsNumber", "recording_id", "recording_kiv_id", "recording_flags",
};
const char *const fileColumns[] = {
    "id", "timestamp", "state", "name", "size", "path", "senderId", "senderName", "chatId", "delivery", "provider", "smsNumber", "smsNumber2",
};
const char *const chatColumns[] = {
    "id", "name", "partyId", "partyType",
};
const char *const userColumns[] = {
    "id", "source_type", "attributes", "kiv_id", "first_name", "last_name", "work_phone_number", "mobile_phone_number", "home_phone_number", "did", "email", "image_file", "department_id",
};
const char *const personalContactColumns[] = {
    "id", "is_buddy", "first_name", "last_name", "company", "work_phone", "mobile_phone", "home_phone", "did", "fax_did", "email",
};
const char *const chatGroupColumns[] = {
    "id", "name", "type", "accessId", "link", "kiv_id", "host", "ownerId", "isBuddy", "muteNtf", "placeholderBG",
};
const char *const chatGroupMemberColumns[] = {
    "groupId", "memberId", "name", "type", "placeholderBG", "acceptStatus",
};
const char *const serviceColumns[] = {
    "id", "kiv_id", "type", "name", "extension", "features", "aliases", "did",
};
const char *const agentColumns[] = {
    "groupId", "supervisor", "voicemail", "recording", "autoRecording", "call", "chat",
};
const char *const agentChatColumns[] = {
    "id", "name", "state", "timestamp", "groupId", "smsNumber", "type",
};
const char *const webChatColumns[] = {
    "id", "name", "state", "timestamp", "placeholderBG",
};
const char *const conferenceColumns[] = {
    "id", "accessId", "name", "type", "webType", "timestamp", "duration", "startTimestamp", "callId", "endCallOnHostLeave", "active", "link", "password", "maxmembers", "groupId", "ownerId", "recurring", "invited", "past", "mediaFlags",
};
const char *const callLogColumns[] = {
    "id", "activity", "number", "name", "timestamp", "duration", "partyId", "partyType", "serviceType", "serviceName", "serviceExt", "cadTemplateId", "globalId", "recordingId", "recordingKIVID", "recordingFlags", "fromLeg", "toLeg", "mailFaxGlobalId", "mailFaxType", "userId", "userType", "sentiment",
};
const char *const partyColumns[] = {
    "id", "type",
};
const char *const buddyGroupColumns[] = {
    "id", "name",
};
const char *const buddyColumns[] = {
    "id", "type", "groupId",
};
const char *const modificationColumns[] = {
    "tableName", "timestamp",
};
const char *const draftColumns[] = {
    "id", "text", "timestamp", "uuid", "messageId",
};
const char *const speedDialColumns[] = {
    "id", "name", "number", "count", "placeholderBG",
};
const char *const voiceMailColumns[] = {
    "id", "type", "global_id", "timestamp", "owner_id", "owner_type", "party_name", "party_number", "file_format", "attributes", "duration", "comment", "transcription",
};
const char *const faxColumns[] = {
    "id", "direction", "box", "global_id", "timestamp", "owner_id", "owner_type", "party_name", "party_number", "file_format", "attributes", "page_count", "comment", "document_name", "sent_status", "sent_status_reason",
};
const char *const departmentColumns[] = {
    "id", "name", "description", "parentId", "treeLevel", "hasChild", "expanded", "active",
};

} // namespace

QString tableName(TableType type)
{
    return nameAt(tableNames, type);
}

template <>
QString columnName<TableType::Message>(MessageColumn column)
{
    return nameAt(messageColumns, column);
}

template <>
QString columnName<TableType::File>(FileColumn column)
{
    return nameAt(fileColumns, column);
}

template <>
QString columnName<TableType::Chat>(ChatColumn column)
{
    return nameAt(chatColumns, column);
}

template <>
QString columnName<TableType::User>(UserColumn column)
{
    return nameAt(userColumns, column);
}

template <>
QString columnName<TableType::PersonalContact>(PersonalContactColumn column)
{
    return nameAt(personalContactColumns, column);
}

template <>
QString columnName<TableType::ChatGroup>(ChatGroupColumn column)
{
    return nameAt(chatGroupColumns, column);
}

template <>
QString columnName<TableType::ChatGroupMember>(ChatGroupMemberColumn column)
{
    return nameAt(chatGroupMemberColumns, column);
}

template <>
QString columnName<TableType::Service>(ServiceColumn column)
{
    return nameAt(serviceColumns, column);
}

template <>
QString columnName<TableType::Agent>(AgentColumn column)
{
    return nameAt(agentColumns, column);
}

template <>
QString columnName<TableType::AgentChat>(AgentChatColumn column)
{
    return nameAt(agentChatColumns, column);
}

template <>
QString columnName<TableType::WebChat>(WebChatColumn column)
{
    return nameAt(webChatColumns, column);
}

template <>
QString columnName<TableType::Conference>(ConferenceColumn column)
{
    return nameAt(conferenceColumns, column);
}

template <>
QString columnName<TableType::CallLog>(CallLogColumn column)
{
    return nameAt(callLogColumns, column);
}

template <>
QString columnName<TableType::Party>(PartyColumn column)
{
    return nameAt(partyColumns, column);
}

template <>
QString columnName<TableType::BuddyGroup>(BuddyGroupModelColumn column)
{
    return nameAt(buddyGroupColumns, column);
}

template <>
QString columnName<TableType::Buddy>(BuddyColumn column)
{
    return nameAt(buddyColumns, column);
}

template <>
QString columnName<TableType::Modification>(ModificationColumn column)
{
    return nameAt(modificationColumns, column);
}

template <>
QString columnName<TableType::Draft>(DraftColumn column)
{
    return nameAt(draftColumns, column);
}

template <>
QString columnName<TableType::SpeedDial>(SpeedDialColumn column)
{
    return nameAt(speedDialColumns, column);
}

template <>
QString columnName<TableType::VoiceMail>(VoiceMailColumn column)
{
    return nameAt(voiceMailColumns, column);
}

template <>
QString columnName<TableType::Fax>(FaxColumn column)
{
    return nameAt(faxColumns, column);
}

template <>
QString columnName<TableType::Department>(DepartmentColumn column)
{
    return nameAt(departmentColumns, column);
}

} // namespace SQLite
