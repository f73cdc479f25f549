#include "connection/login/kivloginhandler.h"

#include "connection/callbacks/cstacallbackscompoundconnector.h"
#include "connection/link/kivconnectionhandler.h"
#include "connection/login/kivlogincstahandler.h"

#include <QDebug>

namespace {

// Errors of a Regular login that wait for a further step on the same link.
bool isPartialLoginError(LoginErrorType type)
{
    switch (type) {
    case LoginErrorType::PasswordExpired:
    case LoginErrorType::ForcedPasswordChange:
    case LoginErrorType::SSOAuthenticationRequired:
    case LoginErrorType::OneTimeCodeAuthenticationRequired:
    case LoginErrorType::TrustedDeviceAuthenticationRequired:
        return true;
    default:
        return false;
    }
}

} // namespace

class KivLoginHandlerPrivate
{
public:
    void initialize(CstaWrapper *wrapper);

    void setStatus(LoginStatus value);
    void login();
    void logout();
    void disconnect();
    void setLoginResult(const LoginResult &result);

    void connected();
    void disconnected(KivDisconnectReason reason);
    void connectionErrorOcurred(const BasicError &error);
    void loggedIn(const LoginResult &result);
    void loggedOut(LogoutReason reason);

    QByteArray typeText() const { return toString(loginType).toUtf8(); }
    QByteArray urlText() const { return loginDetails.url.toString().toUtf8(); }
    QByteArray nameText() const { return loginDetails.loginName.toUtf8(); }

    LoginType loginType = LoginType::Regular;
    LoginDetails loginDetails;
    std::optional<LoginResult> loginResult;
    bool abortRequested = false;
    LoginStatus status = LoginStatus::Unconnected;
    CSTACallbacksCompoundConnector callbacksConnector;
    KivConnectionHandler *connectionHandler = nullptr; // child of the owner
    KivLoginCSTAHandler *loginCSTAHandler = nullptr;   // child of the owner
    KivLoginHandler *owner = nullptr;
};

void KivLoginHandlerPrivate::initialize(CstaWrapper *wrapper)
{
    connectionHandler = new KivConnectionHandler(wrapper, owner);
    QObject::connect(connectionHandler, &KivConnectionHandler::errorOcurred, owner,
                     [this](const BasicError &error) { connectionErrorOcurred(error); });
    QObject::connect(connectionHandler, &KivConnectionHandler::connected, owner, [this] { connected(); });
    QObject::connect(connectionHandler, &KivConnectionHandler::disconnected, owner,
                     [this](KivDisconnectReason reason) { disconnected(reason); });

    loginCSTAHandler = new KivLoginCSTAHandler(wrapper, owner);
    QObject::connect(loginCSTAHandler, &KivLoginCSTAHandler::loggedIn, owner,
                     [this](const LoginResult &result) { loggedIn(result); });
    QObject::connect(loginCSTAHandler, &KivLoginCSTAHandler::loggedOut, owner,
                     [this](LogoutReason reason) { loggedOut(reason); });

    callbacksConnector.setConnectors({connectionHandler->callbacksConnector(), loginCSTAHandler});
}

void KivLoginHandlerPrivate::setStatus(LoginStatus value)
{
    if (status == value)
        return;
    status = value;
    emit owner->statusChanged(value);
}

void KivLoginHandlerPrivate::login()
{
    setStatus(LoginStatus::LoggingIn);
    loginCSTAHandler->login(loginType, loginDetails);
}

void KivLoginHandlerPrivate::logout()
{
    emit owner->logoutAboutToBeInvoked();
    setStatus(LoginStatus::LoggingOut);
    loginCSTAHandler->logout();
}

void KivLoginHandlerPrivate::disconnect()
{
    setStatus(LoginStatus::Disconnecting);
    connectionHandler->disconnectFromServer();
}

void KivLoginHandlerPrivate::setLoginResult(const LoginResult &result)
{
    loginResult = result;
    emit owner->loggedIn(result);
}

void KivLoginHandlerPrivate::connected()
{
    if (status != LoginStatus::Connecting)
        return;
    if (abortRequested) {
        abortRequested = false;
        setStatus(LoginStatus::Unconnected);
        setLoginResult(LoginResult::error(LoginErrorType::Failed));
        connectionHandler->disconnectFromServer();
        return;
    }
    setStatus(LoginStatus::Connected);
    // Receivers install the callback table on the new link before the
    // request goes out; one of them may also end the login.
    emit owner->connected();
    if (status == LoginStatus::Connected)
        login();
}

void KivLoginHandlerPrivate::connectionErrorOcurred(const BasicError &error)
{
    if (status == LoginStatus::Connecting) {
        setStatus(LoginStatus::Unconnected);
        setLoginResult(LoginResult::error(LoginErrorType::NoConnection));
    }
    emit owner->connectionErrorOcurred(error);
}

void KivLoginHandlerPrivate::disconnected(KivDisconnectReason reason)
{
    const LoginStatus old = status;
    if (old == LoginStatus::Unconnected)
        return;
    setStatus(LoginStatus::Unconnected);
    if (old == LoginStatus::LoggedIn && reason == KivDisconnectReason::NetworkError) {
        // The stored result stays: a re-login repeats this login.
        emit owner->loggedOut(LogoutReason::ConnectionLost);
    } else if (old == LoginStatus::LoggedIn || old == LoginStatus::LoggingOut) {
        loginResult.reset();
        emit owner->loggedOut(LogoutReason::Normal);
    } else if (old == LoginStatus::LoggingIn) {
        setLoginResult(LoginResult::error(LoginErrorType::Failed));
    }
    emit owner->disconnected(reason);
}

