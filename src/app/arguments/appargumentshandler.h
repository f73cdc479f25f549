#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class AppAgentRoles;
class CallBridge;
class DataManager;
class DeviceBridge;
class ErrorBridge;
class LoginManager;
class ReadyQObject;

// Gives the command line, the program's URLs and the messages between
// instances one meaning. In the first instance processArguments fills the
// AppArguments store; a second instance turns its command line into
// messages for the running one (sendMessage); the running instance executes
// received messages (processMessage) and URLs (processUrlEvent).
// A call that arrives before the telephone device is assigned and call
// notifications run (and, for a forced agent role, before that role is
// logged in) is kept in the store and placed once everything is ready.
// Requests whose target does not exist yet (windows, the presence control)
// are dropped with a log line; a conference request is kept in the store.
// GUI thread.
class AppArgumentsHandler : public QObject
{
    Q_OBJECT

public:
    explicit AppArgumentsHandler(QObject *parent = nullptr);
    ~AppArgumentsHandler() override;

    // First instance: fills AppArguments::instance() from the list (the
    // program path first).
    void processArguments(const QStringList &arguments);
    // Second instance: one sendMessage per request of the list.
    void sendArgumentsToPreviousInstance(const QStringList &arguments);
    // Running instance.
    void processMessage(const QString &text);
    void processUrlEvent(const QString &url);

    // Not owned; the login that "userLogout" and a failed outside login end.
    void setLoginManager(LoginManager *manager);
    // Once: the call and device bridges of the hub and the session's call
    // notifications; starts the wait of a deferred call.
    void setDataManager(DataManager *hub);
    // Not owned: ready while call notifications arrive (the session's
    // monitor of the user's device).
    void setCallNotifications(ReadyQObject *notifications);
    // Not owned; installed by the contact-centre layer.
    void setAgentRoles(AppAgentRoles *roles);

    void logoutPrevInstance();
    void closePrevInstance();
    void activatePrevInstance();

    // text with every occurrence of word removed (ignoring case), then every
    // "/" and ":" removed.
    static QString urlSchemeArgument(const QString &text, const QString &word);

signals:
    // One message for the running instance.
    void sendMessage(const QString &text);

private:
    void processLoginResult(const QString &code);
    void makeOrScheduleCall(const QString &number);
    // The role id of the forced role (empty without one); false while the
    // role cannot be resolved or is not logged in.
    bool resolveRole(QString *roleId) const;
    void checkDeferredCall();
    void watch(QObject *sender);
    void focusConferenceNowOrScheduleIt(const QString &accessId);

    void sendLoginResult(const QString &argument);
    void sendSetPresence(const QString &argument);
    void sendOpenConferenceChat(const QString &argument);
    void sendMakeCall(const QString &argument, const QString &word);

    QPointer<LoginManager> m_loginManager;
    QPointer<ErrorBridge> m_errorBridge;
    QPointer<CallBridge> m_callBridge;
    QPointer<DeviceBridge> m_deviceBridge;
    QPointer<ReadyQObject> m_callNotifications;
    QPointer<AppAgentRoles> m_agentRoles;
    // The readiness connections of the deferred call, until its one
    // complete check.
    QList<QMetaObject::Connection> m_deferredCallConnections;
    bool m_deferredCallChecked = false;
};
