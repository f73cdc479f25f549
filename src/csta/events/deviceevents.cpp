#include "csta/events/deviceevents.h"

#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>

#include <cstring>

bool AssignDeviceEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/AssignDeviceInfo/", PropertyMap());
}

void AssignDeviceEvent::parseContent(_xmlXPathContext* const& context)
{
    XmlNodeSelection devices(XmlXPathEvalExpression("//deviceID", context));
    if (devices.empty())
        return;
    params.deviceId = getNodeContent(devices[0]);
    params.type = str2CstaDeviceType(getNodeProp(devices[0], "type"));
}

EventParser::PropertyMap AssignDeviceByCallEvent::properties() const
{
    auto* self = const_cast<AssignDeviceByCallEvent*>(this);
    return {{"deviceID", &self->params.deviceId}, {"success", &self->successText}};
}

void AssignDeviceByCallEvent::convertProperties()
{
    if (!successText.empty())
        params.success = successText == "true";
}

bool DeviceStateChangedEvent::parse(const std::string& xml)
{
    return generalParse(xml, "/DeviceStateChangedEvent/", PropertyMap());
}

void DeviceStateChangedEvent::parseAttributes(_xmlXPathContext* const& context)
{
    params.deviceId = getAttribute("/DeviceStateChangedEvent", "id", context);
    params.active = getAttribute("/DeviceStateChangedEvent", "active", context) != "no";
}

bool EmergencyCallEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return false;
    params.locationName = doc.value("//locationName");
    params.deviceId = doc.value("//deviceID");
    params.startTime = doc.value("//startTime");
    const std::string success = doc.value("//success");
    if (success.empty() || success == "true") {
        params.success = true;
    } else {
        params.success = false;
        params.failureCause = doc.value("//failureCause");
    }
    XmlNodeSelection users = doc.select("//users/user");
    for (int i = 0; i < users.count(); ++i) {
        EmergencyCallUser user;
        for (xmlNodePtr child = users[i]->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE)
                continue;
            if (std::strcmp(reinterpret_cast<const char*>(child->name), "name") == 0)
                user.name = getNodeContent(child);
            else if (std::strcmp(reinterpret_cast<const char*>(child->name), "ext") == 0)
                user.ext = getNodeContent(child);
        }
        if (!user.name.empty() || !user.ext.empty())
            params.users.push_back(user);
    }
    return true;
}
