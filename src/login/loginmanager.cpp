#include "login/loginmanager.h"

#include "login/loginbridge.h"
#include "login/loginconfiguration.h"
#include "login/loginpagetype.h"
#include "login/logintools.h"
#include "login/loginuibridge.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/error/errorbridge.h"
#include "connection/login/kivabstractloginmanager.h"
#include "connection/login/kivconnectionlistener.h"
#include "connection/login/loginresult.h"
#include "connection/webtoken/kivwebtokenhandler.h"
#include "core/appquitlistener.h"
#include "data/hub/globalaccess.h"
#include "session/cstasession.h"
#include "ui/windows/windowbridge.h"

#include <QPointer>

namespace {

// The logout that waits for the PBX's answer.
constexpr int cLogoutWithAnswerFeature = 32;

const QString cAllRoles = QStringLiteral("[all]");

} // namespace

class LoginManagerPrivate
{
public:
    enum class AuthenticationStep { None = 0, PasswordChange = 1, MultiFactor = 2, SingleSignOn = 3 };

    explicit LoginManagerPrivate(LoginManager *q)
        : q(q)
    {
    }

    void login(const LoginDetails &details);
    // announce: say which parts are missing (loginDetailsRequired); not
    // after a logout, where the login page simply comes back.
    void uiLogin(const LoginDetails &details, bool announce = true);
    void loginResult(const LoginResult &result);
    void loggedIn();
    void logout(LogoutReason reason);
    void loginDone(LoginManager::LoginStateFlag flag);
    bool loginDone();

    void agentRoleAndLocationLogin();
    QPair<bool, QString> resolveLocationSelection(const Settings &settings) const;
    QPair<bool, QSet<QString>> resolveAgentLogin(const Settings &settings) const;
    void agentLogin(const QSet<QString> &roleIds, bool automatic);
    void selectLocation(const QString &locationId, bool automatic);
    void setRolesReady(bool ready);

    bool isLoginWindowCurrent() const
    {
        return windowBridge && windowBridge->window() == WindowType::Login;
    }
    void showLoginWindow()
    {
        if (windowBridge)
            windowBridge->showWindow(WindowType::Login);
    }
    void showPage(LoginPageType type, const QVariant &data = QVariant())
    {
        if (uiBridge)
            uiBridge->showPage(type, data);
    }
    void showLoginPage(const LoginDetails &details) { showPage(LoginPageType::Login, QVariant::fromValue(details)); }
    void showWait(const QString &text = QString(), bool cancel = false)
    {
        LoginWaitInfo info;
        info.text = text;
        info.cancelVisible = cancel;
        showPage(LoginPageType::Wait, QVariant::fromValue(info));
    }
    void report(const QString &text)
    {
        if (errorBridge && !text.isEmpty())
            errorBridge->cause(CategoryError(text, CategoryErrorType::Login));
    }

    LoginManager *q;
    QPointer<CstaSession> session;
    DataManager *dataManager = nullptr;
    QPointer<WindowBridge> windowBridge;
    QPointer<LoginUIBridge> uiBridge;
    QPointer<ErrorBridge> errorBridge;
    QPointer<KivAbstractLoginManager> loginManager;
    QList<QMetaObject::Connection> sessionConnections;
    QList<QMetaObject::Connection> managerConnections;
    bool saveDetailsOnSuccess = false;
    quint32 stateFlags = 0;
    LoginDetails currentDetails;
    LoginInputDetails inputDetails;
    AuthenticationStep step = AuthenticationStep::None;
    bool rolesReady = false;
    bool dataReady = false;
};

// ---- login ----

void LoginManagerPrivate::login(const LoginDetails &details)
{
    if (!loginManager)
        return;
    if (isLoginWindowCurrent())
        showWait();
    if (loginManager->login(details)) {
        if (errorBridge)
            errorBridge->invalidate();
        return;
    }
    // Refused to start (the same login is already in use on this computer):
    // the PBX login manager reports why.
    showLoginWindow();
    showLoginPage(details);
    emit q->loginDetailsRequired(details, QStringList());
}

