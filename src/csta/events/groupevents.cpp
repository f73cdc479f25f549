#include "csta/events/groupevents.h"

#include "csta/messages/messagelimits.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cstring>

namespace {

std::string childText(xmlNodePtr node, const char* name)
{
    return getNodeChildContent(node, name);
}

// The strict 32-bit reading: 0 unless the value fits.
int strict32(const std::string& text)
{
    return CstaNumbers::toInt(text);
}

template <typename T>
std::string* field(const T& value)
{
    return const_cast<std::string*>(&value);
}

} // namespace

ImGroupScreenSharing ImGroupsEvent::parseScreenSharing(_xmlNode* node)
{
    ImGroupScreenSharing sharing;
    if (!node)
        return sharing;
    sharing.sessionId = childText(node, "sessionId");
    if (sharing.sessionId.empty())
        return sharing;
    sharing.presenterId = childText(node, "presenterId");
    sharing.webParams.presenterNode = strict32(childText(node, "presenterNode"));
    sharing.webParams.presenterNodeDomain = childText(node, "presenterNodeDomain");
    xmlNodePtr web = getNameNode(node->children, "webParams");
    if (!web)
        return sharing;
    sharing.webParams.endpointId = childText(web, "endpointId");
    sharing.webParams.pipelineId = childText(web, "pipelineId");
    sharing.webParams.janusIp = childText(web, "janusIp");
    sharing.webParams.janusToken = childText(web, "janusToken");
    return sharing;
}

ImGroupInfo ImGroupsEvent::parseGroup(_xmlXPathObject* nodes, int index)
{
    ImGroupInfo g;
    if (!nodes || !nodes->nodesetval || index < 0 || index >= nodes->nodesetval->nodeNr)
        return g;
    xmlNodePtr element = nodes->nodesetval->nodeTab[index];
    for (xmlNodePtr c = element->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE)
            continue;
        ImGroupConference& conf = g.conference;
        if (isElementNamed(c, "groupId")) g.groupId = getNodeContent(c);
        else if (isElementNamed(c, "ownerId")) g.ownerId = getNodeContent(c);
        else if (isElementNamed(c, "name")) g.name = getNodeContent(c);
        else if (isElementNamed(c, "private")) g.isPrivate = getNodeContent(c) == "true";
        else if (isElementNamed(c, "groupType")) g.isConferenceGroup = getNodeContent(c) == "ConfGroup";
        else if (isElementNamed(c, "groupNode")) g.groupNode = getNodeContentInt(c);
        else if (isElementNamed(c, "groupNodeDomain")) g.groupNodeDomain = getNodeContent(c);
        else if (isElementNamed(c, "groupAccessId")) g.groupAccessId = getNodeContent(c);
        else if (isElementNamed(c, "groupUrl")) g.groupUrl = getNodeContent(c);
        else if (isElementNamed(c, "buddy")) g.buddy = getNodeContent(c) == "true";
        else if (isElementNamed(c, "notify")) g.notify = getNodeContent(c) == "true";
        else if (isElementNamed(c, "conferenceAccessId")) conf.accessId = getNodeContent(c);
        else if (isElementNamed(c, "conferenceOwnerId")) conf.ownerId = getNodeContent(c);
        else if (isElementNamed(c, "conferenceId")) conf.confId = getNodeContent(c);
        else if (isElementNamed(c, "videoRoomId")) conf.videoRoom.videoRoomId = getNodeContent(c);
        else if (isElementNamed(c, "janusIp")) conf.videoRoom.janusIp = getNodeContent(c);
        else if (isElementNamed(c, "janusToken")) conf.videoRoom.janusToken = getNodeContent(c);
        else if (isElementNamed(c, "lowBitrate")) conf.videoRoom.lowBitrate = getNodeContentLongLong(c);
        else if (isElementNamed(c, "midBitrate")) conf.videoRoom.midBitrate = getNodeContentLongLong(c);
        else if (isElementNamed(c, "highBitrate")) conf.videoRoom.highBitrate = getNodeContentLongLong(c);
        else if (isElementNamed(c, "crRtId")) conf.crRtId = getNodeContentLongLong(c);
        else if (isElementNamed(c, "RecordAudio")) { if (getNodeContent(c) == "true") conf.mediaFlags |= ConfRecordAudio; }
        else if (isElementNamed(c, "TranscribeConference")) { if (getNodeContent(c) == "true") conf.mediaFlags |= ConfTranscribe; }
        else if (isElementNamed(c, "AllowClosedCaptions")) { if (getNodeContent(c) == "true") conf.mediaFlags |= ConfClosedCaptions; }
        else if (isElementNamed(c, "screenSharing")) g.screenSharing = parseScreenSharing(c);
    }
    return g;
}

