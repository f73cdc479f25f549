#pragma once

// What the regular login manager needs from the application infrastructure,
// as two small interfaces that the application installs: the local session
// lock (one login per PBX user and host on this computer, shared with the
// other running instances) and the user-visible error reporting. Without
// them the manager takes no lock and only logs its errors.

#include <QString>

// The categories of user-visible errors the login layer reports.
enum class KivErrorCategory : qint32 { Login = 1, Connection = 3, General = 20 };

class KivErrorReporter
{
public:
    virtual ~KivErrorReporter() = default;
    // Shows the text in the category. GUI thread.
    virtual void cause(KivErrorCategory category, const QString &text) = 0;
    // Clears what stands in the category. GUI thread.
    virtual void invalidate(KivErrorCategory category) = 0;
};

// The lock of a login, keyed by "vesto_<login name>_<host>".
class KivLocalSessionLock
{
public:
    virtual ~KivLocalSessionLock() = default;
    // Whether request() would succeed now (false for an empty key).
    virtual bool canRequest(const QString &key) const = 0;
    virtual bool request(const QString &key) = 0;
    // Gives the held key up.
    virtual void release() = 0;
};

// "vesto_<login name>_<host>", or empty when either is empty.
QString localSessionKey(const QString &loginName, const QString &host);
