// Login, logout and failover acknowledgement of the Connector.

#include "csta/connector/connector.h"

#include "csta/messages/failovermessages.h"
#include "csta/messages/loginrequest.h"
#include "csta/support/logger.h"

#include <boost/make_shared.hpp>

namespace {

// The document of the logout; the PBX's answer, if any, is not awaited.
const char kLogoutDocument[] = "<logout/>";

} // namespace

int Connector::Login(const LoginRequestParams &params, LoginResponse *response)
{
    if (!response)
        return -1;
    LoginRequest request(params);
    std::string answer;
    const int sent = sendAndWait(request.toXml(), &answer, "Error invoke id (wait login)");
    if (sent != 1)
        return sent;

    const LoginResponse *own = request.loginResponse();
    if (!request.parse(answer)) {
        MsgBuilder(LOG_WARNING) << "Error parsing login response";
        response->isError = true;
        response->isValid = true;
        response->errorText = own->errorText;
        return 1;
    }
    response->isValid = own->isValid;
    response->isError = own->isError;
    response->errorText = own->errorText;
    response->params = own->params;
    // A refusal carries no version; only a version the PBX announced counts.
    if (own->params.apiVersion > 0)
        setApiVersion(own->params.apiVersion);
    return 1;
}

int Connector::AsyncLogin(const LoginRequestParams &params, AsyncResponseCallback &callback)
{
    if (callback.empty())
        return -1;
    const LoginRequest request(params);
    const std::string document = request.toXml();
    // Refused before anything is filed: its callback could never run.
    if (!sendableDocument(document))
        return -1;
    const int invokeId = GetNextInvokeId();
    // The answer is read by a copy with a response of its own; the standard
    // handler applies the API version it announces.
    const boost::shared_ptr<Request> answering = boost::make_shared<LoginRequest>(request);
    registerAsyncPacket(invokeId, buildAsyncPacket(callback, [this, invokeId, answering](AsyncPacketInfo &info,
                                                                                         const std::string &xml) {
                            processAsyncResp(info, xml, invokeId, answering);
                        }));
    WritePacket(document, invokeId, false, false);
    // Sent from the calling thread at once; a write failure leaves the frame
    // queued and the connector thread reports the broken link.
    sendAllPackages();
    return 1;
}

int Connector::Logout()
{
    const int invokeId = GetNextInvokeId();
    WritePacket(kLogoutDocument, invokeId, false, false);
    // On the wire before the caller disconnects.
    sendAllPackages();
    return 1;
}

int Connector::FailoverCmdAck(unsigned int value)
{
    const FailoverCmdAckRequest request(value);
    // The connector thread sends it in its next cycle; nothing waits.
    return sendWithoutAnswer(request.toXml());
}
