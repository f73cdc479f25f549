#include "connection/kivweb/kivwebrequestmanager.h"

#include "connection/webtoken/kivwebtokenhandler.h"

namespace {
KivWebRequestManager *s_instance = nullptr;
}

KivWebRequestManager::KivWebRequestManager(KivWebTokenHandler *tokenHandler, QObject *parent)
    : WebRequestProxyManager(parent)
{
    Q_ASSERT_X(!s_instance, "KivWebRequestManager", "a second PBX web request manager");
    s_instance = this;
    setLimit(6);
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
