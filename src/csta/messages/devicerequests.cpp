#include "csta/messages/devicerequests.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlwriting.h"

namespace {

std::string attribute(const char* name, const std::string& value)
{
    std::string out;
    AddAttributeIfSet(out, name, value);
    return out;
}

std::string written(const std::string& text)
{
    std::string out;
    WriteValue(out, text.c_str());
    return out;
}

} // namespace

std::string AssignDeviceRequest::attributesXml() const
{
    return attribute("mode", cstaDeviceCallControlMode2Str(mode));
}

std::string AssignDeviceRequest::contentXml() const
{
    return requestXml("deviceID", written(device), attribute("type", cstaDeviceType2Str(deviceType)), false);
}

AssignDeviceByCallRequest::AssignDeviceByCallRequest()
    : StandardRequest(new AssignDeviceByCallResponse)
{
}

bool AssignDeviceByCallRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    AssignDeviceByCallResponse* r = byCallResponse();
    r->number = doc.value("/AssignDeviceByCallResponse/number");
    r->timeout = CstaNumbers::toInt(doc.value("/AssignDeviceByCallResponse/timeout"));
    r->success = doc.value("/AssignDeviceByCallResponse/success") == "true";
    return true;
}

std::string CancelAssignDeviceByCallRequest::contentXml() const
{
    std::string out;
    AddTag(out, "number", number);
    return out;
}
