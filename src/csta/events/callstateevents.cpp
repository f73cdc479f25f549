#include "csta/events/callstateevents.h"

#include "csta/messages/callreaders.h"
#include "csta/xml/textconversion.h"
#include "csta/xml/elementscan.h"
#include "csta/xml/xmldocument.h"

namespace {

// The hold and retrieve documents read every value with a "//" path; they are
// found in one pass over the document.
struct HoldScan
{
    explicit HoldScan(const char* connection, const char* device)
    {
        crossRef = scan.add(nullptr, "monitorCrossRefID");
        callID = scan.add(connection, "callID");
        deviceID = scan.add(connection, "deviceID");
        holder = scan.add(device, "deviceIdentifier");
        cause = scan.add(nullptr, "cause");
        state = scan.add(nullptr, "state");
        direction = scan.add(nullptr, "direction");
        cmds = scan.add("cmdsAllowed", "cmd", true);
        flags = scan.add(nullptr, "callTypeFlags");
    }

    // Fills the common part; returns the device text.
    std::string read(const XmlDocument& doc, CallEventCommands& p)
    {
        scan.run(doc.document());
        p.monitorCrossRefID = scan.text(crossRef);
        p.callID = scan.text(callID);
        p.deviceID = scan.text(deviceID);
        std::string device = scan.text(holder);
        p.cause = scan.text(cause);
        p.state = str2CstaCallState(scan.text(state));
        p.direction = str2CstaCallDirection(scan.text(direction));
        p.cmdsAllowed = parseCallCmds(scan.all(cmds), p.cmdsVia);
        const std::string f = scan.text(flags);
        if (!f.empty())
            p.callTypeFlags = CstaNumbers::toLongLong(f);
        return device;
    }

    ElementScan scan;
    int crossRef, callID, deviceID, holder, cause, state, direction, cmds, flags;
};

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
    thread_local HoldScan scan("heldConnection", "holdingDevice");
    params.holdingDevice = scan.read(doc, params);
    return !params.monitorCrossRefID.empty();
}

bool RetrievedEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!openEvent(doc, xml))
        return false;
    thread_local HoldScan scan("retrievedConnection", "retrievingDevice");
    params.retrievingDevice = scan.read(doc, params);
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
