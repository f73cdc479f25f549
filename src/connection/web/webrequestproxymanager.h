#pragma once

#include "connection/web/webrequestmanager.h"

#include "core/error.h"

class WebRequestProxyManagerPrivate;
class WebRequestTokenHelper;
class WebTokenHandler;

// "Host requires authentication", code 204: the network layer's code for an
// HTTP 401 answer.
extern const Error AuthenticationRequiredError;

// A manager in front of another (the source manager, normally the global
// one): writes the current web token into each request, defers requests
// while the token is renewed, renews it and runs a request again after an
// HTTP 401 (once per renewed token; a request refused with a token renewed
// for it fails with an authentication error), and retries GET requests
// after temporary network failures (3 times, 1000 ms apart). Callers see one
// reply per request whatever happens underneath. GUI thread.
//
// The application's PBX web request manager is one of these with a limit of
// 6, the global manager as source and the PBX's token handler attached.
class WebRequestProxyManager : public WebRequestManager
{
    Q_OBJECT

public:
    explicit WebRequestProxyManager(QObject *parent = nullptr);
    ~WebRequestProxyManager() override;

    WebRequestManager *manager() const;
    WebTokenHandler *tokenHandler() const;
    WebRequestTokenHelper *tokenHelper() const;

    // Not owned. Changing it cancels every request of this manager; so does
    // the source manager's destruction.
    virtual void setManager(WebRequestManager *manager);
    // Not owned.
    virtual void setTokenHandler(WebTokenHandler *handler);
    // Owned; null is ignored.
    virtual void setTokenHelper(WebRequestTokenHelper *helper);

private:
    WebRequestProxyManagerPrivate *d() const;
};
