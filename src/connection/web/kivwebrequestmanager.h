#pragma once

#include "connection/web/webrequestproxymanager.h"

class WebTokenHandler;

// The application's one manager for the PBX web command interface: a proxy
// manager of at most 6 concurrent requests over the global manager, with the
// PBX's token handler attached. Its wiring is fixed at construction (the
// setters do nothing). One instance at a time, reached through instance();
// features hand it to their WebRequestAdapter objects. GUI thread.
class KivWebRequestManager : public WebRequestProxyManager
{
    Q_OBJECT

public:
    static constexpr quint64 Limit = 6;

    // The handler is not owned (the PBX's KivWebTokenHandler). A second
    // instance while one lives stops the program.
    explicit KivWebRequestManager(WebTokenHandler *tokenHandler, QObject *parent = nullptr);
    ~KivWebRequestManager() override;

    // The living instance, or null.
    static KivWebRequestManager *instance();

    void setManager(WebRequestManager *manager) override;
    void setTokenHandler(WebTokenHandler *handler) override;
    void setTokenHelper(WebRequestTokenHelper *helper) override;
};
