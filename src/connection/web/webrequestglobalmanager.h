#pragma once

#include "connection/web/webrequestmanager.h"

class QNetworkAccessManager;
class WebRequestGlobalManagerPrivate;

// The one manager of the process that puts web requests on the network
// (at most 10 transfers at once): TLS 1.2 or later with the standard chain
// and host-name checks, no HTTP/2, the request's redirect rules, an
// inactivity time-out, and every failure as a Failed result whose code is
// the network error code. A web token never follows a redirect to another
// origin. GUI thread; Qt's network layer does the socket work on its own
// threads.
class WebRequestGlobalManager : public WebRequestManager
{
    Q_OBJECT

public:
    // Created on the first call (from the GUI thread) as a child of the
    // application object, so it ends with the application.
    static WebRequestGlobalManager *instance();

    // A manager of its own, for tests and for callers that want a separate
    // connection cache.
    explicit WebRequestGlobalManager(QObject *parent = nullptr);
    ~WebRequestGlobalManager() override;

    // Cancels everything and forgets cached connections and credentials.
    void reset() override;
    void clearAccessCache();

    QNetworkAccessManager *networkAccessManager() const;

private:
    WebRequestGlobalManagerPrivate *d() const;
};

// Whether a response body of this content type may be logged (JSON only,
// and then with its secrets masked).
bool allowDebugContent(const QByteArray &contentType);
