#include "app/arguments/appargumentshandler.h"

#include "app/appconstants.h"
#include "app/arguments/appagentroles.h"
#include "app/arguments/apparguments.h"
#include "app/arguments/appargumentsconstants.h"
#include "login/loginmanager.h"

#include "app/base/error/errorbridge.h"
#include "connection/login/kivlogincstaconversion.h"
#include "connection/login/logintypes.h"
#include "connection/monitor/kivmonitorhandler.h"
#include "core/readyqobject.h"
#include "data/calls/callbridge.h"
#include "data/calls/devicebridge.h"
#include "data/hub/datamanager.h"
#include "session/cstasession.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

QString applicationName()
{
    return APP_NAME.toLower();
}

// The first argument that starts with name gives the rest, trimmed; the
// program path (first entry) never counts.
bool readValue(const QStringList &arguments, const QString &name, QString *value)
{
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).startsWith(name)) {
            *value = arguments.at(i).mid(name.size()).trimmed();
            return true;
        }
    }
    return false;
}

QString withoutSchemeWord(QString text, const QString &word)
{
    text.remove(word, Qt::CaseInsensitive);
    text.remove(QLatin1Char('/'));
    text.remove(QLatin1Char(':'));
    text.remove(QLatin1Char('='));
    return text;
}

// Arguments a call or conference scan looks at: not the program path and
// not the value arguments, so that a login name, host or password that
// happens to contain "tel" never becomes a number to dial.
bool isRequestArgument(const QStringList &arguments, int index)
{
    return index > 0 && !AppArguments::isValueArgument(arguments.at(index));
}

} // namespace

AppArgumentsHandler::AppArgumentsHandler(QObject *parent)
    : QObject(parent)
    , m_errorBridge(ErrorBridge::instance())
{
}

AppArgumentsHandler::~AppArgumentsHandler() = default;

void AppArgumentsHandler::setLoginManager(LoginManager *manager)
{
    m_loginManager = manager;
}

QString AppArgumentsHandler::urlSchemeArgument(const QString &text, const QString &word)
{
    QString result = text;
    result.remove(word, Qt::CaseInsensitive);
    result.remove(QLatin1Char('/'));
    result.remove(QLatin1Char(':'));
    return result;
}

void AppArgumentsHandler::processArguments(const QStringList &arguments)
{
    AppArguments &store = AppArguments::instance();
    readValue(arguments, APP_NAME_ARG, &store.userName);
    readValue(arguments, APP_PASS_ARG, &store.password);
    readValue(arguments, APP_URL_ARG, &store.server);

    QString roles;
    if (readValue(arguments, APP_ROLES_ARG, &roles))
        store.roles = roles.split(QLatin1Char(','), Qt::KeepEmptyParts);

    readValue(arguments, APP_ACTIVE_ROLE_ARG, &store.activeRole);
    readValue(arguments, APP_LOCATION_ARG, &store.location);

    for (int i = 0; i < arguments.size(); ++i) {
        if (!isRequestArgument(arguments, i))
            continue;
        const QString &argument = arguments.at(i);
        if (argument.contains(APP_CONF_ID_ARG)) {
            store.conferenceId =
                urlSchemeArgument(argument, applicationName()).mid(APP_CONF_ID_ARG.size()).trimmed();
            break;
        }
        QString number;
        if (argument.contains(APP_CALL_ARG))
            number = argument.mid(APP_CALL_ARG.size()).trimmed();
        else if (argument.contains(APP_CALLTO_PROTO_ARG))
            number = withoutSchemeWord(argument, APP_CALLTO_PROTO_ARG);
        else if (argument.contains(APP_TEL_PROTO_ARG))
            number = withoutSchemeWord(argument, APP_TEL_PROTO_ARG);
        else
            continue;
        store.callNumber = QUrl(number, QUrl::TolerantMode).toString();
    }

    readValue(arguments, APP_CONF_WEB_SERVER_ARG, &store.confWebServer);
    readValue(arguments, APP_ASSIGN_DEVICE_ARG, &store.device);
}

