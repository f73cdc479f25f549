#include "data/presence/currentuserhandler.h"

#include <QReadLocker>
#include <QWriteLocker>

bool operator==(const CurrentUser &a, const CurrentUser &b)
{
    return a.id == b.id && a.name == b.name && a.extension == b.extension && a.kivID == b.kivID
        && a.presence == b.presence && a.presenceNote == b.presenceNote && a.departmentID == b.departmentID
        && a.login == b.login && a.loginName == b.loginName && a.password == b.password;
}

CurrentUserHandler *CurrentUserHandler::self()
{
    static CurrentUserHandler *handler = new CurrentUserHandler; // thread-safe static; kept to exit
    return handler;
}

CurrentUserHandler::CurrentUserHandler(QObject *parent)
    : QObject(parent)
{
}

CurrentUser CurrentUserHandler::user() const
{
    QReadLocker locker(&m_lock);
    return m_user;
}

template<typename C, typename T, typename Signal>
void CurrentUserHandler::setField(T C::*field, const T &value, Signal signal)
{
    CurrentUser copy;
    {
        QWriteLocker locker(&m_lock);
        if (m_user.*field == value)
            return;
        m_user.*field = value;
        copy = m_user;
    }
    publish(copy);
    emit(this->*signal)(value);
}

// The session reads the id, names and extension through its own store (the
// PBX worker thread among others): keep it equal to the handler's user.
void CurrentUserHandler::publish(const CurrentUser &user)
{
    CurrentUserInfo::set(user.id, user.name, user.loginName, user.extension);
}

void CurrentUserHandler::setID(const QString &id)
{
    setField(&CurrentUser::id, id, &CurrentUserHandler::idChanged);
}
void CurrentUserHandler::setLogin(const QString &login)
{
    setField(&CurrentUser::login, login, &CurrentUserHandler::loginChanged);
}
void CurrentUserHandler::setLoginName(const QString &loginName)
{
    setField(&CurrentUser::loginName, loginName, &CurrentUserHandler::loginNameChanged);
}
void CurrentUserHandler::setPassword(const QString &password)
{
    setField(&CurrentUser::password, password, &CurrentUserHandler::passwordChanged);
}
void CurrentUserHandler::setName(const QString &name)
{
    setField(&CurrentUser::name, name, &CurrentUserHandler::nameChanged);
}
void CurrentUserHandler::setExtension(const QString &extension)
{
    setField(&CurrentUser::extension, extension, &CurrentUserHandler::extensionChanged);
}
void CurrentUserHandler::setKivID(const KivID &kivID)
{
    setField(&CurrentUser::kivID, kivID, &CurrentUserHandler::kivIDChanged);
}
void CurrentUserHandler::setPresence(Presence presence)
{
    {
        QWriteLocker locker(&m_lock);
        if (m_user.presence == presence)
            return;
        m_user.presence = presence;
    }
    emit presenceChanged(presence);
}
void CurrentUserHandler::setPresenceNote(const QString &presenceNote)
{
    setField(&CurrentUser::presenceNote, presenceNote, &CurrentUserHandler::presenceNoteChanged);
}
void CurrentUserHandler::setDepartmentID(const QString &departmentID)
{
    setField(&CurrentUser::departmentID, departmentID, &CurrentUserHandler::departmentIDChanged);
}

void CurrentUserHandler::setUser(const CurrentUser &user)
{
    CurrentUser old;
    {
        QWriteLocker locker(&m_lock);
        if (m_user == user)
            return;
        old = m_user;
        m_user = user;
    }
    publish(user);
    // Signals after the lock: slots may read any field.
    if (old.id != user.id)
        emit idChanged(user.id);
    if (old.login != user.login)
        emit loginChanged(user.login);
    if (old.loginName != user.loginName)
        emit loginNameChanged(user.loginName);
    if (old.password != user.password)
        emit passwordChanged(user.password);
    if (old.name != user.name)
        emit nameChanged(user.name);
    if (old.extension != user.extension)
        emit extensionChanged(user.extension);
    if (old.kivID != user.kivID)
        emit kivIDChanged(user.kivID);
    if (old.presence != user.presence)
        emit presenceChanged(user.presence);
    if (old.presenceNote != user.presenceNote)
        emit presenceNoteChanged(user.presenceNote);
    if (old.departmentID != user.departmentID)
        emit departmentIDChanged(user.departmentID);
}

void CurrentUserHandler::invalidate()
{
    setUser(CurrentUser());
}

namespace CurrentUserInfo {
QString login() { return CurrentUserHandler::self()->user().login; }
QString password() { return CurrentUserHandler::self()->user().password; }
KivID kivID() { return CurrentUserHandler::self()->user().kivID; }
Presence presence() { return CurrentUserHandler::self()->user().presence; }
QString presenceNote() { return CurrentUserHandler::self()->user().presenceNote; }
QString departmentID() { return CurrentUserHandler::self()->user().departmentID; }
} // namespace CurrentUserInfo

void registerCurrentUserTypes()
{
    if (QMetaType::type("CurrentCoreUser") == QMetaType::UnknownType)
        qRegisterMetaType<CurrentCoreUser>("CurrentCoreUser");
}
