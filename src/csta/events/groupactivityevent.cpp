#include "csta/events/groupactivityevent.h"

#include "csta/xml/xmldocument.h"

#include <boost/make_shared.hpp>

namespace {

boost::shared_ptr<const ImGroupActivityRequest> readRequest(const XmlDocument& doc)
{
    const std::string base = "//ImGroupActivityEvent/data/";
    const auto type = ImGroupActivityRequest::typeFromString(doc.value(base + "action"));
    if (!type)
        return nullptr;
    const std::string remoteUserId = doc.value(base + "remoteUserId");
    if (remoteUserId.empty())
        return nullptr;
    auto request = boost::make_shared<ImGroupActivityRequest>(*type, remoteUserId);
    if (*type == ImGroupActivityRequest::ForSimulcastStream) {
        const auto resolution = ImGroupActivityRequest::resolutionFromString(doc.value(base + "streamRes"));
        if (!resolution)
            return nullptr;
        request->streamResolution = *resolution;
    } else {
        const std::string confId = doc.value(base + "confId");
        if (confId.empty())
            return nullptr;
        request->confId = confId;
        request->accessId = doc.value(base + "accessId");
    }
    return request;
}

} // namespace

bool ImGroupActivityEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/ImGroupActivityEvent";
    params.groupId = doc.attribute(root, "groupId");
    if (params.groupId.empty())
        return false;
    params.userId = doc.attribute(root, "userId");
    if (params.userId.empty())
        return false;
    params.userType = doc.attribute(root, "userType");
    if (params.userType.empty())
        return false;
    const auto type = ImGroupActivity::typeFromString(doc.attribute(root, "type"));
    if (!type)
        return false;
    params.type = *type;
    if (params.type == ImGroupActivity::Request) {
        auto request = readRequest(doc);
        if (!request)
            return false;
        params.request = request;
    }
    return true;
}
