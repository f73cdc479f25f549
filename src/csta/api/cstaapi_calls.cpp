// Flat functions of call control and monitoring.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"
#include "csta/messages/callcontrolrequests.h"

using CstaFlat::finish;
using CstaFlat::held;

namespace {
constexpr CstaResultFamily Accepted = CstaResultFamily::Accepted;
constexpr CstaResultFamily Answered = CstaResultFamily::Answered;
constexpr CstaResultFamily Done = CstaResultFamily::Done;
} // namespace

// ---- Connector forms ----

int CSTA_AsyncMakeCall(Connector *c, const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber,
                       const wchar_t *group, const wchar_t *callerID, const wchar_t *callerName,
                       AsyncResponseCallback &callback)
{
    return finish(c, Accepted,
                  c->AsyncMakeCall(callingDevice, calledDirectoryNumber, group, callerID, callerName, callback));
}

int CSTA_MakeCall(Connector *c, const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber,
                  const wchar_t *group, const wchar_t *callerID, const wchar_t *callerName,
                  MakeCallResponse *response)
{
    return finish(c, Answered,
                  c->MakeCall(callingDevice, calledDirectoryNumber, group, callerID, callerName, response), response);
}

int CSTA_AsyncAnswerCall(Connector *c, const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncAnswerCall(callID, deviceID, callback));
}

int CSTA_AnswerCall(Connector *c, const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->AnswerCall(callID, deviceID, response), response);
}

int CSTA_AsyncHoldCall(Connector *c, const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncHoldCall(callID, deviceID, callback));
}

int CSTA_HoldCall(Connector *c, const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->HoldCall(callID, deviceID, response), response);
}

int CSTA_AsyncRetrieveCall(Connector *c, const wchar_t *callID, const wchar_t *deviceID,
                           AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncRetrieveCall(callID, deviceID, callback));
}

int CSTA_RetrieveCall(Connector *c, const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->RetrieveCall(callID, deviceID, response), response);
}

int CSTA_AsyncSingleStepTransferCall(Connector *c, const wchar_t *callID, const wchar_t *deviceID,
                                     const wchar_t *transferredTo, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncSingleStepTransferCall(callID, deviceID, transferredTo, callback));
}

int CSTA_SingleStepTransferCall(Connector *c, const wchar_t *callID, const wchar_t *deviceID,
                                const wchar_t *transferredTo, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->SingleStepTransferCall(callID, deviceID, transferredTo, response), response);
}

int CSTA_AsyncTwoStepTransferCall(Connector *c, const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                                  const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                                  AsyncResponseCallback &callback)
{
    return finish(c, Accepted,
                  c->AsyncTwoStepTransferCall(activeCallID, activeDeviceID, heldCallID, heldDeviceID, callback));
}

int CSTA_TwoStepTransferCall(Connector *c, const wchar_t *activeCallID, const wchar_t *activeDeviceID,
                             const wchar_t *heldCallID, const wchar_t *heldDeviceID,
                             CSTAGeneralResponse *response)
{
    return finish(c, Answered,
                  c->TwoStepTransferCall(activeCallID, activeDeviceID, heldCallID, heldDeviceID, response), response);
}

int CSTA_AsyncClearConnection(Connector *c, const wchar_t *callID, const wchar_t *deviceID,
                              AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncClearConnection(callID, deviceID, callback));
}

int CSTA_ClearConnection(Connector *c, const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->ClearConnection(callID, deviceID, response), response);
}

int CSTA_AsyncParkCall(Connector *c, const std::string &callID, const std::string &deviceID,
                       AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncParkCall(callID, deviceID, callback));
}

int CSTA_ParkCall(Connector *c, const std::string &callID, const std::string &deviceID, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->ParkCall(callID, deviceID, response), response);
}

int CSTA_AsyncGetCalls(Connector *c, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncGetCalls(callback));
}

int CSTA_SnapshotDevice(Connector *c, const wchar_t *device)
{
    return finish(c, Done, c->SnapshotDevice(device));
}

int CSTA_AsyncMonitorStart(Connector *c, const std::string &device, AsyncResponseCallback &callback,
                           bool conferenceEvents)
{
    return finish(c, Accepted, c->AsyncMonitorStart(device, callback, conferenceEvents));
}

int CSTA_MonitorStart(Connector *c, const std::string &device, MonitorStartResponse *response, bool conferenceEvents)
{
    return finish(c, Answered, c->MonitorStart(device, response, conferenceEvents), response);
}

int CSTA_AsyncMonitorStop(Connector *c, const std::string &monitorCrossRefID, AsyncResponseCallback &callback)
{
    return finish(c, Accepted, c->AsyncMonitorStop(monitorCrossRefID, callback));
}

int CSTA_MonitorStop(Connector *c, const std::string &monitorCrossRefID, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->MonitorStop(monitorCrossRefID, response), response);
}

