#pragma once

#include "connection/link/kivconnectiontypes.h"
#include "connection/login/loginresult.h"

#include "core/basicerror.h"

#include <QObject>

#include <memory>
#include <optional>

class CSTACallbacksConnector;
class CstaWrapper;
class KivConnectionHandler;
class KivLoginHandlerPrivate;

// The login state machine of one PBX link: opens the link through the
// connection handler, sends the login, keeps the link for the further step of
// a partial login, ends logins on request and reports every step. Every
// login attempt ends with loggedIn(LoginResult), successful or not. GUI
// thread: all state and all signals live there.
class KivLoginHandler : public QObject
{
    Q_OBJECT

public:
    KivLoginHandler(CstaWrapper *wrapper, QObject *parent = nullptr);
    // Ends a live login first (abort()).
    ~KivLoginHandler() override;

    // False (with a warning, nothing changed) for incomplete details or
    // unless Unconnected or Connected.
    bool login(LoginType type, const LoginDetails &details);
    bool relogin();
    void logout();
    // logout(), then closes the link at once: afterwards Unconnected.
    void abort();

    LoginStatus status() const;
    bool isConnected() const; // Connected up to Disconnecting
    bool isLoggedIn() const;  // LoggedIn or LoggingOut
    LoginType loginType() const;
    const LoginDetails &loginDetails() const;
    std::optional<LoginResult> loginResult() const;
    CSTACallbacksConnector *callbacksConnector() const;
    KivConnectionHandler *connectionHandler() const;

signals:
    void statusChanged(LoginStatus status);
    void loggedIn(const LoginResult &result);
    void logoutAboutToBeInvoked();
    void loggedOut(LogoutReason reason);
    void loggedOutDuringPartialLogin(LogoutReason reason);
    void connectionErrorOcurred(const BasicError &error);
    void connected();
    void disconnected(KivDisconnectReason reason);

private:
    friend class KivLoginHandlerPrivate;
    std::unique_ptr<KivLoginHandlerPrivate> d;
};
