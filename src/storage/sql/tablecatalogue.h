#pragma once

#include "storage/sql/constraint.h"

#include <QList>
#include <QString>
#include <QStringList>

// The one catalogue of the local tables and their columns: every statement
// names tables and columns only through these functions, so the names are
// exactly those stored in the database files.

enum class TableType : qint32 {
    Message = 0, // "messageAlt"
    File = 1, // "fileAlt"
    Chat = 2, // "chat"
    User = 3, // "user"
    PersonalContact = 4, // "personal_contact"
    ChatGroup = 5, // "chatGroup"
    ChatGroupMember = 6, // "chatGroupMember"
    Service = 7, // "service"
    Agent = 8, // "agent"
    AgentChat = 9, // "agentChat"
    WebChat = 10, // "webChat"
    Conference = 11, // "conferenceV2"
    CallLog = 12, // "callLog"
    Party = 13, // "party"
    BuddyGroup = 14, // "buddyGroup"
    Buddy = 15, // "buddy"
    Modification = 16, // "modification"
    Draft = 17, // "draft"
    SpeedDial = 18, // "speeddial"
    VoiceMail = 19, // "voicemail"
    Fax = 20, // "fax"
    Department = 21, // "department"
};

enum class MessageColumn : qint32 {
    Id = 0, // "id"
    Text = 1, // "text"
    Timestamp = 2, // "timestamp"
    State = 3, // "state"
    SenderId = 4, // "senderId"
    SenderName = 5, // "senderName"
    ChatId = 6, // "chatId"
    Edited = 7, // "edited"
    Provider = 8, // "provider"
    QuoteId = 9, // "quote_id"
    QuoteTimestamp = 10, // "quote_timestamp"
    QuoteSenderName = 11, // "quote_sender_name"
    QuoteContent = 12, // "quote_content"
    ForwardId = 13, // "forward_id"
    ForwardTimestamp = 14, // "forward_timestamp"
    ForwardSenderName = 15, // "forward_sender_name"
    ForwardContent = 16, // "forward_content"
    ForwardChatId = 17, // "forward_chat_id"
    ForwardChatName = 18, // "forward_chat_name"
    ForwardChatType = 19, // "forward_chat_type"
    SmsNumber = 20, // "smsNumber"
    RecordingId = 21, // "recording_id"
    RecordingKivId = 22, // "recording_kiv_id"
    RecordingFlags = 23, // "recording_flags"
};

enum class FileColumn : qint32 {
    Id = 0, // "id"
    Timestamp = 1, // "timestamp"
    State = 2, // "state"
    Name = 3, // "name"
    Size = 4, // "size"
    Path = 5, // "path"
    SenderId = 6, // "senderId"
    SenderName = 7, // "senderName"
    ChatId = 8, // "chatId"
    Delivery = 9, // "delivery"
    Provider = 10, // "provider"
    SmsNumber = 11, // "smsNumber"
    SmsNumber2 = 12, // "smsNumber2"
};

enum class ChatColumn : qint32 {
    Id = 0, // "id"
    Name = 1, // "name"
    PartyId = 2, // "partyId"
    PartyType = 3, // "partyType"
};

enum class UserColumn : qint32 {
    Id = 0, // "id"
    SourceType = 1, // "source_type"
    Attributes = 2, // "attributes"
    KivId = 3, // "kiv_id"
    FirstName = 4, // "first_name"
    LastName = 5, // "last_name"
    WorkPhoneNumber = 6, // "work_phone_number"
    MobilePhoneNumber = 7, // "mobile_phone_number"
    HomePhoneNumber = 8, // "home_phone_number"
    Did = 9, // "did"
    Email = 10, // "email"
    ImageFile = 11, // "image_file"
    DepartmentId = 12, // "department_id"
};

enum class PersonalContactColumn : qint32 {
    Id = 0, // "id"
    IsBuddy = 1, // "is_buddy"
    FirstName = 2, // "first_name"
    LastName = 3, // "last_name"
    Company = 4, // "company"
    WorkPhone = 5, // "work_phone"
    MobilePhone = 6, // "mobile_phone"
    HomePhone = 7, // "home_phone"
    Did = 8, // "did"
    FaxDid = 9, // "fax_did"
    Email = 10, // "email"
};

