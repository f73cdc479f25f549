#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

// Reads, saves, copies and moves one file, creating missing parent folders on
// the way and logging failures. Used by one thread at a time.
class FileWrapper
{
public:
    // Creates and owns a QFile for the path.
    explicit FileWrapper(const QString &path);
    // Works on the caller's file, which it never destroys.
    explicit FileWrapper(QFile *file);
    ~FileWrapper();

    FileWrapper(const FileWrapper &) = delete;
    FileWrapper &operator=(const FileWrapper &) = delete;

    bool open(QIODevice::OpenMode mode) const;
    bool read(QByteArray &data) const;
    // Replaces the whole content; false (logged) when the file could not be
    // opened or written completely, in which case the old content stays.
    bool save(const QByteArray &data) const;
    bool contains(const QByteArray &data) const;
    bool createDirectory() const;
    static bool createDirectory(const QString &filePath);
    // Copying or moving a file onto itself (also through a symbolic link)
    // leaves it as it is and succeeds.
    bool copy(const QString &newPath) const;
    bool move(const QString &newPath) const;

    QFile *file = nullptr;
    bool owned = false;

private:
    bool isSameFile(const QString &path) const;
};
