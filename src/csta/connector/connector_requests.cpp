// The synchronous and asynchronous request engines of a Connector.

#include "csta/connector/connector.h"

#include "csta/connector/callbacktable.h"
#include "csta/connector/packet.h"
#include "csta/connector/threadqueue.h"
#include "csta/messages/errormessage.h"
#include "csta/messages/request.h"
#include "csta/support/logger.h"
#include "csta/support/logmasking.h"
#include "csta/xml/xmltools.h"

#include <ctime>

// ---- Synchronous requests ----

// Connector thread.
void Connector::processSyncResponse(const std::string &frame)
{
    std::lock_guard<std::mutex> lock(m_waitMutex);
    m_syncResponses.add(frame);
    m_waitCondition.notify_all();
}

// Any thread but the connector thread. Returns only for this id's own
// response, the stop or the deadline: the answers of other requests (a
// keepalive's, another caller's) wake the wait but never end it. The stop
// takes precedence over an answer that arrives with it; the deadline is fixed
// once for the whole wait.
bool Connector::waitForResponse(int invokeId, std::string *frame)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_timeout.load());
    for (;;) {
        if (m_stopSignal != 0)
            return false;
        std::unique_lock<std::mutex> lock(m_waitMutex);
        if (m_syncResponses.extractVal(invokeId, frame)) {
            MsgBuilder(LOG_INFO) << "Invoke id found before wait invokeId=" << invokeId;
            return true;
        }
        MsgBuilder(LOG_INFO) << "Start wait, invokeId=" << invokeId << " StopSignal=" << m_stopSignal.load();
        if (m_waitCondition.wait_until(lock, deadline) == std::cv_status::timeout) {
            MsgBuilder(LOG_ERROR) << "Error timeout, invokeId=" << invokeId;
            return false;
        }
        if (m_stopSignal != 0) {
            MsgBuilder(LOG_ERROR) << "Stop signal retrieved, invokeId=" << invokeId;
            return false;
        }
        MsgBuilder(LOG_INFO) << "Finish wait, invokeId=" << invokeId;
        if (m_syncResponses.extractVal(invokeId, frame)) {
            MsgBuilder(LOG_INFO) << "Invoke id found after wait invokeId=" << invokeId;
            return true;
        }
        MsgBuilder(LOG_ERROR) << "Invoke id not found, continue wait, invokeId=" << invokeId;
    }
}

int Connector::ProcessResponse(int invokeId, Request &request, CSTAGeneralResponse *response)
{
    MsgBuilder(LOG_INFO) << "ProcessResponse: invokeId=" << invokeId;
    std::string frame;
    const bool answered = waitForResponse(invokeId, &frame);
    if (m_windowedSending)
        prepareNextChunkToSend(0, invokeId);
    if (!answered || !response)
        return 0;

    const std::string document = CstaFrame::document(frame);
    if (request.parse(document)) {
        // The request's reading decides the error flag (a refused login is
        // read successfully and flagged as an error).
        response->isValid = true;
        return 1;
    }
    MsgBuilder(LOG_WARNING) << "Error parsing response with invokeId=" << invokeId;
    ErrorMessage errorMessage;
    if (errorMessage.parse(document)) {
        response->isError = true;
        response->isValid = true;
        response->errorText = errorMessage.getResponse()->errorText;
        return 1;
    }
    MsgBuilder(LOG_ERROR) << "bad error message";
    response->isValid = false;
    return 0;
}

int Connector::SendSyncRequest(Request &request, CSTAGeneralResponse *response)
{
    if (!response)
        return -1;
    const std::string xml = request.toXml();
    if (xml.size() > CstaFrame::MaxDocumentSize) {
        MsgBuilder(LOG_ERROR) << "Request too long for a frame, size(" << xml.size() << ")";
        return -1;
    }
    const int invokeId = GetNextInvokeId();
    WritePacket(xml, invokeId, false, false);
    return ProcessResponse(invokeId, request, response);
}

// ---- Asynchronous requests ----