int CSTA_MonitorStartAb(Connector *c, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->MonitorStartAb(response), response);
}

int CSTA_MonitorStopAb(Connector *c, CSTAGeneralResponse *response)
{
    return finish(c, Answered, c->MonitorStopAb(response), response);
}

// ---- Held forms ----

int CSTA_AsyncMakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                       const wchar_t *callerID, const wchar_t *callerName, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) {
        return CSTA_AsyncMakeCall(c, callingDevice, calledDirectoryNumber, group, callerID, callerName, callback);
    });
}

int CSTA_MakeCall(const wchar_t *callingDevice, const wchar_t *calledDirectoryNumber, const wchar_t *group,
                  const wchar_t *callerID, const wchar_t *callerName, MakeCallResponse *response)
{
    return held([&](Connector *c) {
        return CSTA_MakeCall(c, callingDevice, calledDirectoryNumber, group, callerID, callerName, response);
    });
}

int CSTA_AsyncAnswerCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncAnswerCall(c, callID, deviceID, callback); });
}

int CSTA_AnswerCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_AnswerCall(c, callID, deviceID, response); });
}

int CSTA_AsyncDeflectCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *newDestination,
                          AsyncResponseCallback &callback)
{
    return held([&](Connector *c) {
        return finish(c, Accepted, c->AsyncDeflectCall(callID, deviceID, newDestination, callback));
    });
}

int CSTA_DeflectCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *newDestination,
                     CSTAGeneralResponse *response)
{
    return held([&](Connector *c) {
        return finish(c, Answered, c->DeflectCall(callID, deviceID, newDestination, response), response);
    });
}

int CSTA_AsyncHoldCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncHoldCall(c, callID, deviceID, callback); });
}

int CSTA_HoldCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_HoldCall(c, callID, deviceID, response); });
}

int CSTA_AsyncRetrieveCall(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncRetrieveCall(c, callID, deviceID, callback); });
}

int CSTA_RetrieveCall(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_RetrieveCall(c, callID, deviceID, response); });
}

int CSTA_AsyncSingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *transferredTo,
                                     AsyncResponseCallback &callback)
{
    return held(
        [&](Connector *c) { return CSTA_AsyncSingleStepTransferCall(c, callID, deviceID, transferredTo, callback); });
}

int CSTA_SingleStepTransferCall(const wchar_t *callID, const wchar_t *deviceID, const wchar_t *transferredTo,
                                CSTAGeneralResponse *response)
{
    return held(
        [&](Connector *c) { return CSTA_SingleStepTransferCall(c, callID, deviceID, transferredTo, response); });
}

int CSTA_AsyncTwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID, const wchar_t *heldCallID,
                                  const wchar_t *heldDeviceID, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) {
        return CSTA_AsyncTwoStepTransferCall(c, activeCallID, activeDeviceID, heldCallID, heldDeviceID, callback);
    });
}

int CSTA_TwoStepTransferCall(const wchar_t *activeCallID, const wchar_t *activeDeviceID, const wchar_t *heldCallID,
                             const wchar_t *heldDeviceID, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) {
        return CSTA_TwoStepTransferCall(c, activeCallID, activeDeviceID, heldCallID, heldDeviceID, response);
    });
}

int CSTA_AsyncClearConnection(const wchar_t *callID, const wchar_t *deviceID, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncClearConnection(c, callID, deviceID, callback); });
}

int CSTA_ClearConnection(const wchar_t *callID, const wchar_t *deviceID, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_ClearConnection(c, callID, deviceID, response); });
}

int CSTA_AsyncParkCall(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncParkCall(c, callID, deviceID, callback); });
}

int CSTA_ParkCall(const std::string &callID, const std::string &deviceID, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_ParkCall(c, callID, deviceID, response); });
}

int CSTA_SnapshotDevice(const wchar_t *device)
{
    return held([&](Connector *c) { return CSTA_SnapshotDevice(c, device); });
}

int CSTA_AsyncMonitorStart(const std::string &device, AsyncResponseCallback &callback, bool conferenceEvents)
{
    return held([&](Connector *c) { return CSTA_AsyncMonitorStart(c, device, callback, conferenceEvents); });
}

int CSTA_MonitorStart(const std::string &device, MonitorStartResponse *response, bool conferenceEvents)
{
    return held([&](Connector *c) { return CSTA_MonitorStart(c, device, response, conferenceEvents); });
}

int CSTA_AsyncMonitorStop(const std::string &monitorCrossRefID, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncMonitorStop(c, monitorCrossRefID, callback); });
}

int CSTA_MonitorStop(const std::string &monitorCrossRefID, CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_MonitorStop(c, monitorCrossRefID, response); });
}

int CSTA_MonitorStartAb(CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_MonitorStartAb(c, response); });
}

int CSTA_MonitorStopAb(CSTAGeneralResponse *response)
{
    return held([&](Connector *c) { return CSTA_MonitorStopAb(c, response); });
}
