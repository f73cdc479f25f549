#include "csta/messages/callcontrolrequests.h"

#include "csta/messages/callreaders.h"
#include "csta/messages/requesttemplate.h"
#include "csta/xml/xmldocument.h"
#include "csta/xml/xmltools.h"
#include "csta/xml/xmlwriting.h"

using RequestTemplate::fill;

namespace {

std::wstring wide(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

// "<tag><callID>..</callID><deviceID>..</deviceID></tag>"
std::string connectionXml(const char* tag, const ConnectionInfo& c)
{
    return fill("<%1%><callID>%2%</callID><deviceID>%3%</deviceID></%1%>",
                {tag, escapeSymbols(c.callID), escapeSymbols(c.deviceID)});
}

// Declaration, namespaced root, content.
std::string cstaDocument(const char* declaration, const char* root, const std::string& content)
{
    return fill("%1%<%2% xmlns=\"%3%\">%4%</%2%>", {declaration, root, RequestTemplate::CstaNamespace, content});
}

bool presenceCheck(const std::string& answer, const char* root)
{
    return checkResponseExist(answer, std::string("/") + root);
}

} // namespace

ConnectionInfo::ConnectionInfo(const wchar_t* callID, const wchar_t* deviceID)
    : callID(wide(callID))
    , deviceID(wide(deviceID))
{
}

std::string AnswerCallRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "AnswerCall", connectionXml("callToBeAnswered", call));
}

bool AnswerCallRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "AnswerCallResponse");
}

std::string ClearConnectionRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "ClearConnection",
                        connectionXml("connectionToBeCleared", call));
}

bool ClearConnectionRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "ClearConnectionResponse");
}

std::string HoldCallRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "HoldCall", connectionXml("callToBeHeld", call));
}

bool HoldCallRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "HoldCallResponce");
}

std::string RetrieveCallRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "RetrieveCall", connectionXml("callToBeRetrieved", call));
}

bool RetrieveCallRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "RetrieveCallResponce");
}

std::string ParkCallRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "ParkCall",
                        fill("<parking><callID>%1%</callID><deviceID>%2%</deviceID></parking>",
                             {escapeSymbols(callID), escapeSymbols(deviceID)}));
}

bool ParkCallRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "ParkCallResponce");
}

DeflectCallRequest::DeflectCallRequest(const ConnectionInfo& call, const wchar_t* newDestination)
    : call(call)
    , newDestination(wide(newDestination))
{
}

std::string DeflectCallRequest::toXml() const
{
    return cstaDocument(RequestTemplate::SpacedDeclaration, "DeflectCall",
                        connectionXml("callToBeDiverted", call)
                            + fill("<newDestination>%1%</newDestination>", {escapeSymbols(newDestination)}));
}

bool DeflectCallRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "DeflectCallResponse");
}

SingleStepTransferCallRequest::SingleStepTransferCallRequest(const ConnectionInfo& activeCall,
                                                             const wchar_t* transferredTo)
    : activeCall(activeCall)
    , transferredTo(wide(transferredTo))
{
}

std::string SingleStepTransferCallRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "SingleStepTransferCall",
                        connectionXml("activeCall", activeCall)
                            + fill("<transferredTo>%1%</transferredTo>", {escapeSymbols(transferredTo)}));
}

bool SingleStepTransferCallRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "SingleStepTransferCallResponse");
}

std::string TwoStepTransferCallRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "TransferCall",
                        connectionXml("heldCall", heldCall) + connectionXml("activeCall", activeCall));
}

bool TwoStepTransferCallRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "TransferCallResponse");
}

MakeCallRequest::MakeCallRequest()
    : Request(new MakeCallResponse)
{
}

MakeCallRequest::MakeCallRequest(const wchar_t* callingDevice, const wchar_t* calledDirectoryNumber,
                                 const wchar_t* group, const wchar_t* callerID, const wchar_t* callerName)
    : Request(new MakeCallResponse)
    , callingDevice(wide(callingDevice))
    , calledDirectoryNumber(wide(calledDirectoryNumber))
    , group(wide(group))
    , callerID(wide(callerID))
    , callerName(wide(callerName))
{
}

