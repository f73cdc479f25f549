#include "csta/events/callstateevents.h"

#include "csta/messages/callreaders.h"
#include "csta/xml/textconversion.h"
#include "csta/xml/xmldocument.h"

namespace {

// The "//" reading of the hold and retrieve documents, which serve two root
// names each.
void readCommands(const XmlDocument& doc, const char* connection, CallEventCommands& p)
{
    p.monitorCrossRefID = doc.value("//monitorCrossRefID");
    p.callID = doc.value(std::string("//") + connection + "/callID");
    p.deviceID = doc.value(std::string("//") + connection + "/deviceID");
}

void readTail(const XmlDocument& doc, CallEventCommands& p)
{
    p.cause = doc.value("//cause");
    p.state = str2CstaCallState(doc.value("//state"));
    p.direction = str2CstaCallDirection(doc.value("//direction"));
    p.cmdsAllowed = parseCallCmdsFromXPath(XmlXPathEvalExpression("//cmdsAllowed/cmd", doc.context()).release(),
                                           p.cmdsVia);
    const std::string flags = doc.value("//callTypeFlags");
    if (!flags.empty())
        p.callTypeFlags = CstaNumbers::toLongLong(flags);
}

// Reads "<root>/monitorCrossRefID", the connection's callID and deviceID.
void readHead(const XmlDocument& doc, const std::string& root, const char* connection, CallEventCommon& p)
{
    p.monitorCrossRefID = doc.value(root + "/monitorCrossRefID");
    p.callID = doc.value(root + "/" + connection + "/callID");
    p.deviceID = doc.value(root + "/" + connection + "/deviceID");
}

std::string device(const XmlDocument& doc, const std::string& root, const char* name)
{
    return doc.value(root + "/" + name + "/deviceIdentifier");
}

} // namespace

bool HoldEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    readCommands(doc, "heldConnection", params);
    params.holdingDevice = doc.value("//holdingDevice/deviceIdentifier");
    readTail(doc, params);
    return !params.monitorCrossRefID.empty();
}

bool RetrievedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    readCommands(doc, "retrievedConnection", params);
    params.retrievingDevice = doc.value("//retrievingDevice/deviceIdentifier");
    readTail(doc, params);
    return !params.monitorCrossRefID.empty();
}

bool DivertedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/DivertedEvent";
    readHead(doc, root, "connection", params);
    params.divertingDevice = device(doc, root, "divertingDevice");
    params.newDestination = device(doc, root, "newDestination");
    params.cause = doc.value(root + "/cause");
    return !params.monitorCrossRefID.empty();
}

bool ServiceInitiatedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/ServiceInitiatedEvent";
    readHead(doc, root, "initiatedConnection", params);
    params.initiatingDevice = device(doc, root, "initiatingDevice");
    params.cause = doc.value(root + "/cause");
    return !params.monitorCrossRefID.empty();
}

bool ConnectionClearedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/ConnectionClearedEvent";
    readHead(doc, root, "droppedConnection", params);
    params.releasingDevice = device(doc, root, "releasingDevice");
    params.cause = doc.value(root + "/cause");
    return !params.monitorCrossRefID.empty();
}

bool OriginatedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/OriginatedEvent";
    readHead(doc, root, "originatedConnection", params);
    params.callingDevice = device(doc, root, "callingDevice");
    params.calledDevice = device(doc, root, "calledDevice");
    params.cause = doc.value(root + "/cause");
    return !params.monitorCrossRefID.empty();
}

bool NetworkReachedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/NetworkReachedEvent";
    readHead(doc, root, "outboundConnection", params);
    params.networkInterfaceUsed = device(doc, root, "networkInterfaceUsed");
    params.callingDevice = device(doc, root, "callingDevice");
    params.calledDevice = device(doc, root, "calledDevice");
    params.cause = doc.value(root + "/cause");
    return !params.monitorCrossRefID.empty();
}

bool FailedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/FailedEvent";
    readHead(doc, root, "failedConnection", params);
    params.callingDevice = device(doc, root, "callingDevice");
    params.calledDevice = device(doc, root, "calledDevice");
    params.cause = doc.value(root + "/cause");
    return !params.monitorCrossRefID.empty();
}

bool TransferredEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    const std::string root = "/TransferedEvent";
    params.monitorCrossRefID = doc.value(root + "/monitorCrossRefID");
    params.callID = toWstring(doc.value(root + "/primaryOldCall/callID"));
    params.deviceID = toWstring(doc.value(root + "/primaryOldCall/deviceID"));
    params.transferringDevice = device(doc, root, "transferringDevice");
    params.transferredToDevice = device(doc, root, "transferredToDevice");
    params.localConnectionInfo = doc.value(root + "/localConnectionInfo");
    params.cause = doc.value(root + "/cause");
    return !params.monitorCrossRefID.empty();
}

bool ParkedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    params.monitorCrossRefID = doc.value("/callParkInfo/monitorCrossRefID");
    params.parkID = doc.value("/callParkInfo/parkID");
    return !params.monitorCrossRefID.empty() && !params.parkID.empty();
}