enum class ChatGroupColumn : qint32 {
    Id = 0, // "id"
    Name = 1, // "name"
    Type = 2, // "type"
    AccessId = 3, // "accessId"
    Link = 4, // "link"
    KivId = 5, // "kiv_id"
    Host = 6, // "host"
    OwnerId = 7, // "ownerId"
    IsBuddy = 8, // "isBuddy"
    MuteNtf = 9, // "muteNtf"
    PlaceholderBG = 10, // "placeholderBG"
};

enum class ChatGroupMemberColumn : qint32 {
    GroupId = 0, // "groupId"
    MemberId = 1, // "memberId"
    Name = 2, // "name"
    Type = 3, // "type"
    PlaceholderBG = 4, // "placeholderBG"
    AcceptStatus = 5, // "acceptStatus"
};

enum class ServiceColumn : qint32 {
    Id = 0, // "id"
    KivId = 1, // "kiv_id"
    Type = 2, // "type"
    Name = 3, // "name"
    Extension = 4, // "extension"
    Features = 5, // "features"
    Aliases = 6, // "aliases"
    Did = 7, // "did"
};

enum class AgentColumn : qint32 {
    GroupId = 0, // "groupId"
    Supervisor = 1, // "supervisor"
    Voicemail = 2, // "voicemail"
    Recording = 3, // "recording"
    AutoRecording = 4, // "autoRecording"
    Call = 5, // "call"
    Chat = 6, // "chat"
};

enum class AgentChatColumn : qint32 {
    Id = 0, // "id"
    Name = 1, // "name"
    State = 2, // "state"
    Timestamp = 3, // "timestamp"
    GroupId = 4, // "groupId"
    SmsNumber = 5, // "smsNumber"
    Type = 6, // "type"
};

enum class WebChatColumn : qint32 {
    Id = 0, // "id"
    Name = 1, // "name"
    State = 2, // "state"
    Timestamp = 3, // "timestamp"
    PlaceholderBG = 4, // "placeholderBG"
};

enum class ConferenceColumn : qint32 {
    Id = 0, // "id"
    AccessId = 1, // "accessId"
    Name = 2, // "name"
    Type = 3, // "type"
    WebType = 4, // "webType"
    Timestamp = 5, // "timestamp"
    Duration = 6, // "duration"
    StartTimestamp = 7, // "startTimestamp"
    CallId = 8, // "callId"
    EndCallOnHostLeave = 9, // "endCallOnHostLeave"
    Active = 10, // "active"
    Link = 11, // "link"
    Password = 12, // "password"
    Maxmembers = 13, // "maxmembers"
    GroupId = 14, // "groupId"
    OwnerId = 15, // "ownerId"
    Recurring = 16, // "recurring"
    Invited = 17, // "invited"
    Past = 18, // "past"
    MediaFlags = 19, // "mediaFlags"
};

enum class CallLogColumn : qint32 {
    Id = 0, // "id"
    Activity = 1, // "activity"
    Number = 2, // "number"
    Name = 3, // "name"
    Timestamp = 4, // "timestamp"
    Duration = 5, // "duration"
    PartyId = 6, // "partyId"
    PartyType = 7, // "partyType"
    ServiceType = 8, // "serviceType"
    ServiceName = 9, // "serviceName"
    ServiceExt = 10, // "serviceExt"
    CadTemplateId = 11, // "cadTemplateId"
    GlobalId = 12, // "globalId"
    RecordingId = 13, // "recordingId"
    RecordingKIVID = 14, // "recordingKIVID"
    RecordingFlags = 15, // "recordingFlags"
    FromLeg = 16, // "fromLeg"
    ToLeg = 17, // "toLeg"
    MailFaxGlobalId = 18, // "mailFaxGlobalId"
    MailFaxType = 19, // "mailFaxType"
    UserId = 20, // "userId"
    UserType = 21, // "userType"
    Sentiment = 22, // "sentiment"
};

