#pragma once

#include <QFile>
#include <QString>

#include <memory>

// Removes the file from disk, then destroys the QFile.
struct TemporaryFileDeleter
{
    void operator()(QFile *file) const;
};

using TemporaryFilePointer = std::unique_ptr<QFile, TemporaryFileDeleter>;
using SharedTemporaryFile = std::shared_ptr<QFile>; // made with TemporaryFileDeleter

// Owns at most one temporary file; destroying or replacing it removes the
// file from disk.
class TemporaryFile
{
public:
    // A new, unopened QFile for the path; null for an empty path.
    static TemporaryFilePointer createFile(const QString &path);
    // Makes a new file from the template unless the held one still exists.
    bool ensureFile(const QString &nameTemplate);

    TemporaryFilePointer file;
};