void AppArgumentsHandler::sendArgumentsToPreviousInstance(const QStringList &arguments)
{
    bool activate = arguments.size() <= 1;
    for (int i = 0; i < arguments.size(); ++i) {
        if (!isRequestArgument(arguments, i))
            continue;
        const QString &argument = arguments.at(i);
        if (argument == APP_LOGOUT_ARG) {
            logoutPrevInstance();
        } else if (argument == APP_EXIT_ARG) {
            closePrevInstance();
        } else if (argument.contains(APP_ACTIVATE_ARG)) {
            activate = true;
        } else if (argument.contains(APP_LOGIN_RESULT_ARG)) {
            sendLoginResult(argument);
            activate = true;
        } else if (argument.contains(APP_PRESENCE_ARG)) {
            sendSetPresence(argument);
        } else if (argument.contains(APP_CONF_ID_ARG)) {
            sendOpenConferenceChat(argument);
            activate = true;
        } else if (argument.contains(APP_CALL_ARG)) {
            sendMakeCall(argument, QString());
            activate = true;
        } else if (argument.contains(APP_CALLTO_PROTO_ARG)) {
            sendMakeCall(argument, APP_CALLTO_PROTO_ARG);
            activate = true;
        } else if (argument.contains(APP_TEL_PROTO_ARG)) {
            sendMakeCall(argument, APP_TEL_PROTO_ARG);
            activate = true;
        }
    }
    if (activate)
        activatePrevInstance();
}

void AppArgumentsHandler::sendLoginResult(const QString &argument)
{
    QString value = urlSchemeArgument(argument, applicationName());
    value.remove(APP_LOGIN_RESULT_ARG);
    emit sendMessage(APP_LOGIN_RESULT_MSG + value);
}

void AppArgumentsHandler::sendSetPresence(const QString &argument)
{
    QString value = argument;
    value.remove(APP_PRESENCE_ARG);
    emit sendMessage(APP_PRESENCE_MSG + value);
}

void AppArgumentsHandler::sendOpenConferenceChat(const QString &argument)
{
    QString value = urlSchemeArgument(argument, applicationName());
    value.remove(APP_CONF_ID_ARG);
    emit sendMessage(APP_CONF_ID_MSG + value);
}

void AppArgumentsHandler::sendMakeCall(const QString &argument, const QString &word)
{
    QString number = QUrl(argument, QUrl::TolerantMode).toString();
    if (!word.isEmpty())
        number = withoutSchemeWord(number, word);
    number.remove(APP_CALL_ARG);
    emit sendMessage(APP_CALL_MSG + number);
}

void AppArgumentsHandler::logoutPrevInstance()
{
    emit sendMessage(APP_LOGOUT_MSG);
}

void AppArgumentsHandler::closePrevInstance()
{
    emit sendMessage(APP_CLOSE_MSG);
}

void AppArgumentsHandler::activatePrevInstance()
{
    emit sendMessage(APP_ACTIVATE_WINDOW_MSG);
}

void AppArgumentsHandler::processMessage(const QString &text)
{
    if (text == APP_ACTIVATE_WINDOW_MSG) {
        // No window to bring to the front until the windows exist.
        qDebug("[app] activate requested; no window to show");
    } else if (text.startsWith(APP_LOGIN_RESULT_MSG)) {
        processLoginResult(text.mid(APP_LOGIN_RESULT_MSG.size()).trimmed());
    } else if (text == APP_LOGOUT_MSG) {
        if (m_loginManager)
            m_loginManager->logout();
    } else if (text == APP_CLOSE_MSG) {
        QCoreApplication::quit();
    } else if (text.startsWith(APP_PRESENCE_MSG)) {
        qDebug("[app] presence request dropped: presence cannot be set yet");
    } else if (text.startsWith(APP_CALL_MSG)) {
        makeOrScheduleCall(text.mid(APP_CALL_MSG.size()).trimmed());
    } else if (text.startsWith(APP_CONF_ID_MSG)) {
        focusConferenceNowOrScheduleIt(text.mid(APP_CONF_ID_MSG.size()).trimmed());
    }
}

void AppArgumentsHandler::processUrlEvent(const QString &url)
{
    qDebug("[app] open url(%s) requested", qUtf8Printable(url));
    if (url.contains(APP_CONF_ID_ARG))
        focusConferenceNowOrScheduleIt(
            urlSchemeArgument(url, applicationName()).mid(APP_CONF_ID_ARG.size()).trimmed());
    else if (url.contains(APP_TEL_PROTO_ARG))
        makeOrScheduleCall(urlSchemeArgument(url, APP_TEL_PROTO_ARG));
    else if (url.contains(APP_LOGIN_RESULT_ARG))
        processLoginResult(
            urlSchemeArgument(url, applicationName()).mid(APP_LOGIN_RESULT_ARG.size()).trimmed());
}