enum class PartyColumn : qint32 {
    Id = 0, // "id"
    Type = 1, // "type"
};

enum class BuddyGroupModelColumn : qint32 {
    Id = 0, // "id"
    Name = 1, // "name"
};

enum class BuddyColumn : qint32 {
    Id = 0, // "id"
    Type = 1, // "type"
    GroupId = 2, // "groupId"
};

enum class ModificationColumn : qint32 {
    TableName = 0, // "tableName"
    Timestamp = 1, // "timestamp"
};

enum class DraftColumn : qint32 {
    Id = 0, // "id"
    Text = 1, // "text"
    Timestamp = 2, // "timestamp"
    Uuid = 3, // "uuid"
    MessageId = 4, // "messageId"
};

enum class SpeedDialColumn : qint32 {
    Id = 0, // "id"
    Name = 1, // "name"
    Number = 2, // "number"
    Count = 3, // "count"
    PlaceholderBG = 4, // "placeholderBG"
};

enum class VoiceMailColumn : qint32 {
    Id = 0, // "id"
    Type = 1, // "type"
    GlobalId = 2, // "global_id"
    Timestamp = 3, // "timestamp"
    OwnerId = 4, // "owner_id"
    OwnerType = 5, // "owner_type"
    PartyName = 6, // "party_name"
    PartyNumber = 7, // "party_number"
    FileFormat = 8, // "file_format"
    Attributes = 9, // "attributes"
    Duration = 10, // "duration"
    Comment = 11, // "comment"
    Transcription = 12, // "transcription"
};

enum class FaxColumn : qint32 {
    Id = 0, // "id"
    Direction = 1, // "direction"
    Box = 2, // "box"
    GlobalId = 3, // "global_id"
    Timestamp = 4, // "timestamp"
    OwnerId = 5, // "owner_id"
    OwnerType = 6, // "owner_type"
    PartyName = 7, // "party_name"
    PartyNumber = 8, // "party_number"
    FileFormat = 9, // "file_format"
    Attributes = 10, // "attributes"
    PageCount = 11, // "page_count"
    Comment = 12, // "comment"
    DocumentName = 13, // "document_name"
    SentStatus = 14, // "sent_status"
    SentStatusReason = 15, // "sent_status_reason"
};

enum class DepartmentColumn : qint32 {
    Id = 0, // "id"
    Name = 1, // "name"
    Description = 2, // "description"
    ParentId = 3, // "parentId"
    TreeLevel = 4, // "treeLevel"
    HasChild = 5, // "hasChild"
    Expanded = 6, // "expanded"
    Active = 7, // "active"
};

