#pragma once

// A login handler on a facade whose callback table is installed by a
// callbacks connector while the link is up, as the session wires it; the
// test PBX on the other side; every log line of Qt and of the protocol
// library recorded.

#include "connectionfixture.h"

#include "connection/callbacks/kivcallbacksconnector.h"
#include "connection/login/kivloginhandler.h"
#include "connection/login/kivloginlisteners.h"

#include "app/base/error/errorbridge.h"

#include "csta/api/cstawrapper.h"
#include "csta/support/logger.h"

#include "support/testpbxlogin.h"

#include <mutex>

namespace ConnectionTest {

class LibraryLogRecorder : public LogBase
{
public:
    LibraryLogRecorder()
        : m_previous(GLogger)
    {
        GLogger = this;
    }
    ~LibraryLogRecorder() override { GLogger = m_previous; }

    LogBase &operator<<(const std::string &text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(text);
        return *this;
    }
    bool contains(const std::string &text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string &line : m_lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    LogBase *m_previous;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// What reaches the user through the error bridge: "category:text" for each
// error raised, the category numbers of each invalidation.
class ErrorRecorder : public QObject
{
public:
    ErrorRecorder()
    {
        connect(ErrorBridge::instance(), &ErrorBridge::occurred, this, [this](const CategoryError &error) {
            shown.append(QStringLiteral("%1:%2").arg(int(error.type())).arg(error.text()));
        });
        connect(ErrorBridge::instance(), &ErrorBridge::invalidated, this,
                [this](const CategoryError &error) { cleared.append(int(error.type())); });
    }
    void clear()
    {
        shown.clear();
        cleared.clear();
    }

    QStringList shown;
    QList<int> cleared;
};

// The login name of this test process: the local session lock is shared by
// every process of the user, so parallel test programs use names of their
// own.
inline QString testUser()
{
    return QStringLiteral("alice%1").arg(QCoreApplication::applicationPid());
}

inline LoginDetails peerDetails(const StrongShortUrl &url, const QString &password = QStringLiteral("s3cret-pass"))
{
    LoginDetails details;
    details.loginName = testUser();
    details.password = password;
    details.url = url;
    return details;
}

class LoginHandlerRig
{
public:
    LoginHandlerRig()
        : wrapper(_CSTACallbacks())
        , handler(&wrapper)
        , listener(&handler)
        , callbacks(&wrapper)
    {
        callbacks.installConnector(handler.callbacksConnector());
        callbacks.setConnectionListener(&listener);
    }
    ~LoginHandlerRig() { handler.abort(); }

    void watch(SignalLog &log)
    {
        log.record(&handler, &KivLoginHandler::statusChanged, "status");
        log.record(&handler, &KivLoginHandler::loggedIn, "loggedIn");
        log.record(&handler, &KivLoginHandler::logoutAboutToBeInvoked, "logoutAboutToBeInvoked");
        log.record(&handler, &KivLoginHandler::loggedOut, "loggedOut");
        log.record(&handler, &KivLoginHandler::loggedOutDuringPartialLogin, "loggedOutDuringPartialLogin");
        log.record(&handler, &KivLoginHandler::connectionErrorOcurred, "connectionError");
        log.record(&handler, &KivLoginHandler::connected, "connected");
        log.record(&handler, &KivLoginHandler::disconnected, "disconnected");
    }

    bool tableInstalled() const { return !wrapper.callbacks().onLogout.empty(); }

    CstaWrapper wrapper;
    KivLoginHandler handler;
    KivLoginConnectionListener listener;
    KivCallbacksConnector callbacks;
};

} // namespace ConnectionTest
