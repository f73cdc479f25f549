#pragma once

#include <QObject>
#include <QString>

class AppManager;

// The key of the local session lock of one PBX account: "vesto_<login
// name>_<host>", empty unless both parts are given. The system objects
// behind a key get names of letters and a hash only, so a login name can
// never reach a path through it.
class LocalSessionKey
{
public:
    LocalSessionKey() = default;
    LocalSessionKey(const QString &loginName, const QString &host);

    bool isEmpty() const { return m_key.isEmpty(); }
    QString toString() const { return m_key; }

    bool operator==(const LocalSessionKey &other) const { return m_key == other.m_key; }
    bool operator!=(const LocalSessionKey &other) const { return m_key != other.m_key; }

private:
    QString m_key;
};

class LocalSessionPrivate;

// The local session lock: while one process of this user is logged in with
// a login name at a host, no other process of the user can take the same
// pair. The regular login manager takes it when a login starts and gives it
// back at logout (not on a lost connection). GUI thread.
class LocalSession : public QObject
{
    Q_OBJECT

public:
    explicit LocalSession(QObject *parent = nullptr);
    ~LocalSession() override;

    // Takes the lock; true also when this object already holds key, false
    // for an empty key or one another process holds.
    bool request(const LocalSessionKey &key);
    // Gives the held lock back.
    void release();
    // Whether request would succeed now; takes nothing.
    bool canRequest(const LocalSessionKey &key) const;
    LocalSessionKey key() const;

private:
    LocalSessionPrivate *d;
};