void LoginManagerPrivate::uiLogin(const LoginDetails &details, bool announce)
{
    currentDetails = LoginDetails();
    saveDetailsOnSuccess = false;
    showLoginWindow();
    showLoginPage(details);
    if (!announce)
        return;
    QStringList missing;
    if (details.loginName.isEmpty())
        missing.append(QStringLiteral("name"));
    if (details.password.isEmpty() && details.loginMode == LoginMode::Password)
        missing.append(QStringLiteral("password"));
    if (details.url.host.isEmpty())
        missing.append(QStringLiteral("host"));
    emit q->loginDetailsRequired(details, missing);
}

void LoginManagerPrivate::loginResult(const LoginResult &result)
{
    if (result.isLoggedIn()) {
        loggedIn();
        return;
    }
    showLoginWindow();
    LoginDetails details = currentDetails;
    const QSet<LoginMode> &allowed = result.basicInfo.loginModes;
    switch (result.errorType()) {
    case LoginErrorType::PasswordExpired:
    case LoginErrorType::ForcedPasswordChange:
        // The password-change page is not built: the step ends at the login
        // page with a message instead of waiting for a page that never comes.
        report(QObject::tr("Changing the password in Vesto is not available yet"));
        break;
    case LoginErrorType::OneTimeCodeAuthenticationRequired:
    case LoginErrorType::TrustedDeviceAuthenticationRequired:
        report(QObject::tr("Multi-factor authentication is not available yet"));
        break;
    case LoginErrorType::SSOAuthenticationRequired:
        report(QObject::tr("Single sign-on is not available yet; log in with your password"));
        details.loginMode = LoginMode::Password;
        break;
    case LoginErrorType::AlreadyLoggedIn:
        showLoginPage(details);
        if (uiBridge)
            uiBridge->showAlreadyLoggedInDialog();
        return;
    case LoginErrorType::NoConnection:
        break;
    default:
        // Single sign-on is not available yet: only Password and LDAP are
        // offered in its place.
        if (!allowed.isEmpty() && !allowed.contains(details.loginMode))
            details.loginMode = allowed.contains(LoginMode::Password) || !allowed.contains(LoginMode::LDAP)
                ? LoginMode::Password
                : LoginMode::LDAP;
        break;
    }
    showLoginPage(details);
}

void LoginManagerPrivate::loggedIn()
{
    step = AuthenticationStep::None;
    stateFlags |= LoginManager::LoggedIn;
    currentDetails.options &= ~LoginOptions(LoginOption::Forced | LoginOption::WebToken);
    LoginTools::saveHistory(currentDetails);
    if (saveDetailsOnSuccess) {
        saveDetailsOnSuccess = false;
        LoginTools::saveDetails(currentDetails);
    } else {
        LoginMode stored;
        {
            const LoginProfileConfiguration profile(currentDetails);
            stored = profile.loginMode();
        }
        if (stored != currentDetails.loginMode) {
            LoginProfileConfiguration(currentDetails).setLoginMode(currentDetails.loginMode);
            if ((stored == LoginMode::Password || currentDetails.loginMode == LoginMode::Password)
                && currentDetails.options.testFlag(LoginOption::SavePassword))
                LoginTools::saveOrRemovePassword(currentDetails);
        }
    }
    if (inputDetails.details) {
        const LoginDetails &input = *inputDetails.details;
        if (input.loginName == currentDetails.loginName && input.url.host == currentDetails.url.host)
            inputDetails.details.reset();
        else
            inputDetails = LoginInputDetails();
    }
    emit q->loggedIn();
    agentRoleAndLocationLogin();
}

void LoginManagerPrivate::logout(LogoutReason reason)
{
    Q_UNUSED(reason)
    stateFlags = 0;
    emit q->loggedOut();
    if (AppQuitListener::shared()->isAboutToQuit())
        return;
    LoginDetails details = currentDetails;
    if (!details.options.testFlag(LoginOption::SavePassword)) {
        details.password.clear();
        details.passwordType = LoginPasswordType::Plain;
    }
    uiLogin(details, false);
}

