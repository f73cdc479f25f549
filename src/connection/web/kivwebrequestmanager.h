#pragma once

#include "connection/web/webrequestproxymanager.h"

class WebTokenHandler;

// The application's one manager for the PBX web command interface: a proxy
// manager of at most 6 concurrent requests over the global manager, with the
// PBX's token handler attached. Its owner creates it once and hands it to
// the features' WebRequestAdapter objects. GUI thread.
class KivWebRequestManager : public WebRequestProxyManager
{
    Q_OBJECT

public:
    static constexpr quint64 Limit = 6;

    // The handler is not owned (normally the PBX's KivWebTokenHandler).
    explicit KivWebRequestManager(WebTokenHandler *tokenHandler, QObject *parent = nullptr);
    ~KivWebRequestManager() override;
};
