// Flat functions of login, logout and failover acknowledgement.

#include "csta/api/cstaapi.h"

#include "csta/api/flatcall.h"
#include "csta/messages/loginrequest.h"

using CstaFlat::finish;
using CstaFlat::held;

int CSTA_Login(Connector *c, const LoginRequestParams &params, LoginResponse *response)
{
    return finish(c, CstaResultFamily::Answered, c->Login(params, response), response);
}

int CSTA_AsyncLogin(Connector *c, const LoginRequestParams &params, AsyncResponseCallback &callback)
{
    return finish(c, CstaResultFamily::Accepted, c->AsyncLogin(params, callback));
}

int CSTA_Logout(Connector *c)
{
    return finish(c, CstaResultFamily::Unconditional, c->Logout());
}

int CSTA_FailoverCmdAck(Connector *c, unsigned int value)
{
    return finish(c, CstaResultFamily::Unconditional, c->FailoverCmdAck(value));
}

int CSTA_Login(const LoginRequestParams &params, LoginResponse *response)
{
    return held([&](Connector *c) { return CSTA_Login(c, params, response); });
}

int CSTA_AsyncLogin(const LoginRequestParams &params, AsyncResponseCallback &callback)
{
    return held([&](Connector *c) { return CSTA_AsyncLogin(c, params, callback); });
}

int CSTA_Logout()
{
    Connector *connector = CstaFlat::heldConnector();
    if (connector)
        connector->Logout();
    GLastError = CSTA_NO_ERROR;
    return 0;
}
