#pragma once

#include "connection/web/webrequest.h"

class WebResponse;

// The PBX web requests of the login page, built but not sent: the caller
// runs them on its WebRequestAdapter. Before any login, so they go to the
// server typed on the login page. Stateless; GUI thread.
namespace LoginWebRequests {

// "ws_get_services" on the host: GET "https://<host>/newapi/".
WebRequest passwordResetAvailabilityRequest(const QString &host);
// "cli_request_prl" on the host's "users" path: POST {"userName": …}.
WebRequest passwordResetRequest(const QString &host, const QString &userName);
// Whether "features" of the reply holds "PRLMode": "on" (exactly).
bool passwordResetAvailabilityFromResponse(const WebResponse &response);
// The host part of a server text that may carry the link's ":port" (the
// web command interface has a port of its own).
QString webHost(const QString &server);

} // namespace LoginWebRequests
