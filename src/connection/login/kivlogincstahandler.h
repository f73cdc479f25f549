#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"
#include "connection/login/loginresult.h"

#include "csta/messages/callenums.h"

#include <QObject>

#include <functional>
#include <memory>

class CstaWrapper;
class KivLoginCSTAHandlerPrivate;
class LoginRequestParams;

// The protocol side of the login: sends the login request and the logout
// message through the facade and turns the answer, the multi-factor and
// single-sign-on login events and the PBX's logout event into login values.
// Lives on the GUI thread; loggedIn and loggedOut are emitted on the
// protocol worker thread (receivers get them queued). Fills the members
// onLoginMfa, onLoginSamlSso and onLogout of the callback table.
class KivLoginCSTAHandler : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    // The device call-control mode of a login profile (user name, host);
    // installed once by whoever keeps the device settings.
    using CallControlModeReader = std::function<CstaDeviceCallControlMode(const QString &loginName, const QString &host)>;

    KivLoginCSTAHandler(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivLoginCSTAHandler() override;

    // The answer always comes later, as loggedIn.
    void login(LoginType type, const LoginDetails &details);
    // "<logout/>"; the PBX answers with its logout event.
    void logout();

    void connectCallbacks(_CSTACallbacks &callbacks) override;

    // The request parameters of a login; the web token is read now.
    static LoginRequestParams requestParams(LoginType type, const LoginDetails &details);
    static void setCallControlModeReader(const CallControlModeReader &reader);

signals:
    void loggedIn(const LoginResult &result);
    void loggedOut(LogoutReason reason);

private:
    std::unique_ptr<KivLoginCSTAHandlerPrivate> d;
};
