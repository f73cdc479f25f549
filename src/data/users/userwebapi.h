#pragma once

#include "connection/web/webrequest.h"

#include <QUrl>

// The address of the logged-in PBX's web command interface ("https://host
// :port/newapi/"), set by the session after each login and cleared at
// logout. Requests of the directory go only over TLS: an address of another
// scheme is refused. Any thread (guarded).
namespace UserWebApi {

// False (and nothing stored) for an address that is not https.
bool setBaseUrl(const QUrl &url);
void clearBaseUrl();
QUrl baseUrl();
// A request of a "cli_" command at the base address; GET without body, POST
// with a JSON body. Invalid (empty URL) while no address is set.
WebRequest commandRequest(const QString &command, const QByteArray &jsonBody = QByteArray());

} // namespace UserWebApi
