#pragma once

// Readers of the call records shared by the call events and the call
// snapshot. Run on the connector's worker thread or the requesting thread;
// each works on one caller-owned document.

#include "csta/messages/callparams.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class XmlDocument;
struct _xmlNode;
struct _xmlXPathContext;
struct _xmlXPathObject;

// ORs the command of every selected node into the returned mask and records
// the first known "via" of each command. Takes ownership of selection.
std::uint64_t parseCallCmdsFromXPath(_xmlXPathObject* selection, std::map<CstaCallCmd, CstaCallCmdVia>& via);

// The same over nodes already selected.
std::uint64_t parseCallCmds(const std::vector<_xmlNode*>& nodes, std::map<CstaCallCmd, CstaCallCmdVia>& via);

namespace CallReaders {

// An "origparty" or "party" element into one side of a call.
void parseDeviceParty(_xmlNode* party, CallDeviceParams& device);
// The device of an event side ("calling", "alerting", "answering").
void parseEventDevice(CallDeviceParams& device, const XmlDocument& doc, const std::string& prefix);
// Appends one record per element the path selects.
void parseCadValues(const std::string& path, const XmlDocument& doc, std::vector<CadDataKiv>& values);
// One "Session" element of the call snapshot.
CallParams parseSnapshotCall(_xmlNode* session, _xmlXPathContext* context);
// A "callingDevice" or "answeringDevice" element of the snapshot.
void parseSnapshotDevice(_xmlNode* element, _xmlXPathContext* context, CallDeviceParams& device);
// The "CADHandle" block of an event; read only when exactly one is present.
void readEventCadHandle(const XmlDocument& doc, CallParams& call);

} // namespace CallReaders
