#include "app/pbxloginlink.h"

#include "app/base/error/errorbridge.h"
#include "app/base/instance/localsession.h"
#include "connection/callbacks/kivcallbacksconnector.h"
#include "connection/link/kivconnectiontypes.h"
#include "connection/login/kivloginservices.h"
#include "connection/login/kivregularloginmanager.h"

#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"

// The local session lock of the login layer over the application's lock
// shared with the other running instances. The login layer's key
// ("vesto_<login name>_<host>") names the lock; every instance maps it the
// same way.
class PbxLoginLink::Lock : public KivLocalSessionLock
{
public:
    bool canRequest(const QString &key) const override { return !key.isEmpty() && m_session.canRequest(toLocal(key)); }
    bool request(const QString &key) override { return !key.isEmpty() && m_session.request(toLocal(key)); }
    void release() override { m_session.release(); }

private:
    static LocalSessionKey toLocal(const QString &key) { return LocalSessionKey(QStringLiteral("login"), key); }

    LocalSession m_session;
};

class PbxLoginLink::Errors : public KivErrorReporter
{
public:
    void cause(KivErrorCategory category, const QString &text) override
    {
        ErrorBridge::instance()->cause(CategoryError(text, CategoryErrorType(category)));
    }
    void invalidate(KivErrorCategory category) override
    {
        ErrorBridge::instance()->invalidate(CategoryErrorType(category));
    }
};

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
    m_lock = std::make_unique<Lock>();
    m_errors = std::make_unique<Errors>();
    m_manager->setLocalSessionLock(m_lock.get());
    m_manager->setErrorReporter(m_errors.get());
}

PbxLoginLink::~PbxLoginLink()
{
    if (m_manager->isLoggedIn())
        m_manager->logout();
    m_manager->abort();
    m_callbacks.reset();
    m_manager.reset();
    m_wrapper.reset();
    m_lock.reset();
    m_errors.reset();
    CSTA_NetworkDestroy();
}

KivAbstractLoginManager *PbxLoginLink::loginManager() const
{
    return m_manager.get();
}
