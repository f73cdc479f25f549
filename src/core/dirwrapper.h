#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// Operations on one directory. Synchronous, any thread.
class DirWrapper
{
public:
    explicit DirWrapper(const QDir &dir)
        : dir(dir)
    {
    }

    // True when the directory exists or could be made with its parents.
    bool makePath() const;
    // Removes the regular files matching the filters; true only when some
    // matched and every removal worked.
    bool removeFiles(const QStringList &nameFilters) const;
    // Renames the directory in its parent; on success the wrapper points to
    // it under the new name, on failure it is unchanged.
    bool rename(const QString &newName);
    // This directory when nothing exists at its path, else the first free
    // path followed by suffixFormat filled with 2, 3, ...
    QDir incrementPathIfExists(const QString &suffixFormat) const;

    QDir dir;
};
