// Screen sharing between users and in chat groups, as signalling only: the
// PBX hands out session ids and tells the viewers who presents and where
// the presenter publishes; the picture itself travels through a media
// gateway, which the local PBX does not have. For the same reason it offers
// no video rooms: a room request is answered with "NoResources".

#include "pbxcore.h"

#include "framelog.h"
#include "requestdocument.h"

#include "csta/xml/xmlwriting.h"

namespace {

// The longest publishing id a presenter may hand over.
constexpr std::size_t kMaxWebParam = 256;

} // namespace

// The sessions that watch `share`: the other user's, or every other member's
// of the group.
std::vector<PbxCore::Session *> PbxCore::viewersOf(const ScreenShare &share)
{
    std::vector<Session *> out;
    if (!share.group) {
        out = sessionsOf(share.peer);
    } else if (ChatGroup *group = findGroup(share.peer)) {
        for (const std::string &member : group->members)
            if (member != share.presenter)
                for (Session *s : sessionsOf(member))
                    out.push_back(s);
    }
    return out;
}

void PbxCore::endScreenShare(const std::string &sessionId)
{
    auto it = m_screenShares.find(sessionId);
    if (it == m_screenShares.end())
        return;
    const ScreenShare share = it->second;
    m_screenShares.erase(it);
    const std::string root = share.group ? "ImGroupStopScreenSharingEvent" : "StopScreenSharingEvent";
    std::string content;
    AddTag(content, "sessionId", share.sessionId);
    if (share.group)
        AddTag(content, "groupId", share.peer);
    for (Session *viewer : viewersOf(share))
        event(viewer->client, "<" + root + ">" + content + "</" + root + ">");
}

void PbxCore::screenSharingRequest(Session &s, int invokeId, const std::string &root, const RequestDocument &request)
{
    if (root == "GetVideoRoom")
        return send(s.client, invokeId, "<GetVideoRoomResponse><status>NoResources</status></GetVideoRoomResponse>");
    if (root == "DeleteVideoRoom")
        return answerError(s.client, invokeId, "Unknown video room");

    const std::string type = request.text("type");
    const bool group = type == "group";
    const std::string peer = request.text(group ? "groupId" : "userId");
    if (type != "user" && type != "group")
        return answerError(s.client, invokeId, "Screen sharing with web visitors is not available");

    if (root == "StartScreenSharing") {
        ChatGroup *chatGroup = group ? findGroup(peer) : nullptr;
        const bool known = group ? (chatGroup && isMember(*chatGroup, s.userId))
                                 : (m_directory->userById(peer) && peer != s.userId);
        if (!known)
            return answerError(s.client, invokeId, "Unknown party to share the screen with");
        const std::string endpoint = request.text("webParams/endpointId");
        const std::string pipeline = request.text("webParams/pipelineId");
        if (endpoint.size() > kMaxWebParam || pipeline.size() > kMaxWebParam)
            return answerError(s.client, invokeId, "Invalid publishing parameters");
        // One share per presenter: a new one ends the one before.
        for (auto it = m_screenShares.begin(); it != m_screenShares.end();) {
            const std::string id = it->first;
            ++it;
            if (m_screenShares[id].presenter == s.userId)
                endScreenShare(id);
        }
        ScreenShare share;
        share.sessionId = "ss" + std::to_string(m_nextId++);
        share.presenter = s.userId;
        share.peer = peer;
        share.group = group;
        m_screenShares[share.sessionId] = share;
        send(s.client, invokeId,
             "<StartScreenSharingResponse><sessionId>" + share.sessionId + "</sessionId></StartScreenSharingResponse>");
        const std::string eventRoot = group ? "ImGroupStartScreenSharingEvent" : "StartScreenSharingEvent";
        std::string content;
        AddTag(content, "sessionId", share.sessionId);
        AddTag(content, "presenterId", s.userId);
        if (group)
            AddTag(content, "groupId", peer);
        std::string web;
        AddTag(web, "endpointId", endpoint);
        AddTag(web, "pipelineId", pipeline);
        content += "<webParams>" + web + "</webParams>";
        for (Session *viewer : viewersOf(share))
            event(viewer->client, "<" + eventRoot + ">" + content + "</" + eventRoot + ">");
        m_log->note("client " + std::to_string(s.client) + ": user " + s.userId + " shares the screen ("
                    + share.sessionId + ")");
        return;
    }

    auto it = m_screenShares.find(request.text("sessionId"));
    if (it == m_screenShares.end() || it->second.peer != peer || it->second.group != group)
        return answerError(s.client, invokeId, "Unknown screen sharing session");
    if (root == "StopScreenSharing") {
        if (it->second.presenter != s.userId)
            return answerError(s.client, invokeId, "Only the presenter ends a screen sharing session");
        answerEmpty(s.client, invokeId, "StopScreenSharingResponse");
        endScreenShare(it->first);
        return;
    }
    // Joined or left: only a viewer says so; the PBX only takes note.
    bool viewer = false;
    for (Session *v : viewersOf(it->second))
        viewer = viewer || v == &s;
    if (!viewer)
        return answerError(s.client, invokeId, "Not a viewer of this screen sharing session");
    m_log->note("client " + std::to_string(s.client) + ": " + root + " " + it->first);
    answerEmpty(s.client, invokeId, root + "Response");
}
