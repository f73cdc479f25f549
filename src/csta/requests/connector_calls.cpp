// Call control and device monitoring operations of the Connector.

#include "csta/connector/connector.h"

#include "csta/messages/callcontrolrequests.h"
#include "csta/support/logger.h"
#include "csta/xml/textconversion.h"

#include <boost/make_shared.hpp>

namespace {

std::wstring wide(const wchar_t *text)
{
    return text ? std::wstring(text) : std::wstring();
}

} // namespace

// ---- Make call ----

int Connector::AsyncMakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                             const wchar_t *callerID, const wchar_t *callerName, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const MakeCallRequest request(callingDevice, calledDirectoryNumber, group, callerID, callerName);
    return sendExplicitAsync(request.toXml(), boost::make_shared<MakeCallRequest>(), callback,
                             wide(calledDirectoryNumber));
}

int Connector::MakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                        const wchar_t *callerID, const wchar_t *callerName, MakeCallResponse *response)
{
    if (!response)
        return -1;
    MakeCallRequest request(callingDevice, calledDirectoryNumber, group, callerID, callerName);
    std::string answer;
    const int sent = sendAndWait(request.toXml(), &answer, "Error invoke id (wait make call)");
    if (sent != 1)
        return sent;
    readParsedAnswer(request, answer, response, "Error parsing make call response", true);
    if (response->isValid && !response->isError) {
        response->callID = request.makeCallResponse()->callID;
        response->deviceID = request.makeCallResponse()->deviceID;
        // The number the user dialled, whatever the PBX reports as called.
        response->calledDevice = toString(wide(calledDirectoryNumber));
    }
    return 1;
}

// ---- Answer, deflect, hold, retrieve, transfer, clear, park ----

int Connector::AsyncAnswerCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const AnswerCallRequest request(ConnectionInfo(callID, deviceID));
    return sendExplicitAsync(request.toXml(), boost::make_shared<AnswerCallRequest>(), callback);
}

int Connector::AnswerCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    AnswerCallRequest request(ConnectionInfo(callID, deviceID));
    std::string answer;
    const int sent = sendAndWait(request.toXml(), &answer, "Error invoke id (wait answer call)");
    if (sent != 1)
        return sent;
    readParsedAnswer(request, answer, response, "Error parsing answer call response", true);
    return 1;
}

int Connector::AsyncDeflectCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *newDestination,
                                AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const DeflectCallRequest request(ConnectionInfo(callID, deviceID), newDestination);
    return sendExplicitAsync(request.toXml(), boost::make_shared<DeflectCallRequest>(), callback);
}

int Connector::DeflectCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *newDestination,
                           CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const DeflectCallRequest request(ConnectionInfo(callID, deviceID), newDestination);
    return sendAndReadUnparsed(request.toXml(), response, "Error invoke id (wait deflect call)");
}

int Connector::AsyncHoldCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const HoldCallRequest request(ConnectionInfo(callID, deviceID));
    return sendExplicitAsync(request.toXml(), boost::make_shared<HoldCallRequest>(), callback);
}

int Connector::HoldCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const HoldCallRequest request(ConnectionInfo(callID, deviceID));
    return sendAndReadUnparsed(request.toXml(), response, "Error invoke id (wait hold call)");
}

int Connector::AsyncRetrieveCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const RetrieveCallRequest request(ConnectionInfo(callID, deviceID));
    return sendExplicitAsync(request.toXml(), boost::make_shared<RetrieveCallRequest>(), callback);
}

int Connector::RetrieveCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const RetrieveCallRequest request(ConnectionInfo(callID, deviceID));
    return sendAndReadUnparsed(request.toXml(), response, "Error invoke id (wait retrieve call)");
}

int Connector::AsyncSingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID,
                                           const wchar_t *transferredTo, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const SingleStepTransferCallRequest request(ConnectionInfo(callID, deviceID), transferredTo);
    return sendExplicitAsync(request.toXml(), boost::make_shared<SingleStepTransferCallRequest>(), callback);
}

int Connector::SingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *transferredTo,
                                      CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const SingleStepTransferCallRequest request(ConnectionInfo(callID, deviceID), transferredTo);
    return sendAndReadUnparsed(request.toXml(), response, "Error invoke id (wait ss transfer call)");
}

