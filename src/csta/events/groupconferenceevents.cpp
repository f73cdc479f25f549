#include "csta/events/groupconferenceevents.h"

#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>

#include <cstring>

bool AbstractImGroupConferenceEvent::parseConference(const std::string& xml, const std::string& basePath,
                                                     ImGroupConferenceChangedParams& params)
{
    ImGroupConference& c = params.conference;
    ImGroupVideoRoom& room = c.videoRoom;
    std::string activateDate, low, mid, high, crRtId, recordAudio, transcribe, captions, errCode;
    const PropertyMap map{{"groupId", &params.groupId},
                          {"confId", &c.confId},
                          {"accessId", &c.accessId},
                          {"ownerId", &c.ownerId},
                          {"activateDate", &activateDate},
                          {"videoRoomId", &room.videoRoomId},
                          {"janusIp", &room.janusIp},
                          {"janusToken", &room.janusToken},
                          {"lowBitrate", &low},
                          {"midBitrate", &mid},
                          {"highBitrate", &high},
                          {"crRtId", &crRtId},
                          {"RecordAudio", &recordAudio},
                          {"TranscribeConference", &transcribe},
                          {"AllowClosedCaptions", &captions},
                          {"errCode", &errCode},
                          {"errMsg", &room.error.text}};
    if (!generalParse(xml, basePath, map))
        return false;
    if (!activateDate.empty())
        c.activateDate = CstaNumbers::toLongLong(activateDate);
    if (!low.empty())
        room.lowBitrate = CstaNumbers::toLongLong(low);
    if (!mid.empty())
        room.midBitrate = CstaNumbers::toLongLong(mid);
    if (!high.empty())
        room.highBitrate = CstaNumbers::toLongLong(high);
    if (!crRtId.empty())
        c.crRtId = CstaNumbers::toLongLong(crRtId);
    if (recordAudio == "true")
        c.mediaFlags |= ConfRecordAudio;
    if (transcribe == "true")
        c.mediaFlags |= ConfTranscribe;
    if (captions == "true")
        c.mediaFlags |= ConfClosedCaptions;
    if (!errCode.empty())
        room.error.code = str2VideoRoomErrorCode(errCode);
    return true;
}

void AbstractImGroupConfParticipantEvent::parseParticipant(_xmlNode* node, ImGroupConfParticipantBase* participant)
{
    if (!node || !participant)
        return;
    auto* active = dynamic_cast<ImGroupConfParticipant*>(participant);
    auto* invited = dynamic_cast<ImGroupInvitedConfParticipant*>(participant);
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const char* name = reinterpret_cast<const char*>(child->name);
        if (std::strcmp(name, "number") == 0) {
            participant->number = getNodeContent(child);
        } else if (std::strcmp(name, "userId") == 0) {
            participant->userId = getNodeContent(child);
        } else if (active) {
            if (std::strcmp(name, "id") == 0)
                active->id = getNodeContent(child);
            else if (std::strcmp(name, "callId") == 0)
                active->callId = getNodeContent(child);
            else if (std::strcmp(name, "userType") == 0)
                active->userType = str2MsgType(getNodeContent(child));
            else if (std::strcmp(name, "name") == 0)
                active->name = getNodeContent(child);
            else if (std::strcmp(name, "mute") == 0)
                active->mute = getNodeContentBool(child);
        } else if (invited) {
            if (std::strcmp(name, "state") == 0)
                invited->state = str2InvitedConfParticipantState(getNodeContent(child));
            else if (std::strcmp(name, "res") == 0)
                invited->res = str2InvitedConfParticipantRes(getNodeContent(child));
        }
    }
}

bool AbstractImGroupConfParticipantEvent::parseParticipant(const std::string& xml, const std::string& xpath,
                                                           ImGroupConfParticipantBase* participant)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return false;
    XmlNodeSelection nodes = doc.select(xpath);
    if (nodes.count() != 1)
        return false;
    parseParticipant(nodes[0], participant);
    return true;
}

bool ImGroupConferenceChangedEvent::parse(const std::string& xml)
{
    return parseConference(xml, "/ImGroupConferenceChanged/", params);
}

bool ImGroupConferenceVideoRoomReadyEvent::parse(const std::string& xml)
{
    return parseConference(xml, "/ImGroupConferenceVRCreated/", params);
}

bool ImGroupConfParticipChangedEventBase::parse(const std::string& xml)
{
    const std::string root = std::string("/") + m_root;
    if (!parseConference(xml, root + "/", params))
        return false;
    return parseParticipant(xml, root + "/participant", &params.participant);
}

bool ImGroupInvitedConfParticipEvent::parse(const std::string& xml)
{
    if (!parseConference(xml, "/ImGroupConfParticipInvited/", params))
        return false;
    return parseParticipant(xml, "/ImGroupConfParticipInvited/participant", &params.participant);
}

bool ImGroupConfParticipantsEvent::parse(const std::string& xml)
{
    if (!parseConference(xml, "/ImGroupConfParticipantsEvent/", params))
        return false;
    XmlDocument doc;
    if (!doc.load(xml))
        return false;
    XmlNodeSelection nodes = doc.select("/ImGroupConfParticipantsEvent/participants/participant");
    for (int i = 0; i < nodes.count(); ++i) {
        ImGroupConfParticipant participant;
        parseParticipant(nodes[i], &participant);
        params.participants.push_back(participant);
    }
    return true;
}

bool ImGroupConfSimpleParticipEvent::parse(const std::string& xml)
{
    const std::string base = "/" + m_root + "/";
    if (!parseConference(xml, base, params))
        return false;
    return generalParse(xml, base, {{"id", &params.id}});
}
