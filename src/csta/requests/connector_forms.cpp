// The shared steps of the Connector's request operations: the wait of the
// synchronous operations that read their answer themselves, the reading of
// such an answer, and the send-only form.

#include "csta/connector/connector.h"

#include "csta/connector/packet.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/messages/errormessage.h"
#include "csta/messages/request.h"
#include "csta/support/logger.h"

// Any thread but the connector thread.
bool Connector::waitOwnAnswer(int invokeId, std::string *document, const char *invokeIdMessage)
{
    std::string frame;
    // Waits until this request's own answer, the stop or the deadline; an
    // answer meant for another waiter does not end the wait.
    if (!waitForResponse(invokeId, &frame)) {
        if (isStopping())
            MsgBuilder(LOG_ERROR) << invokeIdMessage;
        else
            MsgBuilder(LOG_ERROR) << "Error timeout";
        return false;
    }
    *document = CstaFrame::document(frame);
    return true;
}

void Connector::readParsedAnswer(Request &request, const std::string &document, CSTAGeneralResponse *response,
                                 const char *parseMessage, bool logBadErrorMessage)
{
    if (request.parse(document)) {
        response->isValid = true;
        response->isError = false;
        return;
    }
    if (parseMessage)
        MsgBuilder(LOG_WARNING) << parseMessage;
    readErrorAnswer(document, response, logBadErrorMessage);
}

bool Connector::readErrorAnswer(const std::string &document, CSTAGeneralResponse *response, bool logBadErrorMessage)
{
    ErrorMessage error;
    if (error.parse(document)) {
        response->isValid = true;
        response->isError = true;
        response->errorText = error.getResponse()->errorText;
        return true;
    }
    if (logBadErrorMessage)
        MsgBuilder(LOG_ERROR) << "bad error message";
    response->isValid = false;
    return false;
}

void Connector::readUnparsedAnswer(const std::string &document, CSTAGeneralResponse *response)
{
    response->isValid = true;
    ErrorMessage error;
    if (error.parse(document)) {
        response->isError = true;
        response->errorText = error.getResponse()->errorText;
    } else {
        // A readable document that is not an error answer: the PBX agreed.
        response->isError = false;
    }
}

// Any thread but the connector thread.
int Connector::sendAndReadUnparsed(const std::string &document, CSTAGeneralResponse *response,
                                   const char *invokeIdMessage)
{
    std::string answer;
    const int sent = sendAndWait(document, &answer, invokeIdMessage);
    if (sent != 1)
        return sent;
    readUnparsedAnswer(answer, response);
    return 1;
}

int Connector::sendWithoutAnswer(const std::string &document)
{
    if (!sendableDocument(document))
        return -1;
    WritePacket(document, GetNextInvokeId(), false, false);
    return 1;
}

int Connector::sendAndWait(const std::string &document, std::string *answer, const char *invokeIdMessage)
{
    // Nothing could ever answer a document that cannot go out.
    if (!sendableDocument(document))
        return -1;
    const int invokeId = GetNextInvokeId();
    WritePacket(document, invokeId, false, false);
    return waitOwnAnswer(invokeId, answer, invokeIdMessage) ? 1 : 0;
}

bool Connector::sendableDocument(const std::string &document)
{
    if (document.empty()) {
        MsgBuilder(LOG_ERROR) << "Empty document, request not sent";
        return false;
    }
    if (document.size() > CstaFrame::MaxDocumentSize) {
        MsgBuilder(LOG_ERROR) << "Document too long for a frame, request not sent, size(" << document.size() << ")";
        return false;
    }
    return true;
}

int Connector::sendExplicitAsync(const std::string &document, const boost::shared_ptr<Request> &answering,
                                 const AsyncResponseCallback &callback, const std::wstring &name, int *invokeIdOut)
{
    // A document that cannot go out would never be answered: file nothing,
    // or its record would wait forever.
    if (!sendableDocument(document)) {
        if (invokeIdOut)
            *invokeIdOut = -1;
        return -1;
    }
    const int invokeId = GetNextInvokeId();
    if (invokeIdOut)
        *invokeIdOut = invokeId;
    AsyncPacketInfo info = buildAsyncPacket(
        callback, [this, invokeId, answering](AsyncPacketInfo &packet, const std::string &xml) {
            processAsyncResp(packet, xml, invokeId, answering);
        });
    info.name = name;
    // Registered before the frame is queued, so the answer always finds it.
    registerAsyncPacket(invokeId, info);
    WritePacket(document, invokeId, true, false);
    return 1;
}
