#pragma once

// The content of the user's mailbox on the PBX: the incoming voicemail and
// fax lists, the mailbox history in three sections, and the fax download.

#include "csta/messages/receivemessages.h"
#include "csta/messages/standardrequest.h"

#include <cstdint>
#include <string>
#include <vector>

struct _xmlNode;

// One listed voicemail (kind 1) or fax (kind 2).
struct MailIncoming
{
    std::string mailId;
    std::string ownerId;
    eOwnerType ownerType = OwnerUser;
    std::int32_t received = 0;
    std::string from;
    std::string fromName;
    std::string callerName;
    std::string to;
    std::string duration;
    std::string read;
    std::string note;
    std::string noteMadeBy;
    std::int32_t noteTS = 0;
    bool transcription = false;
    std::int32_t kind = 0;
};

struct MailGetListIncomingResponse : CSTAGeneralResponse
{
    std::vector<MailIncoming> incomingList;
};

struct MailGetHistoryResponse : CSTAGeneralResponse
{
    std::string userId;
    std::string serviceId;
    std::string startTime;
    std::string endTime;
    std::vector<MailIncoming> newMail;
    std::vector<MailIncoming> savedMail;
    std::vector<MailIncoming> deletedMail;
};

// "FaxGetListIncoming": the user's received faxes.
class FaxGetListIncomingRequest : public StandardRequest
{
public:
    explicit FaxGetListIncomingRequest(const std::string& userId = std::string());
    std::string requestName() const override { return "FaxGetListIncoming"; }
    std::string contentXml() const override;
    // False for a text that is not XML, the CSTA error answer, an answer
    // without "rowCount" on its root, and an answer without "fax" items.
    bool parse(const std::string& answer) override;
    static MailIncoming parseFaxIncoming(_xmlNode* node);
    MailGetListIncomingResponse* listResponse() const { return responseAs<MailGetListIncomingResponse>(); }

    std::string userId;
};

// Base of the requests whose answers list "mail" items.
class MailIncomingparse : public StandardRequest
{
public:
    static MailIncoming parseMailIncoming(_xmlNode* node);

protected:
    explicit MailIncomingparse(CSTAGeneralResponse* response) : StandardRequest(response) {}
};

// "MailGetListIncoming": the user's voicemails.
class MailGetListIncomingRequest : public MailIncomingparse
{
public:
    explicit MailGetListIncomingRequest(const std::string& userId = std::string());
    std::string requestName() const override { return "MailGetListIncoming"; }
    std::string contentXml() const override;
    // False as for the fax list, with "mail" items.
    bool parse(const std::string& answer) override;
    MailGetListIncomingResponse* listResponse() const { return responseAs<MailGetListIncomingResponse>(); }

    std::string userId;
};

// "MailGetHistory": new, saved and deleted voicemails of a period.
class MailGetHistoryRequest : public MailIncomingparse
{
public:
    MailGetHistoryRequest(const std::string& userId = std::string(), const std::string& serviceId = std::string(),
                          std::int64_t startTime = 0, std::int64_t endTime = 0);
    std::string requestName() const override { return "MailGetHistory"; }
    std::string contentXml() const override;
    // True when at least one section with a "rowCount" holds a mail.
    bool parse(const std::string& answer) override;
    MailGetHistoryResponse* historyResponse() const { return responseAs<MailGetHistoryResponse>(); }

    std::string userId;
    std::string serviceId;
    std::int64_t startTime;
    std::int64_t endTime;
};

// "FaxReceiveIncoming": one fax of a box, downloaded in chunks.
class FaxReceiveRequest : public DataReceiveRequestBase
{
public:
    FaxReceiveRequest(const std::string& id = std::string(), eMailBox box = MailBoxInbox);
    std::string requestName() const override { return "FaxReceiveIncoming"; }
    std::string contentXml() const override;
    std::string defaultFileFormat() const override { return "tif"; }
    MailReceiveIncomingResponse* response() const { return responseAs<MailReceiveIncomingResponse>(); }

    std::string id;
    eMailBox box;
};
