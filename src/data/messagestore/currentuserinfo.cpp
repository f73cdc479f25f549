#include "data/messagestore/currentuserinfo.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex &idMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &storedId()
{
    static QString id;
    return id;
}

} // namespace

namespace CurrentUserInfo {

QString id()
{
    QMutexLocker locker(&idMutex());
    return storedId();
}

void setId(const QString &id)
{
    QMutexLocker locker(&idMutex());
    storedId() = id;
}

} // namespace CurrentUserInfo
