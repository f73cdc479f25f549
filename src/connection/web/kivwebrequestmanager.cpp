#include "connection/web/kivwebrequestmanager.h"

#include "core/precondition.h"

namespace {
KivWebRequestManager *s_instance = nullptr; // GUI thread
}

KivWebRequestManager::KivWebRequestManager(WebTokenHandler *tokenHandler, QObject *parent)
    : WebRequestProxyManager(parent)
{
    VESTO_PRECONDITION(!s_instance, "KivWebRequestManager");
    s_instance = this;
    setLimit(Limit);
    WebRequestProxyManager::setManager(WebRequestManager::global());
    WebRequestProxyManager::setTokenHandler(tokenHandler);
}

KivWebRequestManager::~KivWebRequestManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

KivWebRequestManager *KivWebRequestManager::instance()
{
    return s_instance;
}

void KivWebRequestManager::setManager(WebRequestManager *)
{
}

void KivWebRequestManager::setTokenHandler(WebTokenHandler *)
{
}

void KivWebRequestManager::setTokenHelper(WebRequestTokenHelper *)
{
}
