#include "connection/login/kivlogincstahandler.h"

#include "connection/callbacks/callbackguard.h"
#include "connection/cstaresponsetools.h"
#include "connection/link/kivconnectiontypes.h"
#include "connection/login/kivlogincstaconversion.h"
#include "connection/webtoken/kivwebtokenhandler.h"

#include "csta/api/cstawrapper.h"
#include "csta/connector/callbacktable.h"
#include "csta/events/sessionevents.h"
#include "csta/messages/loginrequest.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSysInfo>
#include <QTimeZone>

namespace {

QMutex &readerMutex()
{
    static QMutex mutex;
    return mutex;
}

KivLoginCSTAHandler::CallControlModeReader &reader()
{
    static KivLoginCSTAHandler::CallControlModeReader value;
    return value;
}

std::string utf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

class KivLoginCSTAHandlerPrivate
{
public:
    // Worker thread.
    LoginResult getLoginResult(const _AsyncResponseParams &params) const;

    CstaWrapper *wrapper = nullptr; // not owned
    KivLoginCSTAHandler *owner = nullptr;
    CallbackGuard guard;
};

LoginResult KivLoginCSTAHandlerPrivate::getLoginResult(const _AsyncResponseParams &params) const
{
    const auto details = CSTAResponseTools::getResponseDetails<LoginResponse>(params.response);
    if (!details.response) {
        const QString text = details.error ? details.error->text : QString();
        return LoginResult::error(LoginErrorType::Failed, text);
    }
    const LoginParams &loginParams = details.response->params;
    const LoginResultBasicInfo basicInfo = KivLoginCSTAConversion::fromCSTAResultBasicInfo(loginParams);
    if (details.error)
        return LoginResult(KivLoginCSTAConversion::fromCSTAError(loginParams), basicInfo);
    return LoginResult(KivLoginCSTAConversion::fromCSTAResult(loginParams), basicInfo);
}

KivLoginCSTAHandler::KivLoginCSTAHandler(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , d(new KivLoginCSTAHandlerPrivate)
{
    registerKivConnectionTypes();
    d->wrapper = wrapper;
    d->owner = this;
}

KivLoginCSTAHandler::~KivLoginCSTAHandler()
{
    d->guard.close();
}

LoginRequestParams KivLoginCSTAHandler::requestParams(LoginType type, const LoginDetails &details)
{
    LoginRequestParams params;
    params.clientFamilyType = ClientFamilyVesto;
    params.clientName = ClientNameDovra;
    params.version = utf8(QCoreApplication::applicationVersion());
    params.isServer = false;
    params.serverType = LoginServerNone;
    const QString productType = QSysInfo::productType();
    params.os.osType = utf8(productType == QLatin1String("osx") ? QStringLiteral("macos") : productType);
    params.os.osVersion = utf8(QSysInfo::productVersion());
    params.os.osArch = utf8(QSysInfo::currentCpuArchitecture());
    params.timezone = QTimeZone::systemTimeZoneId().toStdString();
    params.loginCapabilities = 0xFFEF; // every capability but binary instant messages
    params.mediaCapabilities = 7;      // fax, voicemail, call recording
    params.abNotify = true;
    params.apiVersion = 25;
    {
        QMutexLocker locker(&readerMutex());
        params.dcMode = reader() ? (reader()(details.loginName, details.url.host) == DeviceCallControlClient
                                        ? DeviceCallControlClient
                                        : DeviceCallControlPhone)
                                 : DeviceCallControlPhone;
    }
    params.loginType = KivLoginCSTAConversion::toCSTAType(type);
    params.authMode = KivLoginCSTAConversion::toCSTAType(details.loginMode);
    params.forced = details.options.testFlag(LoginOption::Forced);
    params.userName = utf8(details.loginName);
    params.password = utf8(details.password);
    params.passwordType = KivLoginCSTAConversion::toCSTAType(details.passwordType);
    params.trustedDeviceId = utf8(details.trustedDeviceId);
    const bool useToken = details.password.isEmpty()
        || (type == LoginType::Regular && details.options.testFlag(LoginOption::WebToken));
    if (useToken)
        params.webToken = utf8(KivWebTokenHandler::currentToken());
    return params;
}

void KivLoginCSTAHandler::setCallControlModeReader(const CallControlModeReader &value)
{
    QMutexLocker locker(&readerMutex());
    reader() = value;
}

void KivLoginCSTAHandler::login(LoginType type, const LoginDetails &details)
{
    // Worker thread.
    AsyncResponseCallback callback = d->guard.guarded([this](_AsyncResponseParams &params) {
        emit loggedIn(d->getLoginResult(params));
    });
    // Without a connector nothing is sent and no answer would ever come.
    if (d->wrapper->CstaAsyncLogin(requestParams(type, details), callback) < 0)
        emit loggedIn(LoginResult::error(LoginErrorType::Failed));
}

void KivLoginCSTAHandler::logout()
{
    d->wrapper->CstaLogout();
}

void KivLoginCSTAHandler::connectCallbacks(_CSTACallbacks &callbacks)
{
    // Worker thread, each of them.
    auto loginEvent = d->guard.guarded(
        [this](const LoginParams &params) { emit loggedIn(KivLoginCSTAConversion::fromCSTAType(params)); });
    callbacks.onLoginMfa = loginEvent;
    callbacks.onLoginSamlSso = loginEvent;
    callbacks.onLogout = d->guard.guarded(
        [this](const LogoutParams &params) { emit loggedOut(KivLoginCSTAConversion::fromCSTAType(params.cause)); });
}
