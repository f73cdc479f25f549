// The asynchronous engine's one look into a response: a login answer carries
// the PBX API version, which sets the transfer chunk size.

#include "csta/connector/connector.h"

#include "csta/messages/loginrequest.h"

// Worker thread.
void Connector::applyLoginApiVersion(CSTAGeneralResponse *response)
{
    if (const auto *login = dynamic_cast<const LoginResponse *>(response))
        setApiVersion(login->params.apiVersion);
}
