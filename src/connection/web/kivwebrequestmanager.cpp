#include "connection/web/kivwebrequestmanager.h"

KivWebRequestManager::KivWebRequestManager(WebTokenHandler *tokenHandler, QObject *parent)
    : WebRequestProxyManager(parent)
{
    setLimit(Limit);
    setManager(WebRequestManager::global());
    setTokenHandler(tokenHandler);
}

KivWebRequestManager::~KivWebRequestManager() = default;
