#include "csta/events/screensharingevents.h"

#include "csta/xml/xmlcharbuffer.h"

namespace {
template <typename T>
std::string* field(const T& value)
{
    return const_cast<std::string*>(&value);
}
} // namespace

EventParser::PropertyMap ScreenSharingEventBase::properties() const
{
    if (!m_params)
        return PropertyMap();
    return {{"sessionId", field(m_params->sessionId)}, {"groupId", field(groupId)}, {"roomId", field(roomId)}};
}

void ScreenSharingEventBase::convertProperties()
{
    if (!m_params)
        return;
    if (!groupId.empty()) {
        m_params->type = ImRecipGroup;
        m_params->id = groupId;
    } else if (!roomId.empty()) {
        m_params->type = ImRecipExtWeb;
        m_params->id = roomId;
    }
}

EventParser::PropertyMap ScreenSharingStartedEvent::properties() const
{
    PropertyMap map = ScreenSharingEventBase::properties();
    auto* start = dynamic_cast<StartScreenSharingParams*>(m_params.get());
    if (!start)
        return map;
    map.emplace("presenterId", &start->presenterId);
    map.emplace("presenterNodeDomain", &start->webParams.presenterNodeDomain);
    map.emplace("presenterNode", field(presenterNode));
    map.emplace("webParams/endpointId", &start->webParams.endpointId);
    map.emplace("webParams/pipelineId", &start->webParams.pipelineId);
    map.emplace("webParams/janusIp", &start->webParams.janusIp);
    map.emplace("webParams/janusToken", &start->webParams.janusToken);
    return map;
}

void ScreenSharingStartedEvent::convertProperties()
{
    ScreenSharingEventBase::convertProperties();
    auto* start = dynamic_cast<StartScreenSharingParams*>(m_params.get());
    if (!start)
        return;
    if (start->id.empty()) {
        start->type = ImRecipUser;
        start->id = start->presenterId;
    }
    if (!presenterNode.empty())
        start->webParams.presenterNode = CstaNumbers::toInt(presenterNode);
}

bool ScreenSharingServerEvent::parse(const std::string& xml)
{
    std::string port;
    const bool ok = generalParse(xml, "/ScreenSharingServerEvent/", {{"url", &params.url}, {"port", &port}});
    if (!port.empty())
        params.port = CstaNumbers::toInt(port);
    return ok;
}

EventParser::PropertyMap VideoRooomCreatedEvent::properties() const
{
    return {{"type", field(type)},
            {"userId", field(userId)},
            {"groupId", field(groupId)},
            {"roomId", field(roomId)},
            {"videoRoomId", field(params.videoRoomId)},
            {"janusIp", field(params.janusIp)},
            {"janusToken", field(params.janusToken)},
            {"errCode", field(errCode)},
            {"errMsg", field(params.error.text)}};
}

void VideoRooomCreatedEvent::convertProperties()
{
    if (type == "group") {
        params.type = ImRecipGroup;
        params.id = groupId;
    } else if (type == "extWeb") {
        params.type = ImRecipExtWeb;
        params.id = roomId;
    } else if (type == "webchat") {
        params.type = ImRecipWebChat;
        params.id = roomId;
    } else {
        params.type = ImRecipUser;
        params.id = userId;
    }
    if (!errCode.empty())
        params.error.code = str2VideoRoomErrorCode(errCode);
}