void LoginManagerPrivate::loginDone(LoginManager::LoginStateFlag flag)
{
    if (stateFlags & flag)
        return;
    stateFlags |= flag;
    if (!loginDone() && isLoginWindowCurrent())
        showWait();
}

bool LoginManagerPrivate::loginDone()
{
    if (stateFlags != LoginManager::AllDone || !dataManager || !dataReady)
        return false;
    inputDetails = LoginInputDetails();
    if (windowBridge && windowBridge->window() != WindowType::Main)
        windowBridge->showWindow(WindowType::Main);
    emit q->loginCompleted();
    return true;
}

// ---- agent role and location step ----

void LoginManagerPrivate::setRolesReady(bool ready)
{
    if (rolesReady == ready)
        return;
    rolesReady = ready;
    if (ready)
        QMetaObject::invokeMethod(q, [this] { agentRoleAndLocationLogin(); }, Qt::QueuedConnection);
}

void LoginManagerPrivate::agentRoleAndLocationLogin()
{
    if (!(stateFlags & LoginManager::LoggedIn) || !rolesReady)
        return;
    const quint32 steps = LoginManager::AgentLoggedIn | LoginManager::LocationSelected;
    if ((stateFlags & steps) == steps)
        return;
    const Settings settings =
        LoginTools::profileSettings(loginManager ? loginManager->loginDetails() : currentDetails);
    const QPair<bool, QString> location = resolveLocationSelection(settings);
    const QPair<bool, QSet<QString>> roles = resolveAgentLogin(settings);
    if (location.first && roles.first) {
        agentLogin(roles.second, true);
        selectLocation(location.second, true);
        return;
    }
    if (!isLoginWindowCurrent())
        showLoginWindow();
    showPage(LoginPageType::AgentRoleAndLocation,
             QVariant::fromValue(AgentRoleAndLocationLogin {location.second, roles.second}));
}

QPair<bool, QString> LoginManagerPrivate::resolveLocationSelection(const Settings &) const
{
    // The user locations come with their own subsystem; until then there is
    // no location to choose and the choice is made.
    return {true, QString()};
}

QPair<bool, QSet<QString>> LoginManagerPrivate::resolveAgentLogin(const Settings &settings) const
{
    const bool silent = inputDetails.hasFlag(GeneralLoginFlag::SilentAgentLogin)
        || LoginTools::isFlagEnabled(settings, GeneralLoginFlag::SilentAgentLogin);
    return LoginAgentStep::resolveAgentLogin(
        session ? session->agentRoles() : AgentRoles(), inputDetails, silent,
        settings.value(LoginConfigurationKeys::AgentHistory, QStringList()).toStringList());
}

QPair<bool, QSet<QString>> LoginAgentStep::resolveAgentLogin(const AgentRoles &roles, const LoginInputDetails &input,
                                                             bool silent, const QStringList &history)
{
    if (roles.isEmpty())
        return {true, {}};
    bool resolved = true;
    QSet<QString> ids;
    if (input.agentRoles) {
        const QStringList &names = *input.agentRoles;
        const bool all = names.contains(cAllRoles);
        for (const AgentRole &role : roles) {
            if (all || names.contains(role.name))
                ids.insert(role.id);
        }
        if (ids.size() >= roles.size())
            return {true, ids};
    } else {
        resolved = silent;
        for (const AgentRole &role : roles) {
            if (history.contains(role.id))
                ids.insert(role.id);
        }
    }
    for (const AgentRole &role : roles) {
        if (role.login.testFlag(AgentLogin::On))
            ids.insert(role.id);
    }
    return {resolved, ids};
}

void LoginManagerPrivate::agentLogin(const QSet<QString> &roleIds, bool automatic)
{
    Q_UNUSED(automatic)
    QStringList list(roleIds.cbegin(), roleIds.cend());
    list.sort();
    {
        Settings settings = LoginTools::profileSettings(currentDetails);
        settings.setValue(LoginConfigurationKeys::AgentHistory, list);
    }
    if (!session)
        return;
    session->agentLogin(roleIds);
    loginDone(LoginManager::AgentLoggedIn);
}

