#pragma once

#include "connection/web/webrequestproxymanager.h"

class KivWebTokenHandler;

// The one request manager of the PBX web commands: at most 6 requests run at
// a time on the global manager, each with the token of the web token
// handler placed as the PBX expects. The wiring is fixed at construction:
// the setters do nothing. GUI thread.
class KivWebRequestManager : public WebRequestProxyManager
{
    Q_OBJECT

public:
    KivWebRequestManager(KivWebTokenHandler *tokenHandler, QObject *parent = nullptr);
    ~KivWebRequestManager() override;

    // The single instance, or null.
    static KivWebRequestManager *instance();

    void setManager(WebRequestManager *manager) override;
    void setTokenHandler(WebTokenHandler *handler) override;
    void setTokenHelper(WebRequestTokenHelper *helper) override;
};
