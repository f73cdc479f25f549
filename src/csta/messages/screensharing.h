#pragma once

// Screen sharing and video rooms: the parameter records, the requests and
// their responses.

#include "csta/messages/imvocabulary.h"
#include "csta/messages/protocolvalues.h"
#include "csta/messages/standardrequest.h"

#include <string>

// Where a shared screen is published on the media gateway.
struct ScreenSharingWebParams
{
    std::string pipelineId;
    std::string endpointId;
    int presenterNode = 0;
    std::string presenterNodeDomain;
    std::string janusIp;
    std::string janusToken;
};

struct ScreenSharingParams
{
    virtual ~ScreenSharingParams() = default;
    ImMsgRecipType type = ImRecipUser;
    std::string id;
    std::string sessionId;
};

struct StartScreenSharingParams : ScreenSharingParams
{
    ScreenSharingWebParams webParams;
    std::string presenterId;
};

struct ScreenSharingServerParams
{
    std::string url;
    int port = 8888;
};

enum VideoRoomErrorCode {
    VideoRoomErrorNone = 0,
    VideoRoomUnauthorized = 1,
    VideoRoomMediaServerUnavailable = 2,
    VideoRoomRoomError = 3,
    VideoRoomClusterStopping = 4,
    VideoRoomClusterCapacityReached = 5,
    VideoRoomMaxConferencesLimitReached = 6,
    VideoRoomMaxScreenShareLimitReached = 7,
    VideoRoomInternalServerError = 8
};

VideoRoomErrorCode str2VideoRoomErrorCode(const std::string& text);

struct VideoRoomError
{
    VideoRoomErrorCode code = VideoRoomErrorNone;
    std::string text;
};

struct AsyncVideoRoomParams
{
    VideoRoomError error;
    std::string videoRoomId;
    std::string janusIp;
    std::string janusToken;
    std::string id;
    ImMsgRecipType type = ImRecipUser;
};

struct StopScreenSharingResponse : CSTAGeneralResponse
{
    ScreenSharingParams params;
};

struct StartScreenSharingResponse : StopScreenSharingResponse
{
    ScreenSharingWebParams webParams;
};

struct VideoRoomResponse : CSTAGeneralResponse
{
    explicit VideoRoomResponse(const std::string& roomId = std::string()) : roomId(roomId) {}
    std::string roomId;
};

struct GetVideoRoomResponse : VideoRoomResponse
{
    GetVideoRoomResponse(const std::string& id = std::string(), ImMsgRecipType type = ImRecipUser) : id(id), type(type) {}
    VideoRoomStatus status = VideoRoomSuccess;
    std::string id;
    ImMsgRecipType type;
};

class ScreenSharingRequestBase : public StandardRequest
{
public:
    // "type" ("user", "group", "webchat", "extWeb") and the party's id under
    // "userId", "groupId" or "roomId"; nothing for other kinds.
    std::string contentXml() const override;

    ImMsgRecipType type = ImRecipUser;
    std::string id;

protected:
    ScreenSharingRequestBase(ImMsgRecipType type, const std::string& id, CSTAGeneralResponse* response)
        : StandardRequest(response), type(type), id(id)
    {
    }
};

class SessionScreenSharingRequestBase : public ScreenSharingRequestBase
{
public:
    std::string contentXml() const override;
    std::string sessionId;

protected:
    SessionScreenSharingRequestBase(ImMsgRecipType type, const std::string& id, const std::string& sessionId,
                                    CSTAGeneralResponse* response)
        : ScreenSharingRequestBase(type, id, response), sessionId(sessionId)
    {
    }
};

class StartScreenSharingRequest : public ScreenSharingRequestBase
{
public:
    StartScreenSharingRequest(ImMsgRecipType type = ImRecipUser, const std::string& id = std::string(),
                              const ScreenSharingWebParams& webParams = ScreenSharingWebParams());
    std::string requestName() const override { return "StartScreenSharing"; }
    std::string contentXml() const override;
    // Reads the session id; false for a text that is not XML or the CSTA
    // error answer. The request's party and web parameters are copied into
    // the response in every case.
    bool parse(const std::string& answer) override;
    StartScreenSharingResponse* startResponse() const { return responseAs<StartScreenSharingResponse>(); }

    ScreenSharingWebParams webParams;
};

class StopScreenSharingRequest : public SessionScreenSharingRequestBase
{
public:
    StopScreenSharingRequest(ImMsgRecipType type = ImRecipUser, const std::string& id = std::string(),
                             const std::string& sessionId = std::string());
    std::string requestName() const override { return "StopScreenSharing"; }
    bool parse(const std::string& answer) override;
    StopScreenSharingResponse* stopResponse() const { return responseAs<StopScreenSharingResponse>(); }
};

class ScreenSharingJoinedRequest : public SessionScreenSharingRequestBase
{
public:
    ScreenSharingJoinedRequest(ImMsgRecipType type = ImRecipUser, const std::string& id = std::string(),
                               const std::string& sessionId = std::string())
        : SessionScreenSharingRequestBase(type, id, sessionId, nullptr)
    {
    }
    std::string requestName() const override { return "ScreenSharingJoined"; }
};

class ScreenSharingLeftRequest : public SessionScreenSharingRequestBase
{
public:
    ScreenSharingLeftRequest(ImMsgRecipType type = ImRecipUser, const std::string& id = std::string(),
                             const std::string& sessionId = std::string())
        : SessionScreenSharingRequestBase(type, id, sessionId, nullptr)
    {
    }
    std::string requestName() const override { return "ScreenSharingLeft"; }
};

class GetVideoRoomRequest : public ScreenSharingRequestBase
{
public:
    GetVideoRoomRequest(const std::string& id = std::string(), ImMsgRecipType type = ImRecipUser);
    std::string requestName() const override { return "GetVideoRoom"; }
    // A status other than success marks the response as an error; success
    // without a room id is a failure.
    bool parse(const std::string& answer) override;
    GetVideoRoomResponse* roomResponse() const { return responseAs<GetVideoRoomResponse>(); }
};

class DeleteVideoRoomRequest : public StandardRequest
{
public:
    explicit DeleteVideoRoomRequest(const std::string& roomId = std::string());
    std::string requestName() const override { return "DeleteVideoRoom"; }
    std::string contentXml() const override;
    bool parse(const std::string& answer) override;
    VideoRoomResponse* roomResponse() const { return responseAs<VideoRoomResponse>(); }

    std::string roomId;
};
