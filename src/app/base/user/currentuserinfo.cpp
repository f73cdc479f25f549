#include "app/base/user/currentuserinfo.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct CurrentUser
{
    QMutex mutex;
    QString id;
    QString name;
    QString loginName;
    QString extension;
};

CurrentUser &current()
{
    static CurrentUser user;
    return user;
}

QString read(QString CurrentUser::*field)
{
    CurrentUser &user = current();
    QMutexLocker locker(&user.mutex);
    return user.*field;
}

} // namespace

namespace CurrentUserInfo {

QString id()
{
    return read(&CurrentUser::id);
}

QString name()
{
    return read(&CurrentUser::name);
}

QString loginName()
{
    return read(&CurrentUser::loginName);
}

QString extension()
{
    return read(&CurrentUser::extension);
}

void set(const QString &id, const QString &name, const QString &loginName, const QString &extension)
{
    CurrentUser &user = current();
    QMutexLocker locker(&user.mutex);
    user.id = id;
    user.name = name;
    user.loginName = loginName;
    user.extension = extension;
}

void setId(const QString &id)
{
    CurrentUser &user = current();
    QMutexLocker locker(&user.mutex);
    user.id = id;
}

void clear()
{
    set(QString(), QString(), QString(), QString());
}

} // namespace CurrentUserInfo
