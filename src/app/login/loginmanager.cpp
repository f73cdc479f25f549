#include "app/login/loginmanager.h"

#include "app/login/loginconfiguration.h"

#include "app/base/error/errorbridge.h"
#include "connection/login/kivabstractloginmanager.h"
#include "connection/login/loginresult.h"

LoginManager::LoginManager(QObject *parent)
    : QObject(parent)
{
}

LoginManager::~LoginManager() = default;

void LoginManager::setLoginManager(KivAbstractLoginManager *manager)
{
    if (m_manager == manager)
        return;
    if (m_manager)
        m_manager->disconnect(this);
    m_manager = manager;
    if (!manager)
        return;
    connect(manager, &KivAbstractLoginManager::loggedIn, this, &LoginManager::onLoginResult);
    connect(manager, &KivAbstractLoginManager::loggedOut, this, &LoginManager::onLoggedOut);
}

KivAbstractLoginManager *LoginManager::kivLoginManager() const
{
    return m_manager;
}

QStringList LoginManager::missingParts(const LoginDetails &details)
{
    QStringList missing;
    if (details.loginName.isEmpty())
        missing.append(QStringLiteral("name"));
    if (details.password.isEmpty() && details.loginMode == LoginMode::Password)
        missing.append(QStringLiteral("password"));
    if (details.url.host.isEmpty())
        missing.append(QStringLiteral("host"));
    return missing;
}

void LoginManager::login(const LoginInputDetails &input)
{
    m_input = input;
    if (!input.details) {
        const LoginDetails last = LoginTools::restoreDetails();
        const bool remembered =
            last.options.testFlag(LoginOption::SavePassword) || last.loginMode != LoginMode::Password;
        if (remembered && missingParts(last).isEmpty() && LoginTools::isSilentLoginEnabled(last))
            login(last, false);
        else
            emit loginDetailsRequired(last, missingParts(last));
        return;
    }
    const QStringList missing = missingParts(*input.details);
    if (missing.isEmpty())
        login(*input.details, true);
    else
        emit loginDetailsRequired(*input.details, missing);
}

void LoginManager::login(const LoginDetails &details, bool saveDetails)
{
    if (m_loggedIn) {
        qWarning("LoginManager::login: user(%s, %s) is already logged in", qUtf8Printable(m_current.loginName),
                 qUtf8Printable(m_current.url.toString()));
        return;
    }
    const QStringList missing = missingParts(details);
    if (!missing.isEmpty()) {
        ErrorBridge::instance()->cause(CategoryError(
            tr("Can't login without %1").arg(missing.join(QStringLiteral(", "))), CategoryErrorType::Login));
        emit loginDetailsRequired(details, missing);
        return;
    }
    m_current = details;
    m_saveDetailsOnSuccess = saveDetails;
    startLogin(details);
}

void LoginManager::startLogin(const LoginDetails &details)
{
    if (!m_manager)
        return;
    if (m_manager->login(details))
        ErrorBridge::instance()->invalidate();
    else
        emit loginDetailsRequired(details, QStringList());
}

void LoginManager::onLoginResult(const LoginResult &result)
{
    if (!result.isLoggedIn())
        return; // the login layer reports its errors through the error bridge
    m_loggedIn = true;
    if (m_saveDetailsOnSuccess) {
        LoginConfiguration last;
        last.setUserName(m_current.loginName);
        last.setHost(m_current.url.host);
    }
    emit loggedIn();
}

void LoginManager::onLoggedOut()
{
    if (!m_loggedIn)
        return;
    m_loggedIn = false;
    emit loggedOut();
}

void LoginManager::logout()
{
    if (m_manager)
        m_manager->logout();
}

void LoginManager::abortLogin()
{
    if (m_manager)
        m_manager->abort();
}

bool LoginManager::isLoggedIn() const
{
    return m_loggedIn;
}
