#include "app/base/profile/shareddircleaner.h"

#include "app/base/settings/settings.h"
#include "core/dircleaner.h"
#include "storage/localdatapaths.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace {

const QString PathsKey = QStringLiteral("DataManagement/Cleanup/Dirs/paths");

// The application data folder as a canonical path, ending in "/".
QString appDataRoot()
{
    const QString root = QFileInfo(LocalDataPaths::path(LocalDataLocation::AppData)).canonicalFilePath();
    return root.isEmpty() ? QString() : root + QLatin1Char('/');
}

bool isBelowAppData(const QString &path)
{
    const QString root = appDataRoot();
    const QFileInfo info(path);
    return !root.isEmpty() && !info.isSymLink() && info.isDir() && info.canonicalFilePath().startsWith(root);
}

} // namespace

QStringList SharedDirCleanupConfiguration::paths()
{
    return Settings(Settings::ProfileScope).value(PathsKey, QStringList()).toStringList();
}

void SharedDirCleanupConfiguration::setPaths(const QStringList &paths)
{
    Settings(Settings::ProfileScope).setValue(PathsKey, paths);
}

void SharedDirCleanupConfiguration::appendPath(const QString &path)
{
    QStringList list = paths();
    if (list.contains(path))
        return;
    list.append(path);
    setPaths(list);
}

void SharedDirCleanupConfiguration::removePath(const QString &path)
{
    QStringList list = paths();
    if (list.removeOne(path))
        setPaths(list);
}

void SharedDirCleanupConfiguration::removePaths(const QStringList &removed)
{
    if (removed.isEmpty())
        return;
    QStringList list = paths();
    bool changed = false;
    for (const QString &path : removed)
        changed |= list.removeOne(path);
    if (changed)
        setPaths(list);
}

bool SharedDirCleanerRecovery::isCleanable(const QString &path)
{
    // "_" and a UUID: 32 hexadecimal digits, with or without the hyphens of
    // the usual text form.
    static const QRegularExpression name(QStringLiteral(
        "^_(?:[0-9a-f]{32}|[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12})$"));
    return name.match(QFileInfo(path).fileName()).hasMatch() && isBelowAppData(path);
}

void SharedDirCleanerRecovery::recover() const
{
    DirCleaner *cleaner = dirCleaner();
    if (!cleaner)
        return;
    QStringList dropped;
    for (const QString &path : SharedDirCleanupConfiguration::paths()) {
        if (!QFileInfo::exists(path)) {
            // The cleaner logs the missing folder.
            if (!cleaner->clean(QDir(path), AsyncOperationLaunch::Asynchronous, std::chrono::milliseconds(0)))
                dropped << path;
            continue;
        }
        if (!isCleanable(path)) {
            qWarning("SharedDirCleanerRecovery::recover: not a folder of the cleaner, left alone: path(%s)",
                     qUtf8Printable(path));
            dropped << path;
            continue;
        }
        if (!cleaner->clean(QDir(path), AsyncOperationLaunch::Asynchronous, std::chrono::milliseconds(0)))
            dropped << path;
    }
    SharedDirCleanupConfiguration::removePaths(dropped);
}

void SharedDirCleanerRecovery::aboutToBeCleaned(const QString &path)
{
    SharedDirCleanupConfiguration::appendPath(path);
}

void SharedDirCleanerRecovery::cleaned(const QString &path)
{
    SharedDirCleanupConfiguration::removePath(path);
}

class SharedDirCleanerHolder
{
public:
    SharedDirCleaner cleaner;
};

Q_GLOBAL_STATIC(SharedDirCleanerHolder, sharedDirCleanerHolder)

SharedDirCleaner *SharedDirCleaner::self()
{
    return &sharedDirCleanerHolder()->cleaner;
}

SharedDirCleaner::SharedDirCleaner(QObject *parent)
    : QObject(parent)
    , m_cleaner(new DirCleaner(new SharedDirCleanerRecovery, this))
{
}

SharedDirCleaner::~SharedDirCleaner()
{
    synchronize();
}

bool SharedDirCleaner::clean(const QDir &dir)
{
    if (!dir.exists()) {
        qWarning("SharedDirCleaner::clean: directory(%s) does not exist", qUtf8Printable(dir.absolutePath()));
        return false;
    }
    if (!isBelowAppData(dir.absolutePath())) {
        qWarning("SharedDirCleaner::clean: not a folder inside the application data folder: path(%s)",
                 qUtf8Printable(dir.absolutePath()));
        return false;
    }
    const QString name = QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128);
    return m_cleaner->renameAndClean(dir, name, AsyncOperationLaunch::Asynchronous, std::chrono::milliseconds(0)).first;
}

void SharedDirCleaner::recover()
{
    if (DirCleanerRecovery *recovery = m_cleaner->recovery())
        recovery->recover();
}

void SharedDirCleaner::synchronize()
{
    m_cleaner->synchronize();
}