void LoginManagerPrivate::selectLocation(const QString &locationId, bool automatic)
{
    Q_UNUSED(automatic)
    Q_UNUSED(locationId)
    loginDone(LoginManager::LocationSelected);
}

// ---- LoginManager ----

LoginManager::LoginManager(QObject *parent)
    : QObject(parent)
    , d(new LoginManagerPrivate(this))
{
    registerLoginUITypes();
}

LoginManager::~LoginManager()
{
    if (LoginBridge::instance()->loginManager() == this)
        LoginBridge::instance()->setLoginManager(nullptr);
    delete d;
}

void LoginManager::setCstaSession(CstaSession *session)
{
    if (d->session == session)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(d->sessionConnections))
        disconnect(connection);
    d->sessionConnections.clear();
    d->session = session;
    d->rolesReady = false;
    if (!session)
        return;
    // agentRolesChanged comes from the PBX worker thread: queued here.
    d->sessionConnections << connect(session, &CstaSession::agentRolesChanged, this,
                                     [this](const AgentRoles &, bool ready) { d->setRolesReady(ready); },
                                     Qt::QueuedConnection);
    d->sessionConnections << connect(session, &CstaSession::passwordChanged, this, [this](const QString &password) {
        LoginTools::changePassword(d->currentDetails, password);
    });
}

void LoginManager::setLoginManager(KivAbstractLoginManager *manager)
{
    if (d->loginManager == manager)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(d->managerConnections))
        disconnect(connection);
    d->managerConnections.clear();
    d->loginManager = manager;
    if (!manager)
        return;
    d->managerConnections << connect(manager, &KivAbstractLoginManager::loggedIn, this,
                                     [this](const LoginResult &result) { d->loginResult(result); });
    d->managerConnections << connect(manager, &KivAbstractLoginManager::loggedOut, this, [this](LogoutReason reason) {
        if (reason == LogoutReason::ConnectionLost || !(d->stateFlags & LoggedIn))
            return;
        d->logout(reason);
    });
    if (KivConnectionLostListener *lost = manager->connectionLostListener()) {
        d->managerConnections << connect(lost, &KivConnectionLostListener::connectionLost, this, [this] {
            if (d->isLoginWindowCurrent())
                d->showWait(tr("Connection with system lost"), true);
        });
        d->managerConnections << connect(lost, &KivConnectionLostListener::connectionRestored, this, [this] {
            if (d->stateFlags & AgentLoggedIn)
                d->inputDetails.setFlag(GeneralLoginFlag::SilentAgentLogin);
            if (d->stateFlags & LocationSelected)
                d->inputDetails.setFlag(GeneralLoginFlag::SilentLocationSelection);
        });
        d->managerConnections << connect(lost, &KivConnectionLostListener::connectionInvalidated, this, [this] {
            d->stateFlags = 0;
            emit loggedOut();
        });
    }
}

KivAbstractLoginManager *LoginManager::kivLoginManager() const
{
    return d->loginManager;
}

void LoginManager::setDataManager(DataManager *manager)
{
    if (!manager || d->dataManager)
        return;
    d->dataManager = manager;
    d->windowBridge = qobject_cast<WindowBridge *>(BridgeGlobalAccess::bridge(BridgeType::Window));
    d->uiBridge = qobject_cast<LoginUIBridge *>(BridgeGlobalAccess::bridge(BridgeType::LoginUI));
    d->errorBridge = qobject_cast<ErrorBridge *>(BridgeGlobalAccess::bridge(BridgeType::Error));
    if (auto *bridge = qobject_cast<LoginBridge *>(BridgeGlobalAccess::bridge(BridgeType::Login)))
        bridge->setLoginManager(this);
    d->loginDone();
}

void LoginManager::setDataReady(bool ready)
{
    if (d->dataReady == ready)
        return;
    d->dataReady = ready;
    if (ready)
        d->loginDone();
}

bool LoginManager::isDataReady() const
{
    return d->dataReady;
}

