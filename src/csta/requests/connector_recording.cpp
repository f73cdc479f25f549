// Recording, transcript and call-data link operations of the Connector:
// asynchronous only, one request object sends and reads the answer. An empty
// callback is not refused; the worker drops its answer.

#include "csta/connector/connector.h"

#include "csta/messages/callrequests.h"

#include <boost/make_shared.hpp>

namespace {

CallConnectionInfo connection(const std::string &callID, const std::string &deviceID)
{
    return CallConnectionInfo {callID, deviceID};
}

} // namespace

int Connector::AsyncStartRecording(const std::string &callID, const std::string &deviceID,
                                   const std::string &groupID, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<StartRecordingRequest>(connection(callID, deviceID), groupID),
                               callback);
}

int Connector::AsyncStopRecording(const std::string &callID, const std::string &deviceID,
                                  const std::string &groupID, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<StopRecordingRequest>(connection(callID, deviceID), groupID),
                               callback);
}

int Connector::AsyncPauseAutoRecording(const std::string &callID, const std::string &deviceID,
                                       const std::string &groupID, AsyncResponseCallback &callback)
{
    return processAsyncRequest(
        boost::make_shared<PauseAutoRecordingRequest>(connection(callID, deviceID), groupID), callback);
}

int Connector::AsyncContinueAutoRecording(const std::string &callID, const std::string &deviceID,
                                          const std::string &groupID, AsyncResponseCallback &callback)
{
    return processAsyncRequest(
        boost::make_shared<ContinueAutoRecordingRequest>(connection(callID, deviceID), groupID), callback);
}

int Connector::AsyncSubscribeTranscript(const std::string &callID, const std::string &deviceID,
                                        const std::string &groupID, AsyncResponseCallback &callback)
{
    return processAsyncRequest(
        boost::make_shared<SubscribeTranscriptRequest>(connection(callID, deviceID), groupID), callback);
}

int Connector::AsyncUnsubscribeTranscript(const std::string &callID, const std::string &deviceID,
                                          const std::string &groupID, AsyncResponseCallback &callback)
{
    return processAsyncRequest(
        boost::make_shared<UnsubscribeTranscriptRequest>(connection(callID, deviceID), groupID), callback);
}

int Connector::AsyncTranscriptOnDemand(const std::string &callID, const std::string &deviceID,
                                       const std::string &groupID, AsyncResponseCallback &callback)
{
    return processAsyncRequest(
        boost::make_shared<TranscriptOnDemandRequest>(connection(callID, deviceID), groupID), callback);
}

int Connector::AsyncCadLink(const std::string &callID, const std::string &deviceID, AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<CadLinkRequest>(connection(callID, deviceID)), callback);
}

int Connector::AsyncCadUnlink(const std::string &callID, const std::string &deviceID,
                              AsyncResponseCallback &callback)
{
    return processAsyncRequest(boost::make_shared<CadUnlinkRequest>(connection(callID, deviceID)), callback);
}