namespace SQLite {

// The table's name; an empty string for a value outside the catalogue.
QString tableName(TableType type);

template <TableType Table>
struct TableColumns;

template <>
struct TableColumns<TableType::Message>
{
    using Column = MessageColumn;
};
template <>
struct TableColumns<TableType::File>
{
    using Column = FileColumn;
};
template <>
struct TableColumns<TableType::Chat>
{
    using Column = ChatColumn;
};
template <>
struct TableColumns<TableType::User>
{
    using Column = UserColumn;
};
template <>
struct TableColumns<TableType::PersonalContact>
{
    using Column = PersonalContactColumn;
};
template <>
struct TableColumns<TableType::ChatGroup>
{
    using Column = ChatGroupColumn;
};
template <>
struct TableColumns<TableType::ChatGroupMember>
{
    using Column = ChatGroupMemberColumn;
};
template <>
struct TableColumns<TableType::Service>
{
    using Column = ServiceColumn;
};
template <>
struct TableColumns<TableType::Agent>
{
    using Column = AgentColumn;
};
template <>
struct TableColumns<TableType::AgentChat>
{
    using Column = AgentChatColumn;
};
template <>
struct TableColumns<TableType::WebChat>
{
    using Column = WebChatColumn;
};
template <>
struct TableColumns<TableType::Conference>
{
    using Column = ConferenceColumn;
};
template <>
struct TableColumns<TableType::CallLog>
{
    using Column = CallLogColumn;
};
template <>
struct TableColumns<TableType::Party>
{
    using Column = PartyColumn;
};
template <>
struct TableColumns<TableType::BuddyGroup>
{
    using Column = BuddyGroupModelColumn;
};
template <>
struct TableColumns<TableType::Buddy>
{
    using Column = BuddyColumn;
};
template <>
struct TableColumns<TableType::Modification>
{
    using Column = ModificationColumn;
};
template <>
struct TableColumns<TableType::Draft>
{
    using Column = DraftColumn;
};
template <>
struct TableColumns<TableType::SpeedDial>
{
    using Column = SpeedDialColumn;
};
template <>
struct TableColumns<TableType::VoiceMail>
{
    using Column = VoiceMailColumn;
};
template <>
struct TableColumns<TableType::Fax>
{
    using Column = FaxColumn;
};
template <>
struct TableColumns<TableType::Department>
{
    using Column = DepartmentColumn;
};

// The column's name; an empty string for a value outside the table.
template <TableType Table>
QString columnName(typename TableColumns<Table>::Column column);

template <>
QString columnName<TableType::Message>(MessageColumn column);
template <>
QString columnName<TableType::File>(FileColumn column);
template <>
QString columnName<TableType::Chat>(ChatColumn column);
template <>
QString columnName<TableType::User>(UserColumn column);
template <>
QString columnName<TableType::PersonalContact>(PersonalContactColumn column);
template <>
QString columnName<TableType::ChatGroup>(ChatGroupColumn column);
template <>
QString columnName<TableType::ChatGroupMember>(ChatGroupMemberColumn column);
template <>
QString columnName<TableType::Service>(ServiceColumn column);
template <>
QString columnName<TableType::Agent>(AgentColumn column);
template <>
QString columnName<TableType::AgentChat>(AgentChatColumn column);
template <>
QString columnName<TableType::WebChat>(WebChatColumn column);
template <>
QString columnName<TableType::Conference>(ConferenceColumn column);
template <>
QString columnName<TableType::CallLog>(CallLogColumn column);
template <>
QString columnName<TableType::Party>(PartyColumn column);
template <>
QString columnName<TableType::BuddyGroup>(BuddyGroupModelColumn column);
template <>
QString columnName<TableType::Buddy>(BuddyColumn column);
template <>
QString columnName<TableType::Modification>(ModificationColumn column);
template <>
QString columnName<TableType::Draft>(DraftColumn column);
template <>
QString columnName<TableType::SpeedDial>(SpeedDialColumn column);
template <>
QString columnName<TableType::VoiceMail>(VoiceMailColumn column);
template <>
QString columnName<TableType::Fax>(FaxColumn column);
template <>
QString columnName<TableType::Department>(DepartmentColumn column);

// Name lists, qualified names and references of one table's columns.
template <TableType Table>
class TableExtension
{
public:
    using Column = typename TableColumns<Table>::Column;

    static QStringList columns(const QList<Column> &columns)
    {
        QStringList names;
        names.reserve(columns.size());
        for (Column column : columns)
            names.append(columnName<Table>(column));
        return names;
    }

    static QStringList absoluteColumns(const QList<Column> &columns)
    {
        QStringList names;
        names.reserve(columns.size());
        for (Column column : columns)
            names.append(QStringLiteral("%1.%2").arg(tableName(Table), columnName<Table>(column)));
        return names;
    }

    static Reference reference(const QList<Column> &columns = {})
    {
        return Reference(tableName(Table), TableExtension::columns(columns));
    }

    static Reference singleReference(Column column)
    {
        return Reference(tableName(Table), columnName<Table>(column));
    }
};

// One column of a table, with its qualified name for joins.
template <TableType Table>
class TableColumnExtension
{
public:
    using Column = typename TableColumns<Table>::Column;

    explicit TableColumnExtension(Column column) : column(column) {}

    QString name() const { return columnName<Table>(column); }
    // <table>.<column>
    QString absolute() const { return QStringLiteral("%1.%2").arg(tableName(Table), name()); }

    Column column;
};

} // namespace SQLite
