#pragma once

// Requests on the user's and groups' greetings (rename, activate, delete,
// cancel a download, upload in chunks) and the upload of a chat file.

#include "csta/messages/datarequests.h"
#include "csta/messages/receivemessages.h"

#include <cstdint>
#include <string>
#include <vector>

class GreetRequestBase : public StandardRequest
{
public:
    // ownerType, then ownerId; each left out when it has no text.
    std::string contentXml() const override;

    std::int32_t index = 0;
    std::string ownerId;
    eOwnerType ownerType = OwnerUser;

protected:
    GreetRequestBase(std::int32_t index, const std::string& ownerId, eOwnerType ownerType);
};

// "UpdateGreeting" with the attribute "index": renames a greeting.
class GreetUpdateRequest : public GreetRequestBase
{
public:
    GreetUpdateRequest(int index, const std::string& name, const std::string& ownerId, eOwnerType ownerType);
    std::string requestName() const override { return "UpdateGreeting"; }
    std::string responseBaseName() const override { return "GreetingUpdate"; }
    std::string attributesXml() const override;
    std::string contentXml() const override;

    std::string name;
};

// "SetActiveGreeting": makes a greeting the active one.
class GreetActiveRequest : public GreetRequestBase
{
public:
    GreetActiveRequest(int index = 0, const std::string& ownerId = std::string(), eOwnerType ownerType = OwnerUser);
    std::string requestName() const override { return "SetActiveGreeting"; }
    std::string contentXml() const override;
};

class GreetTypeRequestBase : public GreetRequestBase
{
public:
    // index, type, then the owner.
    std::string contentXml() const override;

    eGreetType greetType = GreetTypeGreeting;

protected:
    GreetTypeRequestBase(eGreetType greetType, std::int32_t index, const std::string& ownerId, eOwnerType ownerType);
};

// "DeleteGreeting", answered by "GreetingDeleteResponse".
class GreetDeleteRequest : public GreetTypeRequestBase
{
public:
    GreetDeleteRequest(eGreetType greetType = GreetTypeGreeting, int index = 0,
                       const std::string& ownerId = std::string(), eOwnerType ownerType = OwnerUser)
        : GreetTypeRequestBase(greetType, index, ownerId, ownerType)
    {
    }
    std::string requestName() const override { return "DeleteGreeting"; }
    std::string responseBaseName() const override { return "GreetingDelete"; }
};

// "GreetingCancelReceive": stops a greeting download.
class GreetCancelRequest : public GreetTypeRequestBase
{
public:
    GreetCancelRequest(eGreetType greetType = GreetTypeGreeting, int index = 0,
                       const std::string& ownerId = std::string(), eOwnerType ownerType = OwnerUser)
        : GreetTypeRequestBase(greetType, index, ownerId, ownerType)
    {
    }
    std::string requestName() const override { return "GreetingCancelReceive"; }
};

struct GreetSendResponse : CSTAGeneralResponse
{
    GreetInfo greeting;
};

// "SendGreeting": one chunk of a greeting upload.
class GreetDataRequest : public DataRequestBase
{
public:
    GreetDataRequest(const std::vector<char>& data, int chunkNumber, int totalChunks, const GreetInfo& greeting);
    std::string requestName() const override { return "SendGreeting"; }
    std::string extraContentXml() const override { return greetInfoXml(greeting); }
    GreetSendResponse* sendResponse() const { return responseAs<GreetSendResponse>(); }

    GreetInfo greeting;
};

struct MsgFileSendResponse : CSTAGeneralResponse
{
    std::string fileId;
};

// "MsgFileSend": one chunk of a chat-file upload.
class MsgFileSendRequest : public DataRequestBase
{
public:
    MsgFileSendRequest(const std::vector<char>& data, const std::string& docName,
                       const std::vector<std::string>& recipients, const std::string& fileId, int chunkNumber,
                       int totalChunks);
    std::string requestName() const override { return "MsgFileSend"; }
    // One "recipient" per recipient, docName, fileId; empty ones left out.
    std::string extraContentXml() const override;
    // True when the answer names the file id; false for a text that is not
    // XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    MsgFileSendResponse* sendResponse() const { return responseAs<MsgFileSendResponse>(); }

    std::string docName;
    std::vector<std::string> recipients;
    std::string fileId;
};
