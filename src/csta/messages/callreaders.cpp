#include "csta/messages/callreaders.h"

#include "csta/xml/xmldocument.h"
#include "csta/xml/xmlnodeselection.h"
#include "csta/xml/xmltools.h"

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <cstring>

namespace {

void readPartyRef(xmlNodePtr ref, KivPartyRef& out)
{
    out.id = getNodeChildContent(ref, "id");
    out.serviceClass = str2CstaCallServiceClass(getNodeChildContent(ref, "class"));
}

CadDataKiv readCad(xmlNodePtr node)
{
    CadDataKiv cad;
    cad.name = getNodeProp(node, "name");
    cad.type = getNodeProp(node, "type");
    cad.value = getNodeContent(node);
    return cad;
}

// Exactly one node selected, else null.
xmlNodePtr single(const XmlNodeSelection& selection)
{
    return selection.count() == 1 ? selection.at(0) : nullptr;
}

void readCadHandle(xmlNodePtr handle, CallParams& call)
{
    for (xmlNodePtr child = handle->children; child; child = child->next) {
        if (isElementNamed(child, "Handle"))
            call.cadHandle = getNodeContentInt(child);
        else if (isElementNamed(child, "KivNode"))
            call.cadKivNode = getNodeContentInt(child);
    }
}

} // namespace

std::uint64_t parseCallCmdsFromXPath(_xmlXPathObject* selection, std::map<CstaCallCmd, CstaCallCmdVia>& via)
{
    XmlNodeSelection nodes{XmlXPathObjectPtr(selection)};
    std::vector<_xmlNode*> list;
    for (int i = 0; i < nodes.count(); ++i)
        list.push_back(nodes[i]);
    return parseCallCmds(list, via);
}

std::uint64_t parseCallCmds(const std::vector<_xmlNode*>& nodes, std::map<CstaCallCmd, CstaCallCmdVia>& via)
{
    std::uint64_t mask = 0;
    for (xmlNodePtr node : nodes) {
        const CstaCallCmd cmd = str2CstaCallCmd(getNodeContent(node));
        mask |= cmd;
        const std::string viaText = node->type == XML_ELEMENT_NODE ? getNodeProp(node, "via") : std::string();
        if (viaText.empty())
            continue;
        const CstaCallCmdVia v = str2CstaCallCmdVia(viaText);
        if (v != CallCmdViaNone)
            via.emplace(cmd, v);
    }
    return mask;
}

