#include "csta/messages/groupactivity.h"

#include "csta/xml/xmlwriting.h"

#include <cstddef>
#include <utility>

namespace {

const char* const kActivityTypes[] = {"VoiceStart",       "VoiceStop",     "VideoStart", "VideStop", "VideoSubscribe",
                                      "VideoUnsubscribe", "ActiveSpeaker", "Request",    "VideoHold"};
const char* const kRequestTypes[] = {"speaking",        "started",          "to_unmute",           "to_mute",
                                     "to_enable_video", "to_disable_video", "for_simulcast_stream"};
const char* const kResolutions[] = {"0", "1", "2"};

template <std::size_t N>
std::string nameOf(int value, const char* const (&names)[N])
{
    return value >= 0 && std::size_t(value) < N ? names[value] : std::string();
}

template <typename E, std::size_t N>
boost::optional<E> valueOf(const std::string& text, const char* const (&names)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i])
            return E(i);
    }
    return boost::none;
}

} // namespace

std::string ImGroupActivityRequest::typeToString(Type type) { return nameOf(type, kRequestTypes); }

boost::optional<ImGroupActivityRequest::Type> ImGroupActivityRequest::typeFromString(const std::string& text)
{
    return valueOf<Type>(text, kRequestTypes);
}

std::string ImGroupActivityRequest::resolutionToString(Resolution resolution)
{
    return nameOf(resolution, kResolutions);
}

boost::optional<ImGroupActivityRequest::Resolution> ImGroupActivityRequest::resolutionFromString(const std::string& text)
{
    return valueOf<Resolution>(text, kResolutions);
}

std::string ImGroupActivity::typeToString(Type type) { return nameOf(type, kActivityTypes); }

boost::optional<ImGroupActivity::Type> ImGroupActivity::typeFromString(const std::string& text)
{
    return valueOf<Type>(text, kActivityTypes);
}

std::string ImGroupActivityKivRequest::attributesXml() const
{
    std::string out;
    AddAttributeIfSet(out, "groupId", activity.groupId);
    AddAttributeIfSet(out, "userId", activity.userId);
    AddAttributeIfSet(out, "userType", activity.userType);
    AddAttributeIfSet(out, "type", ImGroupActivity::typeToString(activity.type));
    return out;
}

std::string ImGroupActivityKivRequest::contentXml() const
{
    if (!activity.request)
        return std::string();
    const ImGroupActivityRequest& r = *activity.request;
    std::string inner;
    AddTag(inner, "remoteUserId", r.remoteUserId);
    AddTag(inner, "action", ImGroupActivityRequest::typeToString(r.type));
    if (r.accessId)
        AddTag(inner, "accessId", *r.accessId);
    if (r.confId)
        AddTag(inner, "confId", *r.confId);
    if (r.streamResolution)
        AddTag(inner, "streamRes", ImGroupActivityRequest::resolutionToString(*r.streamResolution));
    std::string out;
    AddTagEscapedStr(out, "data", inner);
    return out;
}
