#pragma once

// For the web request layer's tests: runs a request on a manager and waits
// for its end. Header-only: only tests that link the connection library
// include it.

#include "connection/web/webrequestmanager.h"
#include "connection/web/webrequestreply.h"

#include <QSignalSpy>

namespace VestoTest {

// The final result, or a result in state None when the manager refused the
// request or it did not end within `timeoutMs`. The reply (kept alive: its
// autoDelete is switched off) is handed out through `replyOut`.
inline WebRequestResult runToEnd(WebRequestManager *manager, const WebRequest &request,
                                 WebRequestReply **replyOut = nullptr, int timeoutMs = 10000)
{
    WebRequestReply *reply = manager->run(request);
    if (!reply)
        return WebRequestResult();
    reply->setAutoDelete(false);
    if (replyOut)
        *replyOut = reply;
    QSignalSpy finished(reply, &WebRequestReply::finished);
    if (!finished.wait(timeoutMs))
        return WebRequestResult();
    return finished.at(0).at(0).value<WebRequestResult>();
}

} // namespace VestoTest
