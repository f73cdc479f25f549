#include "csta/messages/webchatrooms.h"

#include "csta/xml/xmlcharbuffer.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

#include <libxml/tree.h>

#include <algorithm>

namespace {

std::string nameOf(const xmlNode* node)
{
    return reinterpret_cast<const char*>(node->name);
}

}  // namespace

WcType str2WcType(const std::string& text)
{
    return text == "sms" ? WcTypeSms : WcTypeWebChat;
}

GetExtWebSessionsRequest::GetExtWebSessionsRequest(std::uint32_t fromIndex, std::uint32_t chunkSize)
    : GetExtWebSessionsRequest(fromIndex, chunkSize, new ExtWebSessionsResponse)
{
}

GetExtWebSessionsRequest::GetExtWebSessionsRequest(std::uint32_t fromIndex, std::uint32_t chunkSize,
                                                   ExtWebSessionsResponse* response)
    : StandardRequest(response)
    , fromIndex(fromIndex)
    , chunkSize(chunkSize)
{
}

std::string GetExtWebSessionsRequest::attributesXml() const
{
    std::string out;
    AddAttribute(out, "fromIndex", std::to_string(fromIndex));
    AddAttribute(out, "chunkSize", std::to_string(chunkSize));
    return out;
}

bool GetExtWebSessionsRequest::parseSessionParam(ExtWeb*, const std::string&, const std::string&) const
{
    return false;
}

ExtWeb* GetExtWebSessionsRequest::parseSession(_xmlNode* element) const
{
    ExtWeb* session = newSession();
    for (xmlNode* child = element ? element->children : nullptr; child; child = child->next) {
        const std::string name = nameOf(child);
        const std::string value = getNodeContent(child);
        if (parseSessionParam(session, name, value))
            continue;
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (name == "id")
            session->id = value;
        else if (name == "name")
            session->name = value;
        else if (name == "connectTime")
            session->connectTime = CstaNumbers::toLongLong(value);
        else if (name == "disconnectTime")
            session->disconnectTime = CstaNumbers::toLongLong(value);
    }
    return session;
}

bool GetExtWebSessionsRequest::readSessions(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    const std::string root = "/" + responseBaseName() + "Response";
    const std::string count = doc.attribute(root, "count");
    if (count.empty())
        return false;
    ExtWebSessionsResponse* r = sessionsResponse();
    r->fromIndex = fromIndex;
    r->chunkSize = chunkSize;
    r->totalCount = static_cast<std::uint32_t>(CstaNumbers::toLongLong(doc.attribute(root, "totalCount")));
    const int wanted = CstaNumbers::toInt(count);
    if (wanted < 1)
        return true;
    const XmlNodeSelection rooms = doc.select(root + "/room");
    const int n = std::min(wanted, rooms.count());
    for (int i = 0; i < n; ++i)
        r->sessions.emplace_back(parseSession(rooms.at(i)));
    return true;
}

bool GetExtWebSessionsRequest::parse(const std::string& answer)
{
    return readSessions(answer);
}

GetWcGroupSessionsRequest::GetWcGroupSessionsRequest(std::uint32_t fromIndex, std::uint32_t chunkSize,
                                                     const std::string& groupId)
    : GetExtWebSessionsRequest(fromIndex, chunkSize, new WcGroupSessionsResponse)
    , groupId(groupId)
{
}

std::string GetWcGroupSessionsRequest::attributesXml() const
{
    std::string out = GetExtWebSessionsRequest::attributesXml();
    if (!groupId.empty())
        AddAttribute(out, "groupId", groupId);
    return out;
}

bool GetWcGroupSessionsRequest::parse(const std::string& answer)
{
    groupResponse()->groupId = groupId;
    return readSessions(answer);
}

bool GetWcGroupSessionsRequest::parseSessionParam(ExtWeb* session, const std::string& name,
                                                  const std::string& value) const
{
    Wc* room = dynamic_cast<Wc*>(session);
    if (!room)
        return false;
    if (name == "callGroupId") {
        room->callGroupId = value;
        return true;
    }
    if (name == "webChatType") {
        room->type = str2WcType(value);
        return true;
    }
    if (name == "smsRecip") {
        room->smsRecipient = value;
        return true;
    }
    return false;
}

