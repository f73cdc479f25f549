#include "csta/events/statusmessageevent.h"

#include "csta/messages/protocolvalues.h"
#include "csta/xml/xmldocument.h"

bool StatusMessageEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    params.from = doc.attribute("/presence", "from");
    params.isSelf = params.from == "0";
    params.status = doc.attribute("/presence", "status");
    params.agentStatus = doc.attribute("/presence", "agentStatus");
    params.kivStatus = str2KivStatus(doc.attribute("/presence", "kivStatus"));
    params.clients = str2Clients(doc.attribute("/presence", "clients"));
    params.presenceNote = doc.value("/presence/presenceNote");
    return true;
}
