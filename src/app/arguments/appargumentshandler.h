#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ErrorBridge;
class LoginManager;

// Gives the command line, the program's URLs and the messages between
// instances one meaning. In the first instance processArguments fills the
// AppArguments store; a second instance turns its command line into
// messages for the running one (sendMessage); the running instance executes
// received messages (processMessage) and URLs (processUrlEvent).
// Requests whose target does not exist yet (windows, the call and presence
// controls) are dropped with a log line; a conference request is kept in
// the store. GUI thread.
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
    void focusConferenceNowOrScheduleIt(const QString &accessId);

    void sendLoginResult(const QString &argument);
    void sendSetPresence(const QString &argument);
    void sendOpenConferenceChat(const QString &argument);
    void sendMakeCall(const QString &argument, const QString &word);

    QPointer<LoginManager> m_loginManager;
    QPointer<ErrorBridge> m_errorBridge;
};
