#include "csta/messages/chatgroupconference.h"

#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

namespace {

std::string element(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + value + "</" + name + ">";
}

std::string identity(const ChatGroupConferenceInfo& info)
{
    return element("groupId", escapeSymbols(info.groupId)) + element("confId", escapeSymbols(info.confId)) +
           element("accessId", escapeSymbols(info.accessId));
}

}  // namespace

bool ChatGroupConferenceRequest::readResponse(const std::string& answer, const std::string& rootPath)
{
    if (rootPath.empty())
        return false;
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    const XmlNodeSelection root = doc.select(rootPath);
    if (root.empty() || root.at(0)->type != XML_ELEMENT_NODE)
        return false;
    return parseResponse(rootPath, doc.context());
}

bool ChatGroupConferenceRequest::parseResponse(const std::string& rootPath, _xmlXPathContext* context)
{
    if (!context)
        return false;
    groupResponse()->result = toCmgrResult(getValue(rootPath + "/res", context));
    return true;
}

AllocChatGroupConfIdRequest::AllocChatGroupConfIdRequest(const std::string& groupId)
    : groupId(groupId)
{
}

std::string AllocChatGroupConfIdRequest::toXml() const
{
    return RequestTemplate::document("AllocChatGroupConfId", element("groupId", escapeSymbols(groupId)));
}

bool AllocChatGroupConfIdRequest::parseResponse(const std::string& rootPath, _xmlXPathContext* context)
{
    if (!ChatGroupConferenceRequest::parseResponse(rootPath, context))
        return false;
    ChatGroupConferenceResponse* r = groupResponse();
    r->accessId = getValue(rootPath + "/accessId", context);
    r->confId = getValue(rootPath + "/confId", context);
    if (r->accessId.empty() || r->confId.empty())
        r->isError = true;
    return true;
}

bool AllocChatGroupConfIdRequest::parse(const std::string& answer)
{
    if (!readResponse(answer, "/AllocChatGroupConfIdResponse"))
        return false;
    groupResponse()->groupId = groupId;
    return true;
}

CreateChatGroupConferenceRequest::CreateChatGroupConferenceRequest(const ChatGroupCreateConferenceInfo& info)
    : info(info)
{
}

std::string CreateChatGroupConferenceRequest::toXml() const
{
    return RequestTemplate::document("CreateChatGroupConference", info.serialize());
}

bool CreateChatGroupConferenceRequest::parse(const std::string& answer)
{
    if (!readResponse(answer, "/CreateChatGroupConferenceResponse"))
        return false;
    groupResponse()->accessId = info.accessId;
    groupResponse()->groupId = info.groupId;
    return true;
}

JoinChatGroupConferenceRequest::JoinChatGroupConferenceRequest(const ChatGroupJoinConferenceInfo& info)
    : info(info)
{
}

std::string JoinChatGroupConferenceRequest::toXml() const
{
    std::string numbers;
    for (const std::string& number : info.phoneNumbers)
        numbers += element("number", escapeSymbols(number));
    return RequestTemplate::document("JoinChatGroupConference", identity(info) + element("playScript", info.playScript ? "true" : "false") +
                                                   element("phoneNumbers", numbers));
}

bool JoinChatGroupConferenceRequest::parse(const std::string& answer)
{
    if (!readResponse(answer, "/JoinChatGroupConferenceResponse"))
        return false;
    groupResponse()->groupId = info.groupId;
    return true;
}

GetChatGroupConfParticipRequest::GetChatGroupConfParticipRequest(const ChatGroupConferenceInfo& info)
    : Request(new CSTAGeneralResponse)
    , info(info)
{
}

std::string GetChatGroupConfParticipRequest::toXml() const
{
    return RequestTemplate::document("GetChatGroupConfParticipants", identity(info));
}

bool GetChatGroupConfParticipRequest::parse(const std::string& answer)
{
    return checkResponseExist(answer, "/GetChatGroupConfParticipantsResponse");
}