void KivLoginHandlerPrivate::loggedIn(const LoginResult &result)
{
    qDebug("KivLoginHandlerPrivate::loggedIn: loginType(%s), url(%s), status(%s), error(%s)", typeText().constData(),
           urlText().constData(), qUtf8Printable(toString(status)), qUtf8Printable(result.errorString()));
    if (status != LoginStatus::Connected && status != LoginStatus::LoggingIn)
        return;
    if (abortRequested) {
        abortRequested = false;
        setStatus(LoginStatus::Disconnecting);
        setLoginResult(LoginResult::error(LoginErrorType::Failed));
        if (result.hasError())
            connectionHandler->disconnectFromServer();
        else
            loginCSTAHandler->logout(); // the PBX's logout event closes the link
        return;
    }
    if (result.hasError()) {
        if (loginType == LoginType::Regular && isPartialLoginError(result.errorType())) {
            setStatus(LoginStatus::Connected);
            setLoginResult(result);
            return;
        }
        setStatus(LoginStatus::Disconnecting);
        setLoginResult(result);
        connectionHandler->disconnectFromServer();
        return;
    }
    setStatus(LoginStatus::LoggedIn);
    setLoginResult(result);
}

void KivLoginHandlerPrivate::loggedOut(LogoutReason reason)
{
    qDebug("KivLoginHandlerPrivate::loggedOut: loginType(%s), url(%s), reason(%s)", typeText().constData(),
           urlText().constData(), qUtf8Printable(toString(reason)));
    if (status != LoginStatus::LoggedIn && status != LoginStatus::LoggingOut) {
        emit owner->loggedOutDuringPartialLogin(reason);
    } else {
        loginResult.reset();
        setStatus(LoginStatus::Disconnecting);
        emit owner->loggedOut(reason);
    }
    connectionHandler->disconnectFromServer();
}

KivLoginHandler::KivLoginHandler(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , d(new KivLoginHandlerPrivate)
{
    d->owner = this;
    d->initialize(wrapper);
}

KivLoginHandler::~KivLoginHandler()
{
    abort();
}

bool KivLoginHandler::login(LoginType type, const LoginDetails &details)
{
    if (details.loginName.isEmpty() || details.url.host.isEmpty()
        || (details.password.isEmpty() && details.loginMode == LoginMode::Password)) {
        qWarning("KivLoginHandler::login: empty login details");
        return false;
    }
    if (d->status != LoginStatus::Unconnected && d->status != LoginStatus::Connected) {
        qWarning("KivLoginHandler::login: cannot be called with status(%s)", qUtf8Printable(toString(d->status)));
        return false;
    }
    qDebug("KivLoginHandler::login: loginType(%s), loginName(%s), url(%s)", qUtf8Printable(toString(type)),
           qUtf8Printable(details.loginName), qUtf8Printable(details.url.toString()));
    d->abortRequested = false;
    d->loginResult.reset();
    d->loginType = type;
    d->loginDetails = details;
    if (d->status == LoginStatus::Connected) {
        if (d->connectionHandler->url() == details.url) {
            d->login();
            return true;
        }
        // Another address: the open link goes first (reported at once).
        d->connectionHandler->disconnectFromServer();
    }
    d->setStatus(LoginStatus::Connecting);
    d->connectionHandler->connectToServer(details.url);
    return true;
}

bool KivLoginHandler::relogin()
{
    const LoginDetails details = d->loginDetails; // login() replaces the stored copy
    return login(d->loginType, details);
}

void KivLoginHandler::logout()
{
    switch (d->status) {
    case LoginStatus::Connecting:
    case LoginStatus::LoggingIn:
        if (d->abortRequested)
            return;
        d->abortRequested = true;
        qDebug("KivLoginHandler::logout: login will be interrupted for loginType(%s), loginName(%s), url(%s)",
               d->typeText().constData(), d->nameText().constData(), d->urlText().constData());
        break;
    case LoginStatus::Connected:
        d->disconnect();
        break;
    case LoginStatus::LoggedIn:
        qDebug("KivLoginHandler::logout: loginType(%s), loginName(%s), url(%s)", d->typeText().constData(),
               d->nameText().constData(), d->urlText().constData());
        d->logout();
        break;
    case LoginStatus::Unconnected:
    case LoginStatus::LoggingOut:
    case LoginStatus::Disconnecting:
        break;
    }
}

void KivLoginHandler::abort()
{
    logout();
    if (d->status == LoginStatus::Unconnected)
        return;
    qDebug("KivLoginHandler::abort: loginType(%s), loginName(%s), url(%s)", d->typeText().constData(),
           d->nameText().constData(), d->urlText().constData());
    d->connectionHandler->disconnectFromServer();
    d->abortRequested = false;
    d->disconnected(KivDisconnectReason::Normal);
}

LoginStatus KivLoginHandler::status() const
{
    return d->status;
}

bool KivLoginHandler::isConnected() const
{
    return int(d->status) >= int(LoginStatus::Connected);
}

bool KivLoginHandler::isLoggedIn() const
{
    return d->status == LoginStatus::LoggedIn || d->status == LoginStatus::LoggingOut;
}

LoginType KivLoginHandler::loginType() const
{
    return d->loginType;
}

const LoginDetails &KivLoginHandler::loginDetails() const
{
    return d->loginDetails;
}

std::optional<LoginResult> KivLoginHandler::loginResult() const
{
    return d->loginResult;
}

CSTACallbacksConnector *KivLoginHandler::callbacksConnector() const
{
    return const_cast<CSTACallbacksCompoundConnector *>(&d->callbacksConnector);
}

KivConnectionHandler *KivLoginHandler::connectionHandler() const
{
    return d->connectionHandler;
}