bool ImGroupsEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    params.rowCount = CstaNumbers::toInt(doc.attribute("/ImGroupsEvent", "rowCount"));
    params.totalCount = CstaNumbers::toInt(doc.attribute("/ImGroupsEvent", "totalCount"));
    params.userId = doc.attribute("/ImGroupsEvent", "userId");
    if (params.rowCount < 1)
        return true;
    XmlXPathObjectPtr groups = doc.selectObject("/ImGroupsEvent/ImGroup");
    if (!groups)
        return true;
    const int present = groups->nodesetval ? groups->nodesetval->nodeNr : 0;
    const int n = std::min(params.rowCount, present + kMaxPaddedRecords);
    for (int i = 0; i < n; ++i)
        params.groups.push_back(parseGroup(groups.get(), i));
    return true;
}

bool ImGroupUsersEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/ImGroupUsersEvent";
    params.rowCount = CstaNumbers::toInt(doc.attribute(root, "rowCount"));
    params.totalCount = CstaNumbers::toInt(doc.attribute(root, "totalCount"));
    params.groupId = doc.attribute(root, "groupId");
    if (params.rowCount < 1)
        return true;
    XmlNodeSelection roots = doc.select(root);
    if (roots.empty())
        return true;
    for (xmlNodePtr c = roots[0]->children; c; c = c->next) {
        if (!isElementNamed(c, "userId"))
            continue;
        ImGroupUserInfo user;
        user.userId = getNodeContent(c);
        user.userName = getNodeProp(c, "userName");
        user.userType = str2MsgType(getNodeProp(c, "userType"));
        user.kivStatus = str2KivStatus(getNodeProp(c, "kivStatus"));
        user.acceptStatus = str2GroupUserConfStatus(getNodeProp(c, "acceptStatus"));
        params.users.push_back(user);
    }
    return true;
}

bool ImGroupUpdatedEvent::parse(const std::string& xml)
{
    std::string privateText, groupType, groupNode;
    const bool ok = generalParse(xml, "/ImGroupUpdated/",
                                 {{"groupId", &params.groupId},
                                  {"ownerId", &params.ownerId},
                                  {"name", &params.name},
                                  {"groupNodeDomain", &params.groupNodeDomain},
                                  {"groupAccessId", &params.groupAccessId},
                                  {"groupUrl", &params.groupUrl},
                                  {"private", &privateText},
                                  {"groupType", &groupType},
                                  {"groupNode", &groupNode}});
    params.isPrivate = privateText == "true";
    params.isConferenceGroup = groupType == "ConfGroup";
    params.groupNode = CstaNumbers::toInt(groupNode);
    return ok;
}

bool ImGroupRemovedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/ImGroupRemoved/", {{"groupId", &params.groupId}});
}

bool ImGroupUserRemovedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/ImGroupUserRemoved/", {{"groupId", &params.groupId}, {"userId", &params.userId}});
}

EventParser::PropertyMap ImGroupUserEvent::properties() const
{
    PropertyMap map{{"userType", field(userTypeText)},
                    {"kivStatus", field(kivStatusText)},
                    {"acceptStatus", field(acceptStatusText)}};
    if (m_params) {
        map.emplace("userId", &m_params->userId);
        map.emplace("userName", &m_params->userName);
    }
    return map;
}

void ImGroupUserEvent::convertProperties()
{
    if (!m_params)
        return;
    if (!userTypeText.empty())
        m_params->userType = str2MsgType(userTypeText);
    if (!kivStatusText.empty())
        m_params->kivStatus = str2KivStatus(kivStatusText);
    if (!acceptStatusText.empty())
        m_params->acceptStatus = str2GroupUserConfStatus(acceptStatusText);
}

