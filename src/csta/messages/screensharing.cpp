#include "csta/messages/screensharing.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

VideoRoomErrorCode str2VideoRoomErrorCode(const std::string& text)
{
    if (text == "UNAUTHORIZED")
        return VideoRoomUnauthorized;
    if (text == "MEDIA_SERVER_UNAVAILABLE")
        return VideoRoomMediaServerUnavailable;
    if (text == "ERROR_CREATING_ROOM" || text == "ERROR_DESTROYING_ROOM" || text == "MEETING_NOT_FOUND")
        return VideoRoomRoomError;
    if (text == "CLUSTER_STOPPING")
        return VideoRoomClusterStopping;
    if (text == "CLUSTER_CAPACITY_REACHED")
        return VideoRoomClusterCapacityReached;
    if (text == "MAX_CONFERENCES_LIMIT_REACHED")
        return VideoRoomMaxConferencesLimitReached;
    if (text == "MAX_SCREEN_SHARE_LIMIT_REACHED")
        return VideoRoomMaxScreenShareLimitReached;
    if (text == "INTERNAL_SERVER_ERROR")
        return VideoRoomInternalServerError;
    return VideoRoomErrorNone;
}

std::string ScreenSharingRequestBase::contentXml() const
{
    std::string out;
    switch (type) {
    case ImRecipUser:
        AddTag(out, "type", std::string("user"));
        AddTag(out, "userId", id);
        break;
    case ImRecipGroup:
        AddTag(out, "type", std::string("group"));
        AddTag(out, "groupId", id);
        break;
    case ImRecipWebChat:
        AddTag(out, "type", std::string("webchat"));
        AddTag(out, "roomId", id);
        break;
    case ImRecipExtWeb:
        AddTag(out, "type", std::string("extWeb"));
        AddTag(out, "roomId", id);
        break;
    default:
        break;
    }
    return out;
}

std::string SessionScreenSharingRequestBase::contentXml() const
{
    std::string out = ScreenSharingRequestBase::contentXml();
    AddTag(out, "sessionId", sessionId);
    return out;
}

StartScreenSharingRequest::StartScreenSharingRequest(ImMsgRecipType type, const std::string& id,
                                                     const ScreenSharingWebParams& webParams)
    : ScreenSharingRequestBase(type, id, new StartScreenSharingResponse)
    , webParams(webParams)
{
}

std::string StartScreenSharingRequest::contentXml() const
{
    std::string out = ScreenSharingRequestBase::contentXml();
    std::string inner;
    AddTag(inner, "pipelineId", webParams.pipelineId);
    AddTag(inner, "endpointId", webParams.endpointId);
    AddTagEscapedStr(out, "webParams", inner);
    return out;
}

bool StartScreenSharingRequest::parse(const std::string& answer)
{
    StartScreenSharingResponse* r = startResponse();
    XmlDocument doc;
    const bool ok = openAnswer(doc, answer);
    if (ok)
        r->params.sessionId = doc.value("/StartScreenSharingResponse/sessionId");
    r->params.type = type;
    r->params.id = id;
    r->webParams = webParams;
    return ok;
}

StopScreenSharingRequest::StopScreenSharingRequest(ImMsgRecipType type, const std::string& id,
                                                   const std::string& sessionId)
    : SessionScreenSharingRequestBase(type, id, sessionId, new StopScreenSharingResponse)
{
}

bool StopScreenSharingRequest::parse(const std::string& answer)
{
    const bool ok = StandardRequest::parse(answer);
    StopScreenSharingResponse* r = stopResponse();
    r->params.type = type;
    r->params.id = id;
    r->params.sessionId = sessionId;
    return ok;
}

GetVideoRoomRequest::GetVideoRoomRequest(const std::string& id, ImMsgRecipType type)
    : ScreenSharingRequestBase(type, id, new GetVideoRoomResponse(id, type))
{
}

bool GetVideoRoomRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    const std::string roomId = doc.value("/GetVideoRoomResponse/roomId");
    const VideoRoomStatus status = strToVideoRoomStatus(doc.value("/GetVideoRoomResponse/status"));
    GetVideoRoomResponse* r = roomResponse();
    if (status != VideoRoomSuccess) {
        r->isError = true;
        r->roomId = roomId;
        r->status = status;
        return true;
    }
    if (roomId.empty())
        return false;
    r->roomId = roomId;
    r->status = VideoRoomSuccess;
    return true;
}

DeleteVideoRoomRequest::DeleteVideoRoomRequest(const std::string& roomId)
    : StandardRequest(new VideoRoomResponse)
    , roomId(roomId)
{
}

std::string DeleteVideoRoomRequest::contentXml() const
{
    std::string out;
    AddTag(out, "roomId", roomId);
    return out;
}

bool DeleteVideoRoomRequest::parse(const std::string& answer)
{
    const bool ok = StandardRequest::parse(answer);
    if (ok)
        roomResponse()->roomId = roomId;
    return ok;
}
