#include "csta/events/callevent.h"

#include "csta/messages/callreaders.h"
#include "csta/xml/xmldocument.h"

bool CallEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return false;
    _xmlXPathContext* context = doc.context();
    const std::string crossRef = doc.value("//monitorCrossRefID");
    if (crossRef.empty())
        return false;
    params.monitorCrossRefID = crossRef;
    const std::string prefix = "//" + connectionTag() + "/";
    params.globalCallID = doc.value(prefix + "globalCallID");
    params.globalOrigCallID = doc.value(prefix + "globalOrigCallID");
    params.callID = doc.value(prefix + "callID");
    params.deviceID = doc.value(prefix + "deviceID");
    CallReaders::parseEventDevice(params.toDevice, context, toDeviceTagPrefix());
    CallReaders::parseEventDevice(params.fromDevice, context, fromDeviceTagPrefix());
    params.calledDevice = doc.value("//calledDevice/deviceIdentifier");
    params.lastRedirectionDevice = doc.value("//lastRedirectionDevice/deviceIdentifier");
    params.serviceExtension = doc.value("//serviceExtension");
    params.cause = doc.value("//cause");
    params.state = str2CstaCallState(doc.value("//state"));
    params.direction = str2CstaCallDirection(doc.value("//direction"));
    params.cmdsAllowed =
        parseCallCmdsFromXPath(XmlXPathEvalExpression("//cmdsAllowed/cmd", context).release(), params.cmdVia);
    const std::string flags = doc.value("//callTypeFlags");
    if (!flags.empty())
        params.callTypeFlags = CstaNumbers::toLongLong(flags);
    if (doc.value("//CallOptFlag") == "MONITORING")
        params.monitoring = true;
    params.cadTemplateID = doc.value("//CADTemplateID");
    CallReaders::readEventCadHandle(context, params);
    CallReaders::parseCadValues("//cad", context, params.cadValues);
    return true;
}
