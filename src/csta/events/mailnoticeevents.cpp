#include "csta/events/mailnoticeevents.h"

#include "csta/events/mailboxevents.h"
#include "csta/support/logger.h"
#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>

eGreetType strToGreetType(const std::string& text)
{
    if (text.empty() || text == "greeting")
        return GreetTypeGreeting;
    if (text == "greetingAA")
        return GreetTypeAutoAttendant;
    if (text == "nameRecorded")
        return GreetTypeNameRecorded;
    return GreetTypeUnknown;
}

VmOnDeviceState toVmOnDeviceState(const std::string& text)
{
    if (text == "vs2cg_dialing")
        return VodDialing;
    if (text == "vs2cg_connected")
        return VodConnected;
    if (text == "vs2cg_playing")
        return VodPlaying;
    if (text == "vs2cg_recording")
        return VodRecording;
    if (text == "vs2cg_destroyed")
        return VodDestroyed;
    return VodUnknown;
}

std::vector<_UnsentInfo> MailSendEvent::parseUnsent(const std::string& xml)
{
    std::vector<_UnsentInfo> unsent;
    XmlDocument doc;
    if (!doc.load(xml))
        return unsent;
    XmlNodeSelection nodes = doc.select("/MailSendEvent/unsent");
    for (int i = 0; i < nodes.count(); ++i) {
        if (nodes[i]->type != XML_ELEMENT_NODE) {
            MsgBuilder(LOG_INFO) << "Can't find value is not node=/MailSendEvent/unsent";
            continue;
        }
        unsent.push_back({getNodeProp(nodes[i], "mailId"), getNodeProp(nodes[i], "res")});
    }
    return unsent;
}

bool MailSendEvent::parse(const std::string& xml)
{
    const bool ok = generalParse(xml, "/MailSendEvent/", {{"mailId", &params.mailId}, {"overallRes", &params.overallRes}});
    params.unsent = parseUnsent(xml);
    return ok;
}

bool MailboxNodeChanged::parse(const std::string& xml)
{
    std::string ownerType, timeout;
    const bool ok = generalParse(xml, "/MailboxNodeChanged/",
                                 {{"ownerId", &params.ownerId}, {"ownerType", &ownerType}, {"switchTimeoutSec", &timeout}});
    params.ownerType = strToOwnerType(ownerType);
    params.switchTimeoutSec = CstaNumbers::toInt(timeout);
    return ok;
}

bool VODStateEvent::parse(const std::string& xml)
{
    std::string state, mediaType;
    const bool ok = generalParse(xml, "/VmOnDeviceStateEvent/",
                                 {{"cause", &params.cause},
                                  {"state", &state},
                                  {"mailId", &params.mailId},
                                  {"mediaType", &mediaType}});
    params.state = toVmOnDeviceState(state);
    params.mediaType = strToMediaType(mediaType);
    return ok;
}

bool GreetInfoEvent::parse(const std::string& xml)
{
    std::string crossRef, name, index, type;
    const bool ok = generalParse(xml, m_rootPath,
                                 {{"/monitorCrossRefID", &crossRef}, {"/name", &name}, {"/index", &index}, {"/type", &type}});
    params.monitorCrossRefID = crossRef;
    params.name = name;
    params.index = CstaNumbers::toInt(index);
    params.type = strToGreetType(type);
    return ok;
}

void GreetInfoEvent::parseAttributes(_xmlXPathContext* const& context)
{
    params.ownerId = getAttribute(m_rootPath, "ownerId", context);
    params.ownerType = strToOwnerType(getAttribute(m_rootPath, "ownerType", context));
}
