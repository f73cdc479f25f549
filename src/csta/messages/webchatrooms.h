#pragma once

// Lists of web chat rooms, a room's details and users, and a room's history.

#include "csta/messages/screensharing.h"
#include "csta/messages/standardrequest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _xmlNode;

enum WcType
{
    WcTypeWebChat = 0,
    WcTypeSms = 1
};

// 1 exactly for "sms".
WcType str2WcType(const std::string& text);

// One room with a web visitor.
struct ExtWeb
{
    virtual ~ExtWeb() = default;
    std::string id;
    std::string name;
    std::int64_t connectTime = 0;
    std::int64_t disconnectTime = 0;
};

// One room of an agent group.
struct Wc : ExtWeb
{
    WcType type = WcTypeWebChat;
    std::string smsRecipient;
    std::string callGroupId;
};

struct WcUser
{
    std::string id;
    std::string name;
};

struct ExtWebSessionsResponse : CSTAGeneralResponse
{
    std::uint32_t fromIndex = 0;
    std::uint32_t totalCount = 0;
    std::uint32_t chunkSize = 0;
    std::vector<std::unique_ptr<ExtWeb>> sessions;  // owned
};

struct WcGroupSessionsResponse : ExtWebSessionsResponse
{
    std::string groupId;
};

struct WcUsersResponse : CSTAGeneralResponse
{
    std::string roomId;
    std::vector<WcUser> users;
};

struct ExtWebInfoResponse : CSTAGeneralResponse
{
    std::string roomId;
    std::string joinedUserExtension;
    std::string joinedUserId;
    StartScreenSharingParams screenSharing;
};

// "getExtWebRooms": one chunk of the rooms with web visitors.
class GetExtWebSessionsRequest : public StandardRequest
{
public:
    GetExtWebSessionsRequest(std::uint32_t fromIndex, std::uint32_t chunkSize);
    std::string requestName() const override { return "getExtWebRooms"; }
    std::string attributesXml() const override;
    // False for a text that is not XML, the CSTA error answer and an answer
    // without "count"; reads at most "count" rooms, never more than present.
    bool parse(const std::string& answer) override;
    virtual ExtWeb* newSession() const { return new ExtWeb; }
    ExtWeb* parseSession(_xmlNode* element) const;
    virtual bool parseSessionParam(ExtWeb* session, const std::string& name, const std::string& value) const;
    ExtWebSessionsResponse* sessionsResponse() const { return responseAs<ExtWebSessionsResponse>(); }

    std::uint32_t fromIndex;
    std::uint32_t chunkSize;

protected:
    GetExtWebSessionsRequest(std::uint32_t fromIndex, std::uint32_t chunkSize, ExtWebSessionsResponse* response);
    bool readSessions(const std::string& answer);
};

// "getImRooms": one chunk of an agent group's rooms.
class GetWcGroupSessionsRequest : public GetExtWebSessionsRequest
{
public:
    GetWcGroupSessionsRequest(std::uint32_t fromIndex, std::uint32_t chunkSize, const std::string& groupId);
    std::string requestName() const override { return "getImRooms"; }
    std::string attributesXml() const override;
    bool parse(const std::string& answer) override;
    ExtWeb* newSession() const override { return new Wc; }
    bool parseSessionParam(ExtWeb* session, const std::string& name, const std::string& value) const override;
    WcGroupSessionsResponse* groupResponse() const { return responseAs<WcGroupSessionsResponse>(); }

    std::string groupId;
};

class GetRoomInfoRequestBase : public StandardRequest
{
public:
    std::string attributesXml() const override;  // roomId when not empty
    std::string roomId;

protected:
    GetRoomInfoRequestBase(const std::string& roomId, CSTAGeneralResponse* response);
};

// "getExtRoomInfo": a room's details and running screen sharing.
class GetExtWebRoomInfoRequest : public GetRoomInfoRequestBase
{
public:
    explicit GetExtWebRoomInfoRequest(const std::string& roomId);
    std::string requestName() const override { return "getExtRoomInfo"; }
    // False without a room id in the answer.
    bool parse(const std::string& answer) override;
    ExtWebInfoResponse* infoResponse() const { return responseAs<ExtWebInfoResponse>(); }
};

// "getImRoomUsers": the users of a room.
class GetWcUsersRequest : public GetRoomInfoRequestBase
{
public:
    explicit GetWcUsersRequest(const std::string& roomId);
    std::string requestName() const override { return "getImRoomUsers"; }
    // False without a room id or "count"; reads at most "count" users.
    bool parse(const std::string& answer) override;
    WcUsersResponse* usersResponse() const { return responseAs<WcUsersResponse>(); }
};

// "getImRoomHistory": one chunk of a room's history.
class GetWcHistoryRequest : public StandardRequest
{
public:
    GetWcHistoryRequest(const std::string& roomId, std::uint32_t fromIndex, std::uint32_t chunkSize);
    std::string requestName() const override { return "getImRoomHistory"; }
    std::string attributesXml() const override { return " timestamp=\"0\""; }
    std::string contentXml() const override;

    std::string roomId;
    std::uint32_t fromIndex;
    std::uint32_t chunkSize;
};
