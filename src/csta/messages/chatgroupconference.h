#pragma once

// Requests around a chat group's conference: allocate its id, create it,
// join it and list its participants.

#include "csta/messages/conferencemanagement.h"

#include <string>

struct _xmlXPathContext;

struct ChatGroupConferenceResponse : AllocConfIdResponse
{
    std::string groupId;
    std::string confId;
};

class ChatGroupConferenceRequest : public Request
{
public:
    // Reads "res" below the root path into the result code; false without a context.
    virtual bool parseResponse(const std::string& rootPath, _xmlXPathContext* context);
    ChatGroupConferenceResponse* groupResponse() const { return responseAs<ChatGroupConferenceResponse>(); }

protected:
    ChatGroupConferenceRequest() : Request(new ChatGroupConferenceResponse) {}
    // False for an empty path, a text that is not XML, the CSTA error answer
    // and an answer without an element at the path; else parseResponse().
    bool readResponse(const std::string& answer, const std::string& rootPath);
};

// Root "AllocChatGroupConfId".
class AllocChatGroupConfIdRequest : public ChatGroupConferenceRequest
{
public:
    explicit AllocChatGroupConfIdRequest(const std::string& groupId);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    // Also reads "accessId" and "confId"; either missing marks the response failed.
    bool parseResponse(const std::string& rootPath, _xmlXPathContext* context) override;

    std::string groupId;
};

// Root "CreateChatGroupConference".
class CreateChatGroupConferenceRequest : public ChatGroupConferenceRequest
{
public:
    explicit CreateChatGroupConferenceRequest(const ChatGroupCreateConferenceInfo& info);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    ChatGroupCreateConferenceInfo info;
};

// Root "JoinChatGroupConference".
class JoinChatGroupConferenceRequest : public ChatGroupConferenceRequest
{
public:
    explicit JoinChatGroupConferenceRequest(const ChatGroupJoinConferenceInfo& info);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    ChatGroupJoinConferenceInfo info;
};

// Root "GetChatGroupConfParticipants".
class GetChatGroupConfParticipRequest : public Request
{
public:
    explicit GetChatGroupConfParticipRequest(const ChatGroupConferenceInfo& info);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    ChatGroupConferenceInfo info;
};
