#include "csta/messages/imgrouprequests.h"

#include "csta/messages/errormessage.h"
#include "csta/messages/requesttemplate.h"

#include "csta/xml/textconversion.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

namespace {

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// <name>escaped text</name>; written also when the text is empty.
void child(std::string& out, const char* name, const std::string& escaped)
{
    out += '<';
    out += name;
    out += '>';
    out += escaped;
    out += "</";
    out += name;
    out += '>';
}

bool hasResponseRoot(const std::string& answer, const char* root)
{
    return checkResponseExist(answer, responseRootName(root));
}

} // namespace

std::string updateTypeToString(eGroupUpdateType type)
{
    switch (type) {
    case GroupName: return "GroupName";
    case GroupOwner: return "GroupOwner";
    case GroupPrivacy: return "GroupPrivacy";
    }
    return std::string();
}

// ---- AddImGroupRequest ----

AddImGroupRequest::AddImGroupRequest(const std::wstring& ownerId, const std::wstring& name, bool isPrivate)
    : Request(new AddImGroupResponse)
    , ownerId(ownerId)
    , name(name)
    , isPrivate(isPrivate)
{
}

std::string AddImGroupRequest::toXml() const
{
    std::string content;
    child(content, "ownerId", escapeSymbols(ownerId));
    child(content, "name", escapeSymbols(name));
    child(content, "private", boolText(isPrivate));
    return RequestTemplate::document("AddImGroup", content);
}

bool AddImGroupRequest::parse(const std::string& answer)
{
    // Every answer is read into this request's response, so that the caller,
    // who matches it by invoke id, always learns the outcome. An answer that
    // is not XML, or the PBX's error answer, is flagged as a refusal (with the
    // PBX's error text) instead of passing for a group added without an id.
    AddImGroupResponse* r = addResponse();
    XmlDocument doc;
    if (!openAnswer(doc, answer)) {
        ErrorMessage error;
        if (error.parse(answer))
            r->errorText = error.getResponse()->errorText;
        r->isError = true;
        return true;
    }
    r->groupId = toWstring(doc.value("/AddImGroupResponse/groupId"));
    return true;
}

// ---- UpdateImGroupRequest ----

UpdateImGroupRequest::UpdateImGroupRequest(eGroupUpdateType updateType, const std::wstring& groupId,
                                           const std::wstring& name, const std::wstring& ownerId, bool isPrivate)
    : groupId(groupId)
    , name(name)
    , ownerId(ownerId)
    , isPrivate(isPrivate)
    , updateType(updateType)
{
}

std::string UpdateImGroupRequest::toXml() const
{
    const std::string type = updateTypeToString(updateType);
    if (type.empty())
        return std::string();
    std::string content;
    child(content, "updateType", type);
    child(content, "groupId", escapeSymbols(groupId));
    child(content, "name", updateType == GroupName ? escapeSymbols(name) : std::string());
    child(content, "ownerId", updateType == GroupOwner ? escapeSymbols(ownerId) : std::string());
    child(content, "isPrivate", updateType == GroupPrivacy ? boolText(isPrivate) : "");
    return RequestTemplate::document("UpdateImGroup", content);
}

bool UpdateImGroupRequest::parse(const std::string& answer)
{
    return hasResponseRoot(answer, "UpdateImGroup");
}

// ---- Requests answered by their response root alone ----

std::string RmImGroupRequest::toXml() const
{
    return RequestTemplate::document("RemoveImGroup", escapedElement("groupId", groupId));
}

bool RmImGroupRequest::parse(const std::string& answer)
{
    return hasResponseRoot(answer, "RemoveImGroup");
}

std::string AddUserImGroupRequest::toXml() const
{
    return RequestTemplate::document("AddUserImGroup",
                                     escapedElement("userId", userId) + escapedElement("groupId", groupId));
}

bool AddUserImGroupRequest::parse(const std::string& answer)
{
    return hasResponseRoot(answer, "AddUserImGroup");
}

std::string RmUserImGroupRequest::toXml() const
{
    return RequestTemplate::document("RemoveUserImGroup",
                                     escapedElement("userId", userId) + escapedElement("groupId", groupId));
}

bool RmUserImGroupRequest::parse(const std::string& answer)
{
    return hasResponseRoot(answer, "RemoveUserImGroup");
}

std::string GetImGroupsRequest::toXml() const
{
    return RequestTemplate::document("GetImGroups", escapedElement("userId", userId));
}

bool GetImGroupsRequest::parse(const std::string& answer)
{
    return hasResponseRoot(answer, "GetImGroups");
}

std::string GetImGroupUsersRequest::toXml() const
{
    return RequestTemplate::document("GetImGroupUsers", escapedElement("groupId", groupId));
}

bool GetImGroupUsersRequest::parse(const std::string& answer)
{
    return hasResponseRoot(answer, "GetImGroupUsers");
}

std::string ChangeImGroupOwnerRequest::toXml() const
{
    return RequestTemplate::document("ChangeGroupOwner",
                                     escapedElement("groupId", groupId) + escapedElement("ownerId", ownerId));
}

bool ChangeImGroupOwnerRequest::parse(const std::string& answer)
{
    return hasResponseRoot(answer, "ChangeGroupOwner");
}

// ---- ChangeImGroupNtfRequest ----

ChangeImGroupNtfRequest::ChangeImGroupNtfRequest(const std::wstring& groupId, bool notify)
    : Request(new ChangeImGroupNtfResponse)
    , groupId(groupId)
    , notify(notify)
{
}

std::string ChangeImGroupNtfRequest::toXml() const
{
    std::string content;
    child(content, "groupId", escapeSymbols(groupId));
    child(content, "notify", boolText(notify));
    return RequestTemplate::document("ChangeGroupNtf", content);
}

bool ChangeImGroupNtfRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    ChangeImGroupNtfResponse* r = ntfResponse();
    r->groupId = toWstring(doc.value("/ChangeGroupNtfResponse/groupId"));
    r->notify = doc.value("/ChangeGroupNtfResponse/notify") == "true";
    return !r->groupId.empty();
}

// ---- SetImGroupBuddyRequest ----

SetImGroupBuddyRequest::SetImGroupBuddyRequest(const std::string& groupId, bool buddy)
    : Request(new SetImGroupBuddyResponse)
    , groupId(groupId)
    , buddy(buddy)
{
}

std::string SetImGroupBuddyRequest::toXml() const
{
    std::string content;
    AddTag(content, "groupId", groupId);
    AddTag(content, "buddy", boolText(buddy));
    return requestXml("SetImGroupBuddy", content, std::string(), true);
}

bool SetImGroupBuddyRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    SetImGroupBuddyResponse* r = buddyResponse();
    r->groupId = doc.value(responseFieldName("SetImGroupBuddy", "groupId"));
    r->buddy = doc.value(responseFieldName("SetImGroupBuddy", "buddy")) == "true";
    return !r->groupId.empty();
}
