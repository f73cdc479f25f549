#pragma once

// Requests of the web chat rooms of agent groups: prepared replies, users
// entering and leaving, joining, leaving and transferring a room, and the
// link of a group's web chat.

#include "csta/events/webchatevents.h"
#include "csta/messages/receivemessages.h"
#include "csta/messages/standardrequest.h"

#include <string>

struct GetWcRepliesResponse : CSTAGeneralResponse
{
    std::string groupId;
    std::vector<WcReply> replies;
};

struct GetExtWebUrlResponse : CSTAGeneralResponse
{
    std::string groupId;
    std::string url;
};

// "GetWcGroupsReplies": the prepared replies of an agent group.
class GetWcRepliesRequest : public Request
{
public:
    explicit GetWcRepliesRequest(const std::string& groupId);
    std::string toXml() const override;
    // False for a text that is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    GetWcRepliesResponse* repliesResponse() const { return responseAs<GetWcRepliesResponse>(); }
    std::string groupId;
};

// "AddUserWc" / "RemoveUserWc": a user enters or leaves a room.
class AddWcUserRequest : public Request
{
public:
    AddWcUserRequest(const std::string& roomId, const std::string& userId);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::string roomId;
    std::string userId;

protected:
    AddWcUserRequest(const std::string& roomId, const std::string& userId, const char* root);

private:
    const char* m_root;
};

class RemoveWcUserRequest : public AddWcUserRequest
{
public:
    RemoveWcUserRequest(const std::string& roomId, const std::string& userId)
        : AddWcUserRequest(roomId, userId, "RemoveUserWc")
    {
    }
};

// "JoinWc" / "LeaveWc": the user joins or leaves a room, silently or not.
class JoinWcRequest : public Request
{
public:
    JoinWcRequest(const std::string& roomId, bool silent);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::string roomId;
    bool silent;

protected:
    JoinWcRequest(const std::string& roomId, bool silent, const char* root);

private:
    const char* m_root;
};

class LeaveWcRequest : public JoinWcRequest
{
public:
    LeaveWcRequest(const std::string& roomId, bool silent) : JoinWcRequest(roomId, silent, "LeaveWc") {}
};

// "GetExtWebUrl": the link of a group's web chat.
class GetExtWebUrlRequest : public Request
{
public:
    explicit GetExtWebUrlRequest(const std::string& groupId);
    std::string toXml() const override;
    // True when the answer carries a link; false for a text that is not XML
    // and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    GetExtWebUrlResponse* urlResponse() const { return responseAs<GetExtWebUrlResponse>(); }
    std::string groupId;
};

// "transferWc": hands a room to a user or a group.
class TransferWcRequest : public StandardRequest
{
public:
    TransferWcRequest(const std::string& roomId, const std::string& id, eOwnerType type);
    std::string requestName() const override { return "transferWc"; }
    std::string attributesXml() const override;
    std::string roomId;
    std::string id;
    eOwnerType type;
};