void AppArgumentsHandler::processLoginResult(const QString &code)
{
    bool ok = false;
    const int value = code.toInt(&ok, 10);
    if (!ok || value == 0)
        return;
    if (m_loginManager)
        m_loginManager->abortLogin();
    const LoginErrorType type = KivLoginCSTAConversion::fromCSTAType(eLoginResult(value));
    if (m_errorBridge)
        m_errorBridge->cause(CategoryError(getLoginErrorDescription(type), CategoryErrorType::Login));
}

void AppArgumentsHandler::setDataManager(DataManager *hub)
{
    if (!hub)
        return;
    m_callBridge = qobject_cast<CallBridge *>(hub->bridgeMap().value(BridgeType::Call));
    m_deviceBridge = qobject_cast<DeviceBridge *>(hub->bridgeMap().value(BridgeType::Device));
    if (m_deviceBridge)
        watch(m_deviceBridge);
    if (CstaSession *session = hub->session())
        setCallNotifications(session->monitorHandler());
}

void AppArgumentsHandler::setCallNotifications(ReadyQObject *notifications)
{
    m_callNotifications = notifications;
    if (notifications)
        watch(notifications);
}

void AppArgumentsHandler::setAgentRoles(AppAgentRoles *roles)
{
    m_agentRoles = roles;
    if (roles)
        watch(roles);
}

void AppArgumentsHandler::watch(QObject *sender)
{
    if (m_deferredCallChecked)
        return;
    if (auto *device = qobject_cast<DeviceBridge *>(sender)) {
        m_deferredCallConnections.append(
            connect(device, &DeviceBridge::deviceStateChanged, this, &AppArgumentsHandler::checkDeferredCall));
    } else if (auto *roles = qobject_cast<AppAgentRoles *>(sender)) {
        m_deferredCallConnections.append(
            connect(roles, &AppAgentRoles::readyChanged, this, &AppArgumentsHandler::checkDeferredCall));
        m_deferredCallConnections.append(
            connect(roles, &AppAgentRoles::loggedInChanged, this, &AppArgumentsHandler::checkDeferredCall));
    } else if (auto *ready = qobject_cast<ReadyQObject *>(sender)) {
        m_deferredCallConnections.append(
            connect(ready, &ReadyQObject::readyDidChange, this, &AppArgumentsHandler::checkDeferredCall));
    }
}

bool AppArgumentsHandler::resolveRole(QString *roleId) const
{
    const QString &role = AppArguments::instance().activeRole;
    roleId->clear();
    if (role.isEmpty())
        return true;
    if (!m_agentRoles || !m_agentRoles->isReady())
        return false;
    *roleId = m_agentRoles->roleId(role);
    // A role the model does not know waits for good.
    return !roleId->isEmpty() && m_agentRoles->loggedInRoles().contains(*roleId);
}

void AppArgumentsHandler::makeOrScheduleCall(const QString &number)
{
    if (!m_callBridge || !m_deviceBridge || number.isEmpty())
        return;
    QString roleId;
    if (m_deviceBridge->deviceState() != DeviceState::AssignedDevice || !resolveRole(&roleId)) {
        AppArguments::instance().callNumber = number;
        return;
    }
    m_callBridge->makeCall(number, roleId);
}

void AppArgumentsHandler::checkDeferredCall()
{
    if (m_deferredCallChecked || !m_deviceBridge)
        return;
    if (m_deviceBridge->deviceState() != DeviceState::AssignedDevice)
        return;
    if (!m_callNotifications || !m_callNotifications->isReady())
        return;
    // The role model counts only for a forced role.
    const bool forcedRole = !AppArguments::instance().activeRole.isEmpty();
    if (forcedRole && (!m_agentRoles || !m_agentRoles->isReady()))
        return;
    QString roleId;
    if (!resolveRole(&roleId))
        return;
    // Once per process: later requests are placed at once or kept.
    m_deferredCallChecked = true;
    for (const QMetaObject::Connection &connection : qAsConst(m_deferredCallConnections))
        disconnect(connection);
    m_deferredCallConnections.clear();
    const QString number = AppArguments::instance().callNumber;
    if (!number.isEmpty())
        makeOrScheduleCall(number);
}

void AppArgumentsHandler::focusConferenceNowOrScheduleIt(const QString &accessId)
{
    // The conference pages do not exist yet: the request waits in the store.
    AppArguments::instance().conferenceId = accessId;
}