GetRoomInfoRequestBase::GetRoomInfoRequestBase(const std::string& roomId, CSTAGeneralResponse* response)
    : StandardRequest(response)
    , roomId(roomId)
{
}

std::string GetRoomInfoRequestBase::attributesXml() const
{
    std::string out;
    if (!roomId.empty())
        AddAttribute(out, "roomId", roomId);
    return out;
}

GetExtWebRoomInfoRequest::GetExtWebRoomInfoRequest(const std::string& roomId)
    : GetRoomInfoRequestBase(roomId, new ExtWebInfoResponse)
{
}

bool GetExtWebRoomInfoRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    ExtWebInfoResponse* r = infoResponse();
    r->roomId = doc.value("/getExtRoomInfoResponse/roomId");
    if (r->roomId.empty())
        return false;
    const XmlNodeSelection sharing = doc.select("/getExtRoomInfoResponse/screenSharing");
    if (sharing.count() == 1) {
        StartScreenSharingParams& s = r->screenSharing;
        s.type = ImRecipExtWeb;
        for (xmlNode* child = sharing.at(0)->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            const std::string name = nameOf(child);
            if (name == "roomId")
                s.id = getNodeContent(child);
            else if (name == "sessionId")
                s.sessionId = getNodeContent(child);
            else if (name == "presenterId")
                s.presenterId = getNodeContent(child);
            else if (name == "presenterNode")
                s.webParams.presenterNode = CstaNumbers::toInt(getNodeContent(child));
            else if (name == "presenterNodeDomain")
                s.webParams.presenterNodeDomain = getNodeContent(child);
        }
        const XmlNodeSelection web = doc.select("//screenSharing/webParams");
        for (xmlNode* child = web.empty() ? nullptr : web.at(0)->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            const std::string name = nameOf(child);
            if (name == "endpointId")
                s.webParams.endpointId = getNodeContent(child);
            else if (name == "pipelineId")
                s.webParams.pipelineId = getNodeContent(child);
            else if (name == "janusIp")
                s.webParams.janusIp = getNodeContent(child);
            else if (name == "janusToken")
                s.webParams.janusToken = getNodeContent(child);
        }
    }
    const XmlNodeSelection joined = doc.select("/getExtRoomInfoResponse/joinedUserId");
    if (joined.count() == 1) {
        r->joinedUserExtension = getNodeProp(joined.at(0), "extension");
        r->joinedUserId = getNodeContent(joined.at(0));
    }
    return true;
}

GetWcUsersRequest::GetWcUsersRequest(const std::string& roomId)
    : GetRoomInfoRequestBase(roomId, new WcUsersResponse)
{
}

bool GetWcUsersRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer) || !doc.context())
        return false;
    WcUsersResponse* r = usersResponse();
    r->roomId = doc.attribute("/getImRoomUsersResponse", "roomId");
    const std::string count = doc.attribute("/getImRoomUsersResponse", "count");
    if (r->roomId.empty() || count.empty())
        return false;
    const int wanted = CstaNumbers::toInt(count);
    if (wanted < 1)
        return true;
    const XmlNodeSelection users = doc.select("/getImRoomUsersResponse/user");
    const int n = std::min(wanted, users.count());
    for (int i = 0; i < n; ++i)
        r->users.push_back(WcUser{getNodeProp(users.at(i), "id"), getNodeProp(users.at(i), "name")});
    return true;
}

GetWcHistoryRequest::GetWcHistoryRequest(const std::string& roomId, std::uint32_t fromIndex, std::uint32_t chunkSize)
    : StandardRequest(new CSTAGeneralResponse)
    , roomId(roomId)
    , fromIndex(fromIndex)
    , chunkSize(chunkSize)
{
}

std::string GetWcHistoryRequest::contentXml() const
{
    std::string out;
    AddTag(out, "roomId", roomId);
    AddTag(out, "fromIndex", std::to_string(fromIndex));
    AddTag(out, "chunkSize", std::to_string(chunkSize));
    return out;
}
