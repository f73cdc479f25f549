// The asynchronous engine's one look into a response: a login answer carries
// the PBX API version, which sets the transfer chunk size.

#include "csta/connector/connector.h"

#include "csta/messages/loginrequest.h"

// Worker thread.
void Connector::applyLoginApiVersion(CSTAGeneralResponse *response)
{
    // A refused login announces no version; keeping the current one keeps
    // the chunk size and the message format the link already uses.
    if (const auto *login = dynamic_cast<const LoginResponse *>(response)) {
        if (login->params.apiVersion > 0)
            setApiVersion(login->params.apiVersion);
    }
}
