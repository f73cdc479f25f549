#include "app/consolestatus.h"

#include "login/loginmanager.h"

#include "app/base/error/errorbridge.h"
#include "connection/login/kivconnectionlistener.h"
#include "session/cstasession.h"
#include "connection/login/kivloginhandler.h"
#include "connection/login/kivloginmanager.h"
#include "connection/login/loginresult.h"

#include <cstdio>

namespace {

// The address as the link dials it: a host text that carries its own port
// is shown without the default port.
QString address(const LoginDetails &details)
{
    return details.url.host.contains(QLatin1Char(':')) ? details.url.host : details.url.toString();
}

} // namespace

ConsoleStatus::ConsoleStatus(QObject *parent)
    : QObject(parent)
{
    connect(ErrorBridge::instance(), &ErrorBridge::occurred, this, [this](const CategoryError &error) {
        if (!error.text().isEmpty())
            say(tr("error: %1").arg(error.text()));
    });
}

void ConsoleStatus::say(const QString &text)
{
    const QString line = QStringLiteral("vesto: ") + text;
    qDebug("[app] %s", qUtf8Printable(line));
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
    emit said(line);
}

void ConsoleStatus::setLoginManager(LoginManager *manager)
{
    if (m_loginManager)
        m_loginManager->disconnect(this);
    m_loginManager = manager;
    if (!manager)
        return;
    connect(manager, &LoginManager::loginDetailsRequired, this, &ConsoleStatus::onLoginDetailsRequired);

    auto *kiv = qobject_cast<KivLoginManager *>(manager->kivLoginManager());
    if (!kiv)
        return;
    connect(kiv->loginHandler(), &KivLoginHandler::statusChanged, this, [this, kiv](LoginStatus status) {
        const LoginDetails &details = kiv->loginDetails();
        if (status == LoginStatus::Connecting)
            say(tr("connecting to %1 as %2").arg(address(details), details.loginName));
        else if (status == LoginStatus::LoggingIn)
            say(tr("connected; logging in"));
    });
    connect(kiv, &KivAbstractLoginManager::loggedIn, this, [this, kiv](const LoginResult &result) {
        if (result.isLoggedIn())
            say(tr("logged in as %1 at %2").arg(kiv->loginDetails().loginName, address(kiv->loginDetails())));
        else
            say(tr("login failed"));
    });
    KivConnectionLostListener *lost = kiv->connectionLostListener();
    connect(lost, &KivConnectionLostListener::connectionLost, this,
            [this] { say(tr("the connection to the PBX is lost; trying again")); });
    connect(lost, &KivConnectionLostListener::connectionRestored, this,
            [this] { say(tr("the connection to the PBX is back")); });
    connect(kiv, &KivAbstractLoginManager::loggedOut, this,
            [this](LogoutReason reason) { say(tr("logged out (%1)").arg(toString(reason))); });
}

void ConsoleStatus::setSession(CstaSession *session)
{
    connect(session, &CstaSession::opened, this, [this] { say(tr("the session is open")); });
    connect(session, &CstaSession::dataLoadStarted, this, [this] {
        m_loading = true;
        say(tr("loading data"));
    });
    connect(session, &CstaSession::dataLoadFinished, this, [this] {
        if (!m_loading)
            return;
        m_loading = false;
        say(tr("data loaded"));
    });
}

void ConsoleStatus::onLoginDetailsRequired(const LoginDetails &details, const QStringList &missing)
{
    Q_UNUSED(details)
    if (missing.isEmpty()) {
        say(tr("the login did not start"));
        return;
    }
    say(tr("cannot log in without %1; start with n=<user> p=<password> u=<host>[:<port>]")
            .arg(missing.join(QStringLiteral(", "))));
}
