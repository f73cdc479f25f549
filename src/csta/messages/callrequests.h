#pragma once

// Requests that act on one call connection: recording, transcripts and the
// link of a call to its call attached data.

#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/standardrequest.h"

#include <string>

class CallRequestBase : public StandardRequest
{
public:
    // Takes ownership of response.
    CallRequestBase(const CallConnectionInfo& connection, CSTAGeneralResponse* response);
    std::string contentXml() const override;
    virtual std::string connectionTag() const = 0;

    // <connectionTag><callID/><deviceID/></connectionTag>, each part left out
    // when empty; empty when both are.
    std::string connectionXml() const;

    std::string callID;
    std::string deviceID;
};

class RecordingRequestBase : public CallRequestBase
{
public:
    RecordingRequestBase(const CallConnectionInfo& connection, const std::string& groupID);
    std::string contentXml() const override;
    std::string connectionTag() const override { return "Call"; }

    std::string groupID;
};

#define VESTO_RECORDING_REQUEST(Class, Name)                                                     \
    class Class : public RecordingRequestBase                                                    \
    {                                                                                            \
    public:                                                                                      \
        Class(const CallConnectionInfo& connection = CallConnectionInfo(),                       \
              const std::string& groupID = std::string())                                        \
            : RecordingRequestBase(connection, groupID)                                          \
        {                                                                                        \
        }                                                                                        \
        std::string requestName() const override { return Name; }                                \
    };

VESTO_RECORDING_REQUEST(StartRecordingRequest, "StartRecording")
VESTO_RECORDING_REQUEST(StopRecordingRequest, "StopRecording")
VESTO_RECORDING_REQUEST(PauseAutoRecordingRequest, "PauseAutoRecording")
VESTO_RECORDING_REQUEST(ContinueAutoRecordingRequest, "ContinueAutoRecording")
VESTO_RECORDING_REQUEST(SubscribeTranscriptRequest, "SubscribeTranscript")
VESTO_RECORDING_REQUEST(UnsubscribeTranscriptRequest, "UnsubscribeTranscript")
VESTO_RECORDING_REQUEST(TranscriptOnDemandRequest, "SubscribeTranscriptIM")

#undef VESTO_RECORDING_REQUEST

struct CadLinkResponse : CSTAGeneralResponse
{
    std::string callId;
    bool success = false;
};

class CadLinkRequestBase : public CallRequestBase
{
public:
    explicit CadLinkRequestBase(const CallConnectionInfo& connection);
    // success is the root's "result" being exactly "OK". False for a text that
    // is not XML and for the CSTA error answer.
    bool parse(const std::string& answer) override;
    std::string connectionTag() const override { return "Connection"; }
    CadLinkResponse* linkResponse() const { return responseAs<CadLinkResponse>(); }
};

class CadLinkRequest : public CadLinkRequestBase
{
public:
    explicit CadLinkRequest(const CallConnectionInfo& connection = CallConnectionInfo())
        : CadLinkRequestBase(connection)
    {
    }
    std::string requestName() const override { return "CADHandleLink"; }
};

class CadUnlinkRequest : public CadLinkRequestBase
{
public:
    explicit CadUnlinkRequest(const CallConnectionInfo& connection = CallConnectionInfo())
        : CadLinkRequestBase(connection)
    {
    }
    std::string requestName() const override { return "CADHandleUnlink"; }
};

class CancelAssignDeviceRequest : public StandardRequest
{
public:
    std::string requestName() const override { return "CancelAssignDevice"; }
};
