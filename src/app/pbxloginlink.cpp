#include "app/pbxloginlink.h"

#include "connection/callbacks/kivcallbacksconnector.h"
#include "connection/link/kivconnectiontypes.h"
#include "connection/login/kivregularloginmanager.h"

#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"

PbxLoginLink::PbxLoginLink(QObject *parent)
    : QObject(parent)
{
    registerLoginTypes();
    registerKivConnectionTypes();
    CSTA_NetworkInit();
    m_wrapper = std::make_unique<CstaWrapper>(_CSTACallbacks());
    m_manager = std::make_unique<KivRegularLoginManager>(m_wrapper.get());
    m_callbacks = std::make_unique<KivCallbacksConnector>(m_wrapper.get());
    m_callbacks->installConnector(m_manager->callbacksConnector());
    m_callbacks->setConnectionListener(m_manager->connectionListener());
}

PbxLoginLink::~PbxLoginLink()
{
    if (m_manager->isLoggedIn())
        m_manager->logout();
    m_manager->abort();
    m_callbacks.reset();
    m_manager.reset();
    m_wrapper.reset();
    CSTA_NetworkDestroy();
}

KivAbstractLoginManager *PbxLoginLink::loginManager() const
{
    return m_manager.get();
}
