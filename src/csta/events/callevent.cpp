#include "csta/events/callevent.h"

#include "csta/messages/callreaders.h"
#include "csta/xml/elementscan.h"
#include "csta/xml/xmldocument.h"

#include <libxml/tree.h>

#include <map>
#include <memory>

namespace {

// The elements a call event reads, found in one pass over the document.
// Every field is the first element in document order that its path
// ("//parent/name" or "//name") selects.
struct CallEventScan
{
    CallEventScan(const std::string& connection, const std::string& to, const std::string& from)
        : toDevice(to + "Device")
        , fromDevice(from + "Device")
        , toName(to + "DisplayName")
        , fromName(from + "DisplayName")
    {
        const char* c = connection.c_str();
        crossRef = scan.add(nullptr, "monitorCrossRefID");
        globalCallID = scan.add(c, "globalCallID");
        globalOrigCallID = scan.add(c, "globalOrigCallID");
        callID = scan.add(c, "callID");
        deviceID = scan.add(c, "deviceID");
        addDevice(toSlots, toDevice.c_str(), toName.c_str());
        addDevice(fromSlots, fromDevice.c_str(), fromName.c_str());
        calledDevice = scan.add("calledDevice", "deviceIdentifier");
        lastRedirection = scan.add("lastRedirectionDevice", "deviceIdentifier");
        serviceExtension = scan.add(nullptr, "serviceExtension");
        cause = scan.add(nullptr, "cause");
        state = scan.add(nullptr, "state");
        direction = scan.add(nullptr, "direction");
        cmds = scan.add("cmdsAllowed", "cmd", true);
        callTypeFlags = scan.add(nullptr, "callTypeFlags");
        callOptFlag = scan.add(nullptr, "CallOptFlag");
        cadTemplate = scan.add(nullptr, "CADTemplateID");
        cadHandle = scan.add(nullptr, "CADHandle");
        cad = scan.add(nullptr, "cad", true);
    }

    struct DeviceSlots
    {
        int identifier, addressSpace, serviceClass, displayName, origparty, party;
    };

    void addDevice(DeviceSlots& d, const char* device, const char* displayName)
    {
        d.identifier = scan.add(device, "deviceIdentifier");
        d.addressSpace = scan.add(device, "addressSpace");
        d.serviceClass = scan.add(device, "deviceServiceClass");
        d.displayName = scan.add(nullptr, displayName);
        d.origparty = scan.add(device, "origparty");
        d.party = scan.add(device, "party");
    }

    void readDevice(const DeviceSlots& d, CallDeviceParams& device) const
    {
        device.deviceIdentifier = scan.text(d.identifier);
        device.addressSpace = str2CstaCallAddressSpace(scan.text(d.addressSpace));
        device.serviceClass = str2CstaCallServiceClass(scan.text(d.serviceClass));
        device.displayName = scan.text(d.displayName);
        // The party is read only when exactly one is present.
        const int slot = scan.count(d.origparty) > 0 ? d.origparty : d.party;
        if (scan.count(slot) == 1)
            CallReaders::parseDeviceParty(scan.first(slot), device);
    }

    std::string toDevice, fromDevice, toName, fromName;
    ElementScan scan;
    int crossRef, globalCallID, globalOrigCallID, callID, deviceID;
    DeviceSlots toSlots, fromSlots;
    int calledDevice, lastRedirection, serviceExtension, cause, state, direction, cmds, callTypeFlags, callOptFlag,
        cadTemplate, cadHandle, cad;
};

// Worker thread: one scan per kind of call event and thread, made on first use.
CallEventScan& scanFor(const std::string& connection, const std::string& to, const std::string& from)
{
    thread_local std::map<std::string, std::unique_ptr<CallEventScan>> scans;
    const std::string key = connection + '|' + to + '|' + from;
    std::unique_ptr<CallEventScan>& entry = scans[key];
    if (!entry)
        entry.reset(new CallEventScan(connection, to, from));
    return *entry;
}

} // namespace

bool CallEvent::parse(const std::string& xml)
{
    XmlDocument doc;
    if (!doc.load(xml))
        return false;
    CallEventScan& s = scanFor(connectionTag(), toDeviceTagPrefix(), fromDeviceTagPrefix());
    s.scan.run(doc.document());
    const std::string crossRef = s.scan.text(s.crossRef);
    if (crossRef.empty())
        return false;
    params.monitorCrossRefID = crossRef;
    params.globalCallID = s.scan.text(s.globalCallID);
    params.globalOrigCallID = s.scan.text(s.globalOrigCallID);
    params.callID = s.scan.text(s.callID);
    params.deviceID = s.scan.text(s.deviceID);
    s.readDevice(s.toSlots, params.toDevice);
    s.readDevice(s.fromSlots, params.fromDevice);
    params.calledDevice = s.scan.text(s.calledDevice);
    params.lastRedirectionDevice = s.scan.text(s.lastRedirection);
    params.serviceExtension = s.scan.text(s.serviceExtension);
    params.cause = s.scan.text(s.cause);
    params.state = str2CstaCallState(s.scan.text(s.state));
    params.direction = str2CstaCallDirection(s.scan.text(s.direction));
    params.cmdsAllowed = parseCallCmds(s.scan.all(s.cmds), params.cmdVia);
    const std::string flags = s.scan.text(s.callTypeFlags);
    if (!flags.empty())
        params.callTypeFlags = CstaNumbers::toLongLong(flags);
    if (s.scan.text(s.callOptFlag) == "MONITORING")
        params.monitoring = true;
    params.cadTemplateID = s.scan.text(s.cadTemplate);
    if (s.scan.count(s.cadHandle) == 1) {
        for (xmlNodePtr child = s.scan.first(s.cadHandle)->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE || !child->name)
                continue;
            const std::string name = reinterpret_cast<const char*>(child->name);
            if (name == "Handle")
                params.cadHandle = getNodeContentInt(child);
            else if (name == "KivNode")
                params.cadKivNode = getNodeContentInt(child);
        }
    }
    for (xmlNodePtr node : s.scan.all(s.cad))
        params.cadValues.push_back({getNodeProp(node, "name"), getNodeProp(node, "type"), getNodeContent(node)});
    return true;
}
