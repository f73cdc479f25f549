#include "storage/localdatapaths.h"

#include "core/filenametools.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {

struct PathState
{
    QMutex mutex;
    QString profileName;
    QHash<int, QString> cache;
};

PathState &state()
{
    static PathState paths;
    return paths;
}

QString appDataPath()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString name = QCoreApplication::applicationName();
    if (!name.isEmpty() && path.endsWith(name))
        path = path.left(path.size() - name.size()) + name.toUpper();
    return path;
}

QString below(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + name;
}

QString computePath(LocalDataLocation location, const QString &profileName)
{
    switch (location) {
    case LocalDataLocation::AppData:
        return appDataPath();
    case LocalDataLocation::Logs:
        return below(appDataPath(), QStringLiteral("Logs"));
    case LocalDataLocation::Profile:
        return profileName.isEmpty() ? appDataPath() : below(appDataPath(), profileName);
    case LocalDataLocation::ProfileDatabase:
        return below(computePath(LocalDataLocation::Profile, profileName), QStringLiteral("Database"));
    case LocalDataLocation::ProfileStorage:
        return below(computePath(LocalDataLocation::Profile, profileName), QStringLiteral("Storage"));
    }
    return QString();
}

} // namespace

QString LocalDataPaths::path(LocalDataLocation location)
{
    PathState &paths = state();
    QMutexLocker locker(&paths.mutex);
    const auto it = paths.cache.constFind(int(location));
    if (it != paths.cache.constEnd())
        return it.value();
    const QString path = computePath(location, paths.profileName);
    if (!path.isEmpty())
        paths.cache.insert(int(location), path);
    return path;
}

QString LocalDataPaths::path(LocalDataLocation location, const QString &name)
{
    const QString folder = path(location);
    if (name.isEmpty())
        return folder;
    return folder + QLatin1Char('/') + name;
}

QString LocalDataPaths::profileName()
{
    PathState &paths = state();
    QMutexLocker locker(&paths.mutex);
    return paths.profileName;
}

void LocalDataPaths::setProfileName(const QString &name)
{
    PathState &paths = state();
    QMutexLocker locker(&paths.mutex);
    // The profile name comes from the login name and the host: it must stay
    // one folder inside the application data folder.
    paths.profileName = FileNameTools::getEscapedName(name);
    for (int location = int(LocalDataLocation::Profile); location <= int(LocalDataLocation::ProfileStorage); ++location)
        paths.cache.remove(location);
}
