#pragma once

// Chat-group management requests: create, rename, hand over, change
// privacy, delete, members, the user's groups, a group's members,
// notifications and the buddy mark. The lists asked for arrive as events;
// the answers only report success or an error.

#include "csta/messages/request.h"

#include <string>

enum eGroupUpdateType { GroupName = 1, GroupOwner = 2, GroupPrivacy = 3 };

// "GroupName", "GroupOwner", "GroupPrivacy"; empty for any other value.
std::string updateTypeToString(eGroupUpdateType type);

struct AddImGroupResponse : CSTAGeneralResponse
{
    std::wstring groupId; // the id the PBX gave the new group
};

struct ChangeImGroupNtfResponse : CSTAGeneralResponse
{
    std::wstring groupId;
    bool notify = false;
};

struct SetImGroupBuddyResponse : CSTAGeneralResponse
{
    std::string groupId;
    bool buddy = false;
};

// Documents: the declaration, then the root element with one child per
// field, each wide text in UTF-8 and escaped; empty fields still give their
// (empty) element.

class AddImGroupRequest : public Request
{
public:
    AddImGroupRequest(const std::wstring& ownerId = std::wstring(), const std::wstring& name = std::wstring(),
                      bool isPrivate = false);
    std::string toXml() const override;
    // Always true: an answer without a group id (an error answer included)
    // leaves the response's group id empty.
    bool parse(const std::string& answer) override;
    AddImGroupResponse* addResponse() const { return responseAs<AddImGroupResponse>(); }

    std::wstring ownerId;
    std::wstring name;
    bool isPrivate = false;
};

class UpdateImGroupRequest : public Request
{
public:
    UpdateImGroupRequest() = default;
    // Only the field that belongs to the update type is written.
    UpdateImGroupRequest(eGroupUpdateType updateType, const std::wstring& groupId, const std::wstring& name,
                         const std::wstring& ownerId, bool isPrivate);
    // Empty for an update type outside 1 to 3.
    std::string toXml() const override;
    bool parse(const std::string& answer) override;

    std::wstring groupId;
    std::wstring name;
    std::wstring ownerId;
    bool isPrivate = false;
    eGroupUpdateType updateType = GroupName;
};

// The requests below answer only with their response root (the request's
// root name followed by "Response"): parse is true exactly for that.

class RmImGroupRequest : public Request
{
public:
    explicit RmImGroupRequest(const std::wstring& groupId = std::wstring()) : groupId(groupId) {}
    std::string toXml() const override; // "RemoveImGroup"
    bool parse(const std::string& answer) override;
    std::wstring groupId;
};

class AddUserImGroupRequest : public Request
{
public:
    AddUserImGroupRequest(const std::wstring& groupId = std::wstring(), const std::wstring& userId = std::wstring())
        : groupId(groupId), userId(userId)
    {
    }
    // "AddUserImGroup"; the user comes before the group.
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::wstring groupId;
    std::wstring userId;
};

class RmUserImGroupRequest : public Request
{
public:
    RmUserImGroupRequest(const std::wstring& groupId = std::wstring(), const std::wstring& userId = std::wstring())
        : groupId(groupId), userId(userId)
    {
    }
    // "RemoveUserImGroup"; the user comes before the group.
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::wstring groupId;
    std::wstring userId;
};

class GetImGroupsRequest : public Request
{
public:
    explicit GetImGroupsRequest(const std::wstring& userId = std::wstring()) : userId(userId) {}
    std::string toXml() const override; // "GetImGroups"
    bool parse(const std::string& answer) override;
    std::wstring userId;
};

class GetImGroupUsersRequest : public Request
{
public:
    explicit GetImGroupUsersRequest(const std::wstring& groupId = std::wstring()) : groupId(groupId) {}
    std::string toXml() const override; // "GetImGroupUsers"
    bool parse(const std::string& answer) override;
    std::wstring groupId;
};

class ChangeImGroupOwnerRequest : public Request
{
public:
    ChangeImGroupOwnerRequest(const std::wstring& groupId = std::wstring(),
                              const std::wstring& ownerId = std::wstring())
        : groupId(groupId), ownerId(ownerId)
    {
    }
    std::string toXml() const override; // "ChangeGroupOwner"
    bool parse(const std::string& answer) override;
    std::wstring groupId;
    std::wstring ownerId; // the new owner
};

class ChangeImGroupNtfRequest : public Request
{
public:
    ChangeImGroupNtfRequest(const std::wstring& groupId = std::wstring(), bool notify = false);
    std::string toXml() const override;
    // True for an answer naming a group id, and for a text that is not XML
    // (the response then stays at its defaults).
    bool parse(const std::string& answer) override;
    ChangeImGroupNtfResponse* ntfResponse() const { return responseAs<ChangeImGroupNtfResponse>(); }

    std::wstring groupId;
    bool notify = false;
};

class SetImGroupBuddyRequest : public Request
{
public:
    SetImGroupBuddyRequest(const std::string& groupId = std::string(), bool buddy = false);
    // "groupId" is left out when empty.
    std::string toXml() const override;
    // As ChangeImGroupNtfRequest::parse.
    bool parse(const std::string& answer) override;
    SetImGroupBuddyResponse* buddyResponse() const { return responseAs<SetImGroupBuddyResponse>(); }

    std::string groupId;
    bool buddy = false;
};
