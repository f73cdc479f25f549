#pragma once

#include "data/presence/presence.h"
#include "data/users/usertypes.h"
#include "app/base/user/currentuserinfo.h"

#include <QMetaType>
#include <QObject>
#include <QReadWriteLock>
#include <QString>

// The logged-in user as the directory reports his own row.
struct CurrentCoreUser
{
    QString id;
    QString name;
    QString extension;
    KivID kivID = 0;
    Presence presence = Presence::LoggedOut;
    QString presenceNote;
    QString departmentID;
};

// The logged-in user with his login identity. The password stays in memory
// only and never reaches a log line.
struct CurrentUser : CurrentCoreUser
{
    QString login;
    QString loginName;
    QString password;
};
bool operator==(const CurrentUser &a, const CurrentUser &b);
inline bool operator!=(const CurrentUser &a, const CurrentUser &b) { return !(a == b); }

// The process-wide holder of the logged-in user: setters and one change
// signal per field, nothing else. Written only on the GUI thread (by the
// current user manager), signals emitted there after the new values are
// stored and the lock is released. Read through CurrentUserInfo from any
// thread: the PBX worker thread reads the id and extension.
class CurrentUserHandler : public QObject
{
    Q_OBJECT

public:
    // Made on first use (guarded), kept to program exit.
    static CurrentUserHandler *self();

    explicit CurrentUserHandler(QObject *parent = nullptr);

    void setID(const QString &id);
    void setLogin(const QString &login);
    void setLoginName(const QString &loginName);
    void setPassword(const QString &password);
    void setName(const QString &name);
    void setExtension(const QString &extension);
    void setKivID(const KivID &kivID);
    void setPresence(Presence presence);
    void setPresenceNote(const QString &presenceNote);
    void setDepartmentID(const QString &departmentID);
    // Stores every field first, then signals each changed one.
    void setUser(const CurrentUser &user);
    void invalidate();

    // A consistent copy. Any thread.
    CurrentUser user() const;

signals:
    void idChanged(const QString &id);
    void loginChanged(const QString &login);
    void loginNameChanged(const QString &loginName);
    void passwordChanged(const QString &password);
    void nameChanged(const QString &name);
    void extensionChanged(const QString &extension);
    void kivIDChanged(const KivID &kivID);
    void presenceChanged(Presence presence);
    void presenceNoteChanged(const QString &presenceNote);
    void departmentIDChanged(const QString &departmentID);

private:
    template<typename C, typename T, typename Signal>
    void setField(T C::*field, const T &value, Signal signal);
    static void publish(const CurrentUser &user);

    mutable QReadWriteLock m_lock;
    CurrentUser m_user; // guarded by m_lock
};

// The fields of the logged-in user; empty before login. Any thread.
// id(), name(), loginName() and extension() are the session's store
// (app/base/user/currentuserinfo.h), which the handler keeps equal to its user.
namespace CurrentUserInfo {
QString login();
QString password();
KivID kivID();
Presence presence();
QString presenceNote();
QString departmentID();
} // namespace CurrentUserInfo

// "CurrentCoreUser", once.
void registerCurrentUserTypes();

Q_DECLARE_METATYPE(CurrentCoreUser)