std::string MakeCallRequest::toXml() const
{
    std::string content;
    if (!callingDevice.empty())
        content += "<callingDevice>" + escapeSymbols(callingDevice) + "</callingDevice>";
    else
        content += "<callingDevice typeOfNumber=\"deviceID\"></callingDevice>";
    content += "<calledDirectoryNumber>" + escapeSymbols(calledDirectoryNumber) + "</calledDirectoryNumber>";
    if (!group.empty())
        content += "<group>" + escapeSymbols(group) + "</group>";
    content += "<callerID>" + escapeSymbols(callerID) + "</callerID>";
    content += "<callerName>" + escapeSymbols(callerName) + "</callerName>";
    return cstaDocument(RequestTemplate::PlainDeclaration, "MakeCall", content);
}

bool MakeCallRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    MakeCallResponse* r = makeCallResponse();
    r->callID = doc.value("/MakeCallResponse/callingDevice/callID");
    r->deviceID = doc.value("/MakeCallResponse/callingDevice/deviceID");
    r->calledDevice = doc.value("/MakeCallResponse/calledDevice");
    return !r->callID.empty() && !r->deviceID.empty() && !r->calledDevice.empty();
}

std::string SnapshotDeviceRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "SnapshotDevice",
                        "<snapshotObject>" + escapeSymbols(snapshotObject) + "</snapshotObject>");
}

bool SnapshotDeviceRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "SnapshotDeviceResponse");
}

MonitorStartRequest::MonitorStartRequest()
    : Request(new MonitorStartResponse)
{
}

MonitorStartRequest::MonitorStartRequest(const std::string& deviceObject)
    : Request(new MonitorStartResponse)
    , deviceObject(deviceObject)
{
}

std::string MonitorStartRequest::toXml() const
{
    return std::string();
}

std::string MonitorStartRequest::toXml(bool confEvents) const
{
    std::string content = "<monitorObject><deviceObject>" + escapeSymbols(deviceObject) + "</deviceObject></monitorObject>";
    if (confEvents)
        content += "<confEvents>true</confEvents>";
    return cstaDocument(RequestTemplate::PlainDeclaration, "MonitorStart", content);
}

bool MonitorStartRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    MonitorStartResponse* r = monitorStartResponse();
    r->monitorCrossRefID = doc.value("/MonitorStartResponse/monitorCrossRefID");
    return !r->monitorCrossRefID.empty();
}

std::string MonitorStopRequest::toXml() const
{
    return cstaDocument(RequestTemplate::SpacedDeclaration, "MonitorStop",
                        "<monitorCrossRefID>" + escapeSymbols(monitorCrossRefID) + "</monitorCrossRefID>");
}

bool MonitorStopRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "MonitorStopResponse");
}

std::string MonitorStartAbRequest::toXml() const
{
    return cstaDocument(RequestTemplate::SpacedDeclaration, "MonitorStartAb", std::string());
}

bool MonitorStartAbRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "MonitorStartABResponse");
}

std::string MonitorStopAbRequest::toXml() const
{
    return cstaDocument(RequestTemplate::PlainDeclaration, "MonitorStopAb", std::string());
}

bool MonitorStopAbRequest::parse(const std::string& answer)
{
    return presenceCheck(answer, "MonitorStopABResponse");
}

GetCallsRequest::GetCallsRequest()
    : StandardRequest(new CallsResponse)
{
}

bool GetCallsRequest::parse(const std::string& answer)
{
    XmlDocument doc;
    if (!openAnswer(doc, answer))
        return false;
    const std::string root = responseRootName(requestName());
    const std::string count = doc.attribute(root, "count");
    if (count.empty())
        return false;
    if (CstaNumbers::toInt(count) < 1)
        return true;
    XmlNodeSelection sessions = doc.select(root + "/Session");
    CallsResponse* r = callsResponse();
    for (int i = 0; i < sessions.count(); ++i)
        r->calls.push_back(CallReaders::parseSnapshotCall(sessions[i], doc.context()));
    return true;
}
