#include "app/loginservices.h"

#include "app/base/error/errorbridge.h"
#include "app/base/instance/localsession.h"

namespace {

LocalSessionKey toLocal(const QString &key)
{
    return LocalSessionKey(QStringLiteral("login"), key);
}

} // namespace

AppLocalSessionLock::AppLocalSessionLock()
    : m_session(std::make_unique<LocalSession>())
{
}

AppLocalSessionLock::~AppLocalSessionLock() = default;

bool AppLocalSessionLock::canRequest(const QString &key) const
{
    return !key.isEmpty() && m_session->canRequest(toLocal(key));
}

bool AppLocalSessionLock::request(const QString &key)
{
    return !key.isEmpty() && m_session->request(toLocal(key));
}

void AppLocalSessionLock::release()
{
    m_session->release();
}

void AppLoginErrorReporter::cause(KivErrorCategory category, const QString &text)
{
    ErrorBridge::instance()->cause(CategoryError(text, CategoryErrorType(category)));
}

void AppLoginErrorReporter::invalidate(KivErrorCategory category)
{
    ErrorBridge::instance()->invalidate(CategoryErrorType(category));
}
