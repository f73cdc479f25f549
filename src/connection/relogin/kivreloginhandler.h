#pragma once

#include <QFlags>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class KivLoginHandler;
class KivReloginHandlerPrivate;

enum class KivReloginOption : quint32 {
    ConnectionCheck = 0x1, // wait until the PBX address answers before logging in
};
Q_DECLARE_FLAGS(KivReloginOptions, KivReloginOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(KivReloginOptions)

// Logs in again by itself after a login was lost or refused: optionally
// waits (a delay, or until the PBX address answers) and then repeats the
// last login with the last details, forced. Keeps at most one pending
// re-login; drops it when the link comes back by other means. GUI thread.
class KivReloginHandler : public QObject
{
    Q_OBJECT

public:
    explicit KivReloginHandler(QObject *parent = nullptr);
    KivReloginHandler(KivLoginHandler *handler, QObject *parent = nullptr);
    ~KivReloginHandler() override;

    // The current user's password as it stands now (changed during the
    // login, or empty): a re-login of a plain password uses it in place of
    // the one the login started with. Installed once at start-up by the
    // application, which keeps the current user.
    using PasswordProvider = std::function<QString()>;
    static void setCurrentPasswordProvider(const PasswordProvider &provider);

    KivLoginHandler *loginHandler() const;
    void setLoginHandler(KivLoginHandler *handler);
    bool isRunning() const;

    // Acts only when nothing is pending and the login handler is
    // Unconnected. A connection check probes at least every 10 s.
    void relogin(std::chrono::seconds delay, KivReloginOptions options);
    void relogin(KivReloginOptions options);
    void invalidate();

signals:
    void runningChanged(bool running);

private:
    friend class KivReloginHandlerPrivate;
    std::unique_ptr<KivReloginHandlerPrivate> d;
};