namespace CallReaders {

void parseDeviceParty(_xmlNode* party, CallDeviceParams& device)
{
    if (!party)
        return;
    for (xmlNodePtr child = party->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (isElementNamed(child, "addr")) {
            device.deviceIdentifier = getNodeContent(child);
        } else if (isElementNamed(child, "disp")) {
            device.displayName = getNodeContent(child);
        } else if (isElementNamed(child, "space")) {
            device.addressSpace = str2CstaCallAddressSpace(getNodeContent(child));
        } else if (isElementNamed(child, "phy")) {
            device.physical = getNodeContent(child);
        } else if (isElementNamed(child, "on")) {
            device.bound = getNodeContent(child) == "bound";
        } else if (isElementNamed(child, "kiv")) {
            for (xmlNodePtr ref = child->children; ref; ref = ref->next) {
                if (isElementNamed(ref, "actor"))
                    readPartyRef(ref, device.actor);
                else if (isElementNamed(ref, "owner"))
                    readPartyRef(ref, device.owner);
            }
            if (device.owner.id.empty() && device.owner.serviceClass == SERVICE_UNDEFINED)
                device.owner = device.actor;
        }
    }
}

void parseEventDevice(CallDeviceParams& device, const XmlDocument& doc, const std::string& prefix)
{
    const std::string d = "//" + prefix + "Device/";
    device.deviceIdentifier = doc.value(d + "deviceIdentifier");
    device.addressSpace = str2CstaCallAddressSpace(doc.value(d + "addressSpace"));
    device.serviceClass = str2CstaCallServiceClass(doc.value(d + "deviceServiceClass"));
    device.displayName = doc.value("//" + prefix + "DisplayName");
    XmlNodeSelection parties = doc.select(d + "origparty");
    if (parties.empty())
        parties = doc.select(d + "party");
    parseDeviceParty(single(parties), device);
}

void parseCadValues(const std::string& path, const XmlDocument& doc, std::vector<CadDataKiv>& values)
{
    XmlNodeSelection nodes = doc.select(path);
    for (int i = 0; i < nodes.count(); ++i) {
        if (nodes[i]->type == XML_ELEMENT_NODE)
            values.push_back(readCad(nodes[i]));
    }
}

void parseSnapshotDevice(_xmlNode* element, _xmlXPathContext* context, CallDeviceParams& device)
{
    if (!element)
        return;
    device.deviceIdentifier = getNodeChildContent(element, "deviceIdentifier");
    device.addressSpace = str2CstaCallAddressSpace(getNodeChildContent(element, "addressSpace"));
    device.serviceClass = str2CstaCallServiceClass(getNodeChildContent(element, "deviceServiceClass"));
    XmlNodeSelection parties(XmlXPathEvalExpression(element, "origparty", context));
    if (parties.empty())
        parties = XmlNodeSelection(XmlXPathEvalExpression(element, "party", context));
    parseDeviceParty(single(parties), device);
}

CallParams parseSnapshotCall(_xmlNode* session, _xmlXPathContext* context)
{
    CallParams call;
    if (!session)
        return call;
    for (xmlNodePtr child = session->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (isElementNamed(child, "Connection")) {
            call.callID = getNodeChildContent(child, "callID");
            call.globalCallID = getNodeChildContent(child, "globalCallID");
            call.globalOrigCallID = getNodeChildContent(child, "globalOrigCallID");
        } else if (isElementNamed(child, "callingDevice")) {
            parseSnapshotDevice(child, context, call.fromDevice);
        } else if (isElementNamed(child, "answeringDevice")) {
            parseSnapshotDevice(child, context, call.toDevice);
        } else if (isElementNamed(child, "callingDisplayName")) {
            if (call.fromDevice.displayName.empty())
                call.fromDevice.displayName = getNodeContent(child);
        } else if (isElementNamed(child, "answeringDisplayName")) {
            if (call.toDevice.displayName.empty())
                call.toDevice.displayName = getNodeContent(child);
        } else if (isElementNamed(child, "calledDevice")) {
            call.calledDevice = getNodeChildContent(child, "deviceIdentifier");
        } else if (isElementNamed(child, "serviceExtension")) {
            call.serviceExtension = getNodeContent(child);
        } else if (isElementNamed(child, "connectTimestamp")) {
            call.connectTimestamp = getNodeContentLongLong(child);
        } else if (isElementNamed(child, "state")) {
            const std::string text = getNodeContent(child);
            call.state = text.empty() ? CallStateConnected : str2CstaCallState(text);
        } else if (isElementNamed(child, "direction")) {
            call.direction = str2CstaCallDirection(getNodeContent(child));
        } else if (isElementNamed(child, "cmdsAllowed")) {
            call.cmdsAllowed = parseCallCmdsFromXPath(XmlXPathEvalExpression(child, "cmd", context).release(),
                                                      call.cmdVia);
        } else if (isElementNamed(child, "callTypeFlags")) {
            const std::string text = getNodeContent(child);
            if (!text.empty())
                call.callTypeFlags = CstaNumbers::toLongLong(text);
        } else if (isElementNamed(child, "CallOptFlag")) {
            if (getNodeContent(child) == "MONITORING")
                call.monitoring = true;
        } else if (isElementNamed(child, "CADTemplateID")) {
            call.cadTemplateID = getNodeContent(child);
        } else if (isElementNamed(child, "CADHandle")) {
            call.cadHandle = CstaNumbers::toInt(getNodeChildContent(child, "Handle"));
            call.cadKivNode = CstaNumbers::toInt(getNodeChildContent(child, "KivNode"));
        } else if (isElementNamed(child, "cad")) {
            call.cadValues.push_back(readCad(child));
        }
    }
    return call;
}

} // namespace CallReaders

namespace CallReaders {
// Used by the call events: the CADHandle block of an event.
void readEventCadHandle(const XmlDocument& doc, CallParams& call)
{
    XmlNodeSelection handles = doc.select("//CADHandle");
    if (xmlNodePtr handle = single(handles))
        readCadHandle(handle, call);
}
} // namespace CallReaders
