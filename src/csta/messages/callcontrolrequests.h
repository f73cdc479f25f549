#pragma once

// The ECMA-323 call control and monitoring requests: make, answer, hold,
// retrieve, park, deflect, transfer and clear calls; start and stop device
// monitors; take a device snapshot.

#include "csta/messages/callparams.h"
#include "csta/messages/request.h"
#include "csta/messages/standardrequest.h"

#include <string>
#include <vector>

// One connection of a call. A null pointer gives an empty string.
struct ConnectionInfo
{
    ConnectionInfo() = default;
    ConnectionInfo(const wchar_t* callID, const wchar_t* deviceID);

    std::wstring callID;
    std::wstring deviceID;
};

// The call identifier and the device identifier as UTF-8 ("callID" and
// "deviceID" on the wire).
struct CallConnectionInfo
{
    std::string callId;
    std::string deviceId;
};

struct MakeCallResponse : CSTAGeneralResponse
{
    std::string callID;
    std::string deviceID;
    std::string calledDevice;
};

struct MonitorStartResponse : CSTAGeneralResponse
{
    std::string monitorCrossRefID;
};

struct CallsResponse : CSTAGeneralResponse
{
    std::vector<CallParams> calls;
};

class AnswerCallRequest : public Request
{
public:
    AnswerCallRequest() = default;
    explicit AnswerCallRequest(const ConnectionInfo& call) : call(call) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    ConnectionInfo call;
};

class ClearConnectionRequest : public Request
{
public:
    ClearConnectionRequest() = default;
    explicit ClearConnectionRequest(const ConnectionInfo& call) : call(call) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    ConnectionInfo call;
};

class HoldCallRequest : public Request
{
public:
    HoldCallRequest() = default;
    explicit HoldCallRequest(const ConnectionInfo& call) : call(call) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    ConnectionInfo call;
};

class RetrieveCallRequest : public Request
{
public:
    RetrieveCallRequest() = default;
    explicit RetrieveCallRequest(const ConnectionInfo& call) : call(call) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    ConnectionInfo call;
};

class ParkCallRequest : public Request
{
public:
    ParkCallRequest() = default;
    ParkCallRequest(const std::string& callID, const std::string& deviceID) : callID(callID), deviceID(deviceID) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::string callID;
    std::string deviceID;
};

class DeflectCallRequest : public Request
{
public:
    DeflectCallRequest() = default;
    DeflectCallRequest(const ConnectionInfo& call, const wchar_t* newDestination);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    ConnectionInfo call;
    std::wstring newDestination;
};

class SingleStepTransferCallRequest : public Request
{
public:
    SingleStepTransferCallRequest() = default;
    SingleStepTransferCallRequest(const ConnectionInfo& activeCall, const wchar_t* transferredTo);
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    ConnectionInfo activeCall;
    std::wstring transferredTo;
};

class TwoStepTransferCallRequest : public Request
{
public:
    TwoStepTransferCallRequest() = default;
    TwoStepTransferCallRequest(const ConnectionInfo& activeCall, const ConnectionInfo& heldCall)
        : activeCall(activeCall), heldCall(heldCall)
    {
    }
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    ConnectionInfo activeCall;
    ConnectionInfo heldCall;
};

class MakeCallRequest : public Request
{
public:
    MakeCallRequest();
    MakeCallRequest(const wchar_t* callingDevice, const wchar_t* calledDirectoryNumber, const wchar_t* group,
                    const wchar_t* callerID, const wchar_t* callerName);
    std::string toXml() const override;
    // Fills callID, deviceID and calledDevice; true when all three are present.
    bool parse(const std::string& answer) override;
    MakeCallResponse* makeCallResponse() const { return responseAs<MakeCallResponse>(); }

    std::wstring callingDevice;
    std::wstring calledDirectoryNumber;
    std::wstring group;
    std::wstring callerID;
    std::wstring callerName;
};

class SnapshotDeviceRequest : public Request
{
public:
    SnapshotDeviceRequest() = default;
    explicit SnapshotDeviceRequest(const std::wstring& device) : snapshotObject(device) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::wstring snapshotObject;
};

class MonitorStartRequest : public Request
{
public:
    MonitorStartRequest();
    explicit MonitorStartRequest(const std::string& deviceObject);
    // The transport always calls toXml(bool); the plain form is empty.
    std::string toXml() const override;
    std::string toXml(bool confEvents) const;
    // Fills monitorCrossRefID; true when it is present.
    bool parse(const std::string& answer) override;
    MonitorStartResponse* monitorStartResponse() const { return responseAs<MonitorStartResponse>(); }

    std::string deviceObject;
};

class MonitorStopRequest : public Request
{
public:
    MonitorStopRequest() = default;
    explicit MonitorStopRequest(const std::string& monitorCrossRefID) : monitorCrossRefID(monitorCrossRefID) {}
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
    std::string monitorCrossRefID;
};

class MonitorStartAbRequest : public Request
{
public:
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
};

class MonitorStopAbRequest : public Request
{
public:
    std::string toXml() const override;
    bool parse(const std::string& answer) override;
};

// The call snapshot: every call in progress, answered as a list of records.
class GetCallsRequest : public StandardRequest
{
public:
    GetCallsRequest();
    bool parse(const std::string& answer) override;
    std::string requestName() const override { return "GetSessions"; }
    CallsResponse* callsResponse() const { return responseAs<CallsResponse>(); }
};