// The first pair is the active call, the second the held call; the document
// names the held call first.
int Connector::AsyncTwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                                        const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                                        AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const TwoStepTransferCallRequest request(ConnectionInfo(activeCallID, activeDeviceID),
                                             ConnectionInfo(heldCallID, heldDeviceID));
    return sendExplicitAsync(request.toXml(), boost::make_shared<TwoStepTransferCallRequest>(), callback);
}

int Connector::TwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                                   const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                                   CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const TwoStepTransferCallRequest request(ConnectionInfo(activeCallID, activeDeviceID),
                                             ConnectionInfo(heldCallID, heldDeviceID));
    return sendAndReadUnparsed(request.toXml(), response, "Error invoke id (wait ts transfer call)");
}

int Connector::AsyncClearConnection(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const ClearConnectionRequest request(ConnectionInfo(callID, deviceID));
    return sendExplicitAsync(request.toXml(), boost::make_shared<ClearConnectionRequest>(), callback);
}

int Connector::ClearConnection(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const ClearConnectionRequest request(ConnectionInfo(callID, deviceID));
    if (sendWithoutAnswer(request.toXml()) != 1)
        return -1;
    response->isValid = true;
    response->isError = false;
    return 1;
}

int Connector::AsyncParkCall(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const ParkCallRequest request(callID, deviceID);
    return sendExplicitAsync(request.toXml(), boost::make_shared<ParkCallRequest>(), callback);
}

int Connector::ParkCall(const std::string &callID, const std::string &deviceID, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const ParkCallRequest request(callID, deviceID);
    return sendAndReadUnparsed(request.toXml(), response, "Error invoke id (wait park call)");
}

// ---- List of calls and device snapshot ----

int Connector::processAsyncRequest(const GetCallsRequest &request, AsyncResponseCallback &callback)
{
    return sendExplicitAsync(request.toXml(), boost::make_shared<GetCallsRequest>(), callback);
}

int Connector::AsyncGetCalls(AsyncResponseCallback &callback)
{
    // An empty callback is not refused: the answer is dropped by the worker.
    const GetCallsRequest request;
    return processAsyncRequest(request, callback);
}

int Connector::SnapshotDevice(const wchar_t *device)
{
    SnapshotDeviceRequest request(wide(device));
    CSTAGeneralResponse discarded;
    // 1 after the answer or the time-out; -1 only when nothing could be sent.
    return SendSyncRequest(request, &discarded) < 0 ? -1 : 1;
}

// ---- Monitors ----

int Connector::AsyncMonitorStart(const std::string &device, AsyncResponseCallback &callback, bool conferenceEvents)
{
    if (callback.empty())
        return -1;
    const MonitorStartRequest request(device);
    return sendExplicitAsync(request.toXml(conferenceEvents), boost::make_shared<MonitorStartRequest>(), callback);
}

int Connector::MonitorStart(const std::string &device, MonitorStartResponse *response, bool conferenceEvents)
{
    if (!response)
        return -1;
    MonitorStartRequest request(device);
    const std::string document = request.toXml(conferenceEvents);
    if (!sendableDocument(document))
        return -1;
    const int invokeId = GetNextInvokeId();
    WritePacket(document, invokeId, false, false);
    const int result = ProcessResponse(invokeId, request, response);
    // Empty when no answer was read.
    response->monitorCrossRefID = request.monitorStartResponse()->monitorCrossRefID;
    return result;
}

int Connector::AsyncMonitorStop(const std::string &monitorCrossRefID, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const MonitorStopRequest request(monitorCrossRefID);
    return sendExplicitAsync(request.toXml(), boost::make_shared<MonitorStopRequest>(), callback);
}

int Connector::MonitorStop(const std::string &monitorCrossRefID, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MonitorStopRequest request(monitorCrossRefID);
    return SendSyncRequest(request, response);
}

int Connector::MonitorStartAb(CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MonitorStartAbRequest request;
    return SendSyncRequest(request, response);
}

int Connector::MonitorStopAb(CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    MonitorStopAbRequest request;
    std::string answer;
    const int sent = sendAndWait(request.toXml(), &answer, "Error invoke id (wait mn stop)");
    if (sent != 1)
        return sent;
    readParsedAnswer(request, answer, response, nullptr, false);
    return 1;
}