EventParser::PropertyMap ImGroupUserUpdatedEvent::properties() const
{
    PropertyMap map = ImGroupUserEvent::properties();
    if (auto* updated = dynamic_cast<ImGroupUserUpdatedParams*>(m_params.get()))
        map.emplace("groupId", &updated->groupId);
    return map;
}

EventParser::PropertyMap ImGroupUserAddedEvent::properties() const
{
    PropertyMap map = ImGroupUserEvent::properties();
    auto* added = dynamic_cast<ImGroupUserAddedParams*>(m_params.get());
    if (!added)
        return map;
    ImGroupInfo& g = added->group;
    map.insert({{"groupId", &g.groupId},
                {"ownerId", &g.ownerId},
                {"name", &g.name},
                {"private", field(privateText)},
                {"groupType", field(groupTypeText)},
                {"groupNode", field(groupNodeText)},
                {"groupNodeDomain", &g.groupNodeDomain},
                {"groupAccessId", &g.groupAccessId},
                {"groupUrl", &g.groupUrl},
                {"conferenceId", &g.conference.confId},
                {"conferenceAccessId", &g.conference.accessId},
                {"conferenceOwnerId", &g.conference.ownerId},
                {"videoRoomId", &g.conference.videoRoom.videoRoomId},
                {"janusIp", &g.conference.videoRoom.janusIp},
                {"janusToken", &g.conference.videoRoom.janusToken},
                {"lowBitrate", field(lowBitrateText)},
                {"midBitrate", field(midBitrateText)},
                {"highBitrate", field(highBitrateText)},
                {"crRtId", field(crRtIdText)},
                {"RecordAudio", field(recordAudioText)},
                {"TranscribeConference", field(transcribeText)},
                {"AllowClosedCaptions", field(captionsText)},
                {"screenSharing/sessionId", &g.screenSharing.sessionId},
                {"screenSharing/presenterId", &g.screenSharing.presenterId},
                {"screenSharing/presenterNode", field(presenterNodeText)},
                {"screenSharing/presenterNodeDomain", &g.screenSharing.webParams.presenterNodeDomain},
                {"screenSharing/webParams/endpointId", &g.screenSharing.webParams.endpointId},
                {"screenSharing/webParams/pipelineId", &g.screenSharing.webParams.pipelineId},
                {"screenSharing/webParams/janusIp", &g.screenSharing.webParams.janusIp},
                {"screenSharing/webParams/janusToken", &g.screenSharing.webParams.janusToken}});
    return map;
}

void ImGroupUserAddedEvent::convertProperties()
{
    ImGroupUserEvent::convertProperties();
    auto* added = dynamic_cast<ImGroupUserAddedParams*>(m_params.get());
    if (!added)
        return;
    ImGroupInfo& g = added->group;
    if (!presenterNodeText.empty())
        g.screenSharing.webParams.presenterNode = CstaNumbers::toInt(presenterNodeText);
    g.isPrivate = privateText == "true";
    g.isConferenceGroup = groupTypeText == "ConfGroup";
    g.groupNode = CstaNumbers::toInt(groupNodeText);
    if (!lowBitrateText.empty())
        g.conference.videoRoom.lowBitrate = CstaNumbers::toLongLong(lowBitrateText);
    if (!midBitrateText.empty())
        g.conference.videoRoom.midBitrate = CstaNumbers::toLongLong(midBitrateText);
    if (!highBitrateText.empty())
        g.conference.videoRoom.highBitrate = CstaNumbers::toLongLong(highBitrateText);
    if (!crRtIdText.empty())
        g.conference.crRtId = CstaNumbers::toLongLong(crRtIdText);
    if (recordAudioText == "true")
        g.conference.mediaFlags |= ConfRecordAudio;
    if (transcribeText == "true")
        g.conference.mediaFlags |= ConfTranscribe;
    if (captionsText == "true")
        g.conference.mediaFlags |= ConfClosedCaptions;
}
