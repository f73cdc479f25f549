#pragma once

// What the PBX login needs from the application, installed on the regular
// login manager: the local session lock shared with the other running
// instances of this user, and the error bridge for the user-visible login
// and connection errors. GUI thread.

#include "connection/login/kivloginservices.h"

#include <memory>

class LocalSession;

// The login layer's key ("vesto_<login name>_<host>") names the lock;
// every instance maps it the same way.
class AppLocalSessionLock : public KivLocalSessionLock
{
public:
    AppLocalSessionLock();
    ~AppLocalSessionLock() override;

    bool canRequest(const QString &key) const override;
    bool request(const QString &key) override;
    void release() override;

private:
    std::unique_ptr<LocalSession> m_session;
};

class AppLoginErrorReporter : public KivErrorReporter
{
public:
    void cause(KivErrorCategory category, const QString &text) override;
    void invalidate(KivErrorCategory category) override;
};