AsyncPacketInfo Connector::buildAsyncPacket(const AsyncResponseCallback &callback,
                                            const boost::function<void(AsyncPacketInfo &, const std::string &)> &handler)
{
    AsyncPacketInfo info;
    info.callback = callback;
    info.handler = handler;
    info.startTime = static_cast<long>(std::time(nullptr));
    return info;
}

void Connector::registerAsyncPacket(int invokeId, const AsyncPacketInfo &info)
{
    std::lock_guard<std::recursive_mutex> lock(m_asyncPacketsMutex);
    m_asyncPackets[invokeId] = info;
}

std::size_t Connector::pendingAsyncCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_asyncPacketsMutex);
    return m_asyncPackets.size();
}

// Any thread. The registration is in place before the frame can be sent, and
// the registry is released before the write queue is taken.
int Connector::SendAsyncRequest(const boost::shared_ptr<Request> &request, const AsyncResponseCallback &callback)
{
    if (!request)
        return -1;
    const std::string xml = request->toXml();
    if (xml.size() > CstaFrame::MaxDocumentSize) {
        // Nothing is registered: the callback never runs.
        MsgBuilder(LOG_ERROR) << "Request too long for a frame, size(" << xml.size() << ")";
        return -1;
    }
    const int invokeId = GetNextInvokeId();
    Connector *self = this;
    boost::shared_ptr<Request> held = request;
    registerAsyncPacket(invokeId, buildAsyncPacket(callback, [self, invokeId, held](AsyncPacketInfo &info,
                                                                                    const std::string &xml) {
                            self->processAsyncResp(info, xml, invokeId, held);
                        }));
    WritePacket(xml, invokeId, true, false);
    return 1;
}

// Worker thread.
void Connector::processAsyncResp(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                                 boost::shared_ptr<Request> request)
{
    if (!request || !request->parse(xml)) {
        processErrorParsing(xml, info);
        return;
    }
    CSTAGeneralResponse *response = request->getResponse();
    if (response)
        response->invokeId = invokeId;
    applyLoginApiVersion(response);
    _AsyncResponseParams params;
    params.result = 0;
    params.response = response;
    info.callback(params);
}

// Worker thread.
void Connector::processErrorParsing(const std::string &xml, AsyncPacketInfo &info)
{
    ErrorMessage errorMessage;
    _AsyncResponseParams params;
    if (errorMessage.parse(xml)) {
        params.result = 0;
        params.response = errorMessage.getResponse();
    } else {
        params.result = CSTA_INVALID_PACKET;
        params.response = nullptr;
    }
    info.callback(params);
}

// Worker thread.
void Connector::processAsyncResponse(AsyncPacketInfo &info, const std::string &frame)
{
    const int invokeId = CstaFrame::invokeId(frame);
    const std::string document = CstaFrame::document(frame);
    if (GLogger)
        MsgBuilder(LOG_INFO) << "Async Response <" << invokeId << "> - " << obfuscateXmlResponse(document);
    if (invokeId == CstaFrame::EventInvokeId) {
        processAsyncEvent(frame);
        return;
    }
    if (!info.callback) {
        MsgBuilder(LOG_ERROR) << "Callback ptr = 0";
        return;
    }
    if (info.handler) {
        info.handler(info, document);
    } else {
        _AsyncResponseParams params;
        params.result = CSTA_INVALID_PACKET;
        info.callback(params);
    }
    if (m_windowedSending) {
        prepareNextChunkToSend(info.startTime, invokeId);
        MsgBuilder(LOG_INFO) << "CSTA Response after prepare chunk to send";
    }
}

// Worker thread. The processor runs under the lock under which the callback
// table is swapped and cleared. It runs from a copy: a handler that replaces
// or clears the table from this thread (the lock is recursive) must not
// destroy the processor, and the callback in it, while they run.
void Connector::processAsyncEvent(const std::string &frame)
{
    const std::string name = getRootName(CstaFrame::document(frame));
    if (name.empty()) {
        MsgBuilder(LOG_INFO) << "This is status message";
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_callbacksMutex);
    auto it = m_eventProcessors.find(name);
    if (it == m_eventProcessors.end() || !it->second)
        return;
    const EventProcessor processor = it->second;
    processor(frame);
}
