#include "csta/messages/webchatrequests.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

namespace {

// ' name="value"' with the value escaped.
std::string attribute(const char* name, const std::string& value)
{
    return std::string(" ") + name + "=\"" + escapeSymbols(value) + "\"";
}

// The declaration and one empty element with a blank before "/>".
std::string emptyElement(const char* root, const std::string& attributes)
{
    return std::string(XmlHeaderStr) + "<" + root + attributes + " />";
}

const char* flag(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

GetWcRepliesRequest::GetWcRepliesRequest(const std::string& groupId)
    : Request(new GetWcRepliesResponse)
    , groupId(groupId)
{
}

std::string GetWcRepliesRequest::toXml() const
{
    return emptyElement("GetWcGroupsReplies", attribute("groupId", groupId));
}

bool GetWcRepliesRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    WcGroupsReplies replies = parseWcReplyCtx(doc.context(), "GetWcGroupsReplies");
    repliesResponse()->groupId = std::move(replies.groupId);
    repliesResponse()->replies = std::move(replies.replies);
    return true;
}

AddWcUserRequest::AddWcUserRequest(const std::string& roomId, const std::string& userId)
    : AddWcUserRequest(roomId, userId, "AddUserWc")
{
}

AddWcUserRequest::AddWcUserRequest(const std::string& roomId, const std::string& userId, const char* root)
    : Request(new CSTAGeneralResponse)
    , roomId(roomId)
    , userId(userId)
    , m_root(root)
{
}

std::string AddWcUserRequest::toXml() const
{
    return emptyElement(m_root, attribute("userId", userId) + attribute("roomId", roomId));
}

bool AddWcUserRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/" + std::string(m_root) + "Response");
}

JoinWcRequest::JoinWcRequest(const std::string& roomId, bool silent)
    : JoinWcRequest(roomId, silent, "JoinWc")
{
}

JoinWcRequest::JoinWcRequest(const std::string& roomId, bool silent, const char* root)
    : Request(new CSTAGeneralResponse)
    , roomId(roomId)
    , silent(silent)
    , m_root(root)
{
}

std::string JoinWcRequest::toXml() const
{
    return emptyElement(m_root, attribute("roomId", roomId) + attribute("silent", flag(silent)));
}

bool JoinWcRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/" + std::string(m_root) + "Response");
}

GetExtWebUrlRequest::GetExtWebUrlRequest(const std::string& groupId)
    : Request(new GetExtWebUrlResponse)
    , groupId(groupId)
{
}

std::string GetExtWebUrlRequest::toXml() const
{
    return requestXml("GetExtWebUrl", std::string(), groupId.empty() ? std::string() : attribute("groupId", groupId).substr(1),
                      true);
}

bool GetExtWebUrlRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    urlResponse()->groupId = groupId;
    urlResponse()->url = doc.attribute("/GetExtWebUrlResponse", "url");
    return !urlResponse()->url.empty();
}

TransferWcRequest::TransferWcRequest(const std::string& roomId, const std::string& id, eOwnerType type)
    : StandardRequest(new CSTAGeneralResponse)
    , roomId(roomId)
    , id(id)
    , type(type)
{
}

std::string TransferWcRequest::attributesXml() const
{
    std::string out;
    auto add = [&out](const char* name, const std::string& value) {
        if (value.empty())
            return;
        out += std::string(" ") + name + "=\"";
        WriteValue(out, value.c_str());
        out += '"';
    };
    add("roomId", roomId);
    add("id", id);
    add("type", ownerTypeToStr(type));
    return out;
}