void LoginManager::login(const LoginInputDetails &input)
{
    d->inputDetails = input;
    if (!input.details) {
        const LoginDetails last = LoginTools::restoreDetails();
        const bool remembered =
            last.options.testFlag(LoginOption::SavePassword) || last.loginMode != LoginMode::Password;
        const bool silent = input.hasFlag(GeneralLoginFlag::SilentLogin)
            || LoginTools::isFlagEnabled(LoginTools::profileSettings(last), GeneralLoginFlag::SilentLogin);
        // Single sign-on is not available yet: a profile that would use it
        // opens the login page instead of starting silently.
        if (remembered && silent && last.loginMode != LoginMode::SSOSAML && !last.loginName.isEmpty()
            && !last.url.host.isEmpty())
            login(last, false);
        else
            d->uiLogin(last);
        return;
    }
    if (LoginTools::isUsable(*input.details))
        login(*input.details, true);
    else
        d->uiLogin(*input.details);
}

void LoginManager::login(const LoginDetails &details, bool saveDetails)
{
    if (d->stateFlags & LoggedIn) {
        qWarning("LoginManager::login: user(%s, %s) is already logged in", qUtf8Printable(d->currentDetails.loginName),
                 qUtf8Printable(d->currentDetails.url.toString()));
        return;
    }
    if (LoginTools::isUsable(details)) {
        d->currentDetails = details;
        d->saveDetailsOnSuccess = saveDetails;
        d->login(details);
        return;
    }
    QStringList missing;
    if (details.loginName.isEmpty())
        missing.append(QStringLiteral("name"));
    if (details.password.isEmpty() && details.loginMode == LoginMode::Password)
        missing.append(QStringLiteral("password"));
    if (details.url.host.isEmpty())
        missing.append(QStringLiteral("host"));
    d->report(tr("Can't login without %1").arg(missing.join(QStringLiteral(", "))));
    d->uiLogin(details);
}

void LoginManager::relogin()
{
    const LoginDetails details = d->currentDetails;
    login(details, d->saveDetailsOnSuccess);
}

void LoginManager::forcedRelogin()
{
    LoginDetails details = d->currentDetails;
    details.options |= LoginOption::Forced | LoginOption::WebToken;
    login(details, d->saveDetailsOnSuccess);
}

void LoginManager::rejectRelogin()
{
    // The login page stays as it is.
    if (KivWebTokenHandler *tokens = KivWebTokenHandler::instance())
        tokens->invalidate();
}

void LoginManager::abortLogin()
{
    if (!d->loginManager)
        return;
    const bool wasLoggedIn = d->stateFlags & LoggedIn;
    d->loginManager->abort();
    if (!wasLoggedIn)
        d->showLoginPage(d->currentDetails);
}

void LoginManager::logout()
{
    if (!(d->stateFlags & LoggedIn) || !d->loginManager)
        return;
    if (ApiFeatureTest::isEnabled(ApiFeature(cLogoutWithAnswerFeature))) {
        d->showLoginWindow();
        d->showPage(LoginPageType::Wait);
        d->loginManager->logout();
        return;
    }
    d->logout(LogoutReason::Normal);
    QMetaObject::invokeMethod(
        this, [this] {
            if (d->loginManager)
                d->loginManager->abort();
        },
        Qt::QueuedConnection);
}

void LoginManager::changeHostOnConnectionLost()
{
    if (!d->loginManager || !d->loginManager->connectionLostListener()
        || !d->loginManager->connectionLostListener()->isConnectionLost())
        return;
    d->loginManager->abort();
    d->logout(LogoutReason::Normal);
}

void LoginManager::agentLogin(const QSet<QString> &roleIds)
{
    if (d->stateFlags & LoggedIn)
        d->agentLogin(roleIds, false);
}

void LoginManager::selectLocation(const QString &locationId)
{
    if (d->stateFlags & LoggedIn)
        d->selectLocation(locationId, false);
}

bool LoginManager::isLoggedIn() const
{
    return d->stateFlags & LoggedIn;
}

quint32 LoginManager::stateFlags() const
{
    return d->stateFlags;
}

const LoginInputDetails &LoginManager::inputDetails() const
{
    return d->inputDetails;
}

const LoginDetails &LoginManager::currentDetails() const
{
    return d->currentDetails;
}
