#pragma once

// Fax requests (send, forward, cancel, delete, status, queue, fax mode) and
// the voicemail send and forward request.

#include "csta/messages/datarequests.h"
#include "csta/messages/receivemessages.h"
#include "csta/messages/request.h"

#include <cstdint>
#include <string>
#include <vector>

struct _xmlXPathObject;

// One addressee of a forwarded fax or a sent or forwarded voicemail.
struct MailFaxRecipient
{
    std::string id;
    std::string to;
    eOwnerType type = OwnerUser;
};

// One fax of the user's fax queue, texts as the PBX sent them.
struct QueueStatus
{
    std::string faxSessionID;
    std::string startTime;
    std::string queuePosition;
    std::string status;
};

struct FaxGetStatusResponse : CSTAGeneralResponse
{
    std::string status;
};

struct FaxGetQueueStatusResponse : CSTAGeneralResponse
{
    std::vector<QueueStatus> queue;
};

struct FaxDataSendResponse : CSTAGeneralResponse
{
    std::string faxTmpId;
};

// Root "FaxSentDelete" with "faxId".
class FaxSentDeleteRequest : public Request
{
public:
    explicit FaxSentDeleteRequest(const std::wstring& faxId);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::wstring faxId;
};

// Root "FaxCancel" with "faxId", answered by "FaxCancelSendResponse".
class FaxCancelRequest : public Request
{
public:
    explicit FaxCancelRequest(const std::wstring& faxId);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::wstring faxId;
};

// Root "FaxGetStatus" with "faxSessionID".
class FaxGetStatusRequest : public Request
{
public:
    explicit FaxGetStatusRequest(const std::wstring& faxSessionId);
    std::string toXml() const override;
    // False for a text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    FaxGetStatusResponse* statusResponse() const { return responseAs<FaxGetStatusResponse>(); }
    std::wstring faxSessionId;
};

// Root "FaxGetQueueStatus" with "userID".
class FaxGetQueueStatusRequest : public Request
{
public:
    explicit FaxGetQueueStatusRequest(const std::wstring& userId);
    std::string toXml() const override;
    // False for a text that is not XML, the CSTA error answer and an answer
    // without "rowCount". The count pads the queue with empty records past
    // the "fax" elements present, by no more than kMaxPaddedRecords.
    bool parse(const std::string& answer) override;
    static QueueStatus parseQueueStatus(_xmlXPathObject* result, int index);
    FaxGetQueueStatusResponse* queueResponse() const { return responseAs<FaxGetQueueStatusResponse>(); }
    std::wstring userId;
};

// Root "iq" switching the fax mode to remote.
class FaxModeRequest : public Request
{
public:
    FaxModeRequest(const std::wstring& id, const std::wstring& address);
    std::string toXml() const override;
    // The answer's content is not read; a text that is not XML or the CSTA
    // error answer is still a failure.
    bool parse(const std::string& answer) override;
    std::wstring id;
    std::wstring address;
};

// "FaxSend": one chunk of a fax upload.
class FaxSendRequest : public DataRequestBase
{
public:
    FaxSendRequest(const std::vector<char>& data, const std::string& docName, const std::string& from,
                   const std::vector<std::string>& recipients, std::int64_t when2Send, int chunkNumber,
                   int totalChunks);
    std::string requestName() const override { return "FaxSend"; }
    std::string extraAttributesXml() const override;
    std::string extraContentXml() const override;
    // Reads "faxTmpId"; false for a text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    FaxDataSendResponse* sendResponse() const { return responseAs<FaxDataSendResponse>(); }

    std::string from;
    std::string docName;
    std::vector<std::string> recipients;
    std::int64_t when2Send;
};

// "FaxForward", answered by "ForwardFaxResponse".
class FaxForwardRequest : public StandardRequest
{
public:
    FaxForwardRequest(const std::string& faxId, const std::string& fileFormat,
                      const std::vector<MailFaxRecipient>& recipients);
    std::string requestName() const override { return "FaxForward"; }
    std::string responseBaseName() const override { return "ForwardFax"; }
    std::string contentXml() const override;

    std::string faxId;
    std::string fileFormat;
    std::vector<MailFaxRecipient> recipients;
};

// 0 sends a new voicemail, any other value forwards one.
enum eDataOperation
{
    DataOperationSend = 0,
    DataOperationForward = 1
};

// "MailSend" / "MailForward": one chunk of a voicemail upload.
class VmDataRequest : public DataRequestBase
{
public:
    VmDataRequest(const std::vector<char>& data, int chunkNumber, int totalChunks, const std::string& mailId,
                  MediaType mediaType, const std::string& fromGroupId, const std::vector<MailFaxRecipient>& recipients,
                  const std::string& note, bool isPrivate, bool urgent, std::int32_t duration,
                  eDataOperation operation);
    std::string requestName() const override { return operation == DataOperationSend ? "MailSend" : "MailForward"; }
    std::string extraAttributesXml() const override;
    std::string extraContentXml() const override;

    std::string mailId;
    MediaType mediaType;
    std::string fromGroupId;
    std::vector<MailFaxRecipient> recipients;
    std::string note;
    bool isPrivate;  // "private" on the wire
    bool urgent;
    std::int32_t duration;
    eDataOperation operation;
};

// The "recipient" element of a mailbox addressee: attributes "id" and
// "type" when not empty, the escaped "to" as its text.
std::string recipientXml(const MailFaxRecipient& recipient);
