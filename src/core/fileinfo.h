#pragma once

#include "core/fileformat.h"

#include <QString>

// Size units of the size texts (not translated).
enum class InfoUnit {
    Bytes = 0,
    Kilobytes,
    Megabytes,
    Gigabytes,
    Terabytes,
    Petabytes,
    Exabytes,
    Zettabytes,
    Yottabytes
};

QString infoUnitToString(InfoUnit unit);

// The texts a file row shows (description, size, icon). The file system is
// read afresh on every call; any thread.
class FileInfo
{
public:
    explicit FileInfo(const QString &path);
    virtual ~FileInfo();

    qint64 size() const;
    FileFormat format() const;
    QString sizeToString() const;
    // "999 bytes", "1 KB", "977 KB", "1 MB": binary steps while at least 1000.
    static QString sizeToString(quint64 bytes);
    QString formatToString() const;
    QString filterString() const;
    QString description() const;
    QString description(quint64 bytes) const;
    QString iconPath(bool alternative) const;

    QString path;
};
