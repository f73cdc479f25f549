#pragma once

// Downloads in parts from the PBX: voicemail, greetings and chat files. The
// request of each kind, the response that one part fills, the identification
// of the item being downloaded and the progress report of a transfer.

#include "csta/messages/datarequests.h"
#include "csta/messages/protocolvalues.h"

#include <cstdint>
#include <string>

// Kind of a mailbox item. The defined values are single bits.
enum MediaType { MediaUndefined = 0, MediaFax = 1, MediaVoiceMail = 2, MediaRecording = 4 };
// Kind of a recorded greeting.
enum eGreetType { GreetTypeUnknown = 0, GreetTypeGreeting = 3, GreetTypeAutoAttendant = 4, GreetTypeNameRecorded = 5 };
// Who owns a mailbox item or a greeting.
enum eOwnerType { OwnerUser = 0, OwnerGroup = 1 };
// Why a transfer ended with an error response: the PBX answered with an error
// document (or the transfer failed on this side), or an answer came for a
// transfer that is no longer registered (normally after a cancel).
enum eReasonOper { ReasonOperError = 0, ReasonOperNotFound = 1 };

// "Undefined", "Fax", "VoiceMail", "Recording"; empty for any other value.
std::string mediaTypeToStr(MediaType value);
// "greeting", "greetingAA", "nameRecorded"; empty for any other value.
std::string greetTypeToStr(eGreetType value);
// "user", "group"; empty for any other value.
std::string ownerTypeToStr(eOwnerType value);

// Operation types of progress reports.
enum CSTAProgressTypes {
    ProgressFaxReceive = 0,
    ProgressFaxSend = 1,
    ProgressVmSend = 2,
    ProgressVmForward = 3,
    ProgressGreetSend = 4,
    ProgressVmReceive = 5,
    ProgressGreetReceive = 6,
    ProgressMsgFileSend = 7,
    ProgressMsgFileReceive = 8,
    ProgressUserImageUpload = 9
};

// Argument of the progress callbacks of transfers. `data` points to the
// kind's identification of the transfer (voicemail: MailDetails; greeting:
// GreetDetails; chat file: the file id as std::string) and is valid only
// during the call. Progress is current / total, and 0 when total is 0.
struct ProgressParams
{
    int type = 0; // a CSTAProgressTypes value
    const void* data = nullptr;
    int current = 0;
    int total = 0;
};

// One greeting slot.
struct GreetInfo
{
    std::string name;
    eGreetType type = GreetTypeUnknown;
    std::int32_t index = 0;
    std::string ownerId;
    eOwnerType ownerType = OwnerUser;
};

// The identification of a greeting in progress reports: the fields of a
// GreetInfo copied one by one.
struct GreetDetails
{
    explicit GreetDetails(const GreetInfo& greeting)
        : name(greeting.name)
        , type(greeting.type)
        , index(greeting.index)
        , ownerId(greeting.ownerId)
        , ownerType(greeting.ownerType)
    {
    }
    std::string name;
    eGreetType type;
    std::int32_t index;
    std::string ownerId;
    eOwnerType ownerType;
};

// The identification of a voicemail (or another mailbox item) in progress
// reports.
struct MailDetails
{
    std::string itemId;
    eMailBox mailbox = MailBoxInbox;
    MediaType mediaType = MediaUndefined;
};

// One part of a voicemail download; the final response names the item.
struct MailReceiveIncomingResponse : DataReceiveResponseBase
{
    std::string itemId;
    MediaType mediaType = MediaUndefined;
    eMailBox mailbox = MailBoxInbox;
};

// One part of a greeting download; the final response carries the greeting.
struct GreetReceiveResponse : DataReceiveResponseBase
{
    std::string name;
    eGreetType type = GreetTypeUnknown;
    std::int32_t index = 0;
    std::string ownerId;
    eOwnerType ownerType = OwnerUser;
};

// One part of a chat-file download; `fileId` is the file's name on the PBX.
struct MsgFileReceiveResponse : DataReceiveResponseBase
{
    std::string fileId;
};

// "MailReceiveIncoming": the item id (in "faxSessionID") and the media type.
class MailReceiveIncomingRequest : public DataReceiveRequestBase
{
public:
    MailReceiveIncomingRequest();
    MailReceiveIncomingRequest(const std::string& id, MediaType mediaType);
    std::string requestName() const override { return "MailReceiveIncoming"; }
    std::string contentXml() const override;
    std::string defaultFileFormat() const override { return "wav"; }
    MailReceiveIncomingResponse* response() const { return responseAs<MailReceiveIncomingResponse>(); }

    std::string id;
    MediaType mediaType = MediaUndefined;
};

// "ReceiveGreeting", answered by "GreetingReceiveResponse".
class GreetReceiveRequest : public DataReceiveRequestBase
{
public:
    GreetReceiveRequest();
    explicit GreetReceiveRequest(const GreetInfo& greeting);
    std::string requestName() const override { return "ReceiveGreeting"; }
    std::string responseBaseName() const override { return "GreetingReceive"; }
    std::string contentXml() const override;
    std::string defaultFileFormat() const override { return "wav"; }
    GreetReceiveResponse* response() const { return responseAs<GreetReceiveResponse>(); }

    GreetInfo greeting;
};

// "MsgFileReceive" with the attribute "chunkSize"; the answer carries the
// bytes in "data" and the name in "fileId".
class MsgFileReceiveRequest : public DataReceiveRequestBase
{
public:
    MsgFileReceiveRequest();
    MsgFileReceiveRequest(const std::string& fileId, int chunkSize);
    std::string requestName() const override { return "MsgFileReceive"; }
    std::string attributesXml() const override;
    std::string contentXml() const override;
    std::string dataField() const override { return "data"; }
    std::string documentNameField() const override { return "fileId"; }
    std::string defaultFileFormat() const override { return std::string(); }
    MsgFileReceiveResponse* response() const { return responseAs<MsgFileReceiveResponse>(); }

    std::string fileId;
    int chunkSize = 0;
};

// The element form of a greeting: name, type, index, ownerType, ownerId;
// empty texts are left out.
std::string greetInfoXml(const GreetInfo& greeting);
