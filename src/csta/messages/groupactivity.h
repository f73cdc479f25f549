#pragma once

// Activities of chat-group conference members (voice and video on and off,
// subscriptions, the active speaker, requests to other members) and the
// request that sends one.

#include "csta/messages/standardrequest.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

struct ImGroupActivityRequest
{
    enum Type {
        Speaking = 0,
        Started = 1,
        ToUnmute = 2,
        ToMute = 3,
        ToEnableVideo = 4,
        ToDisableVideo = 5,
        ForSimulcastStream = 6
    };
    enum Resolution { Low = 0, Medium = 1, High = 2 };

    ImGroupActivityRequest(Type type, const std::string& remoteUserId) : type(type), remoteUserId(remoteUserId) {}

    static std::string typeToString(Type type);
    static boost::optional<Type> typeFromString(const std::string& text);
    static std::string resolutionToString(Resolution resolution);
    static boost::optional<Resolution> resolutionFromString(const std::string& text);

    Type type;
    std::string remoteUserId;
    boost::optional<std::string> confId;
    boost::optional<std::string> accessId;
    boost::optional<Resolution> streamResolution;
};

struct ImGroupActivity
{
    enum Type {
        VoiceStart = 0,
        VoiceStop = 1,
        VideoStart = 2,
        VideoStop = 3,  // "VideStop" on the wire
        VideoSubscribe = 4,
        VideoUnsubscribe = 5,
        ActiveSpeaker = 6,
        Request = 7,
        VideoHold = 8
    };

    static std::string typeToString(Type type);
    static boost::optional<Type> typeFromString(const std::string& text);

    std::string groupId;
    std::string userId;
    std::string userType;
    Type type = VoiceStart;
    boost::shared_ptr<const ImGroupActivityRequest> request;  // only for Request
};

class ImGroupActivityKivRequest : public StandardRequest
{
public:
    explicit ImGroupActivityKivRequest(const ImGroupActivity& activity = ImGroupActivity())
        : StandardRequest(new CSTAGeneralResponse), activity(activity)
    {
    }
    std::string requestName() const override { return "ImGroupActivity"; }
    std::string attributesXml() const override;
    std::string contentXml() const override;

    ImGroupActivity activity;
};
