#include "core/dirwrapper.h"

#include <QFile>
#include <QFileInfo>

bool DirWrapper::makePath() const
{
    if (dir.exists())
        return true;
    return QDir().mkpath(dir.absolutePath());
}

bool DirWrapper::removeFiles(const QStringList &nameFilters) const
{
    // Regular files only: QDir::System would add pipes, sockets and devices.
    const QStringList files = dir.entryList(nameFilters, QDir::Files | QDir::Hidden, QDir::NoSort);
    if (files.isEmpty())
        return false;
    bool allRemoved = true;
    for (const QString &file : files) {
        if (!QFile::remove(dir.filePath(file)))
            allRemoved = false;
    }
    return allRemoved;
}

bool DirWrapper::rename(const QString &newName)
{
    if (newName.isEmpty() || !dir.exists())
        return false;
    QDir moved(dir.absolutePath());
    const QString oldName = moved.dirName();
    if (!moved.cdUp())
        return false;
    if (!moved.rename(oldName, newName))
        return false;
    if (!moved.cd(newName))
        return false;
    dir = moved;
    return true;
}

QDir DirWrapper::incrementPathIfExists(const QString &suffixFormat) const
{
    const QString path = dir.path();
    if (!QFileInfo::exists(path))
        return dir;
    for (qint64 n = 2;; ++n) {
        const QString candidate = path + suffixFormat.arg(n);
        if (!QFileInfo::exists(candidate))
            return QDir(candidate);
    }
}
