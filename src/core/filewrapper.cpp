#include "core/filewrapper.h"

#include "core/dirwrapper.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

FileWrapper::FileWrapper(const QString &path)
    : file(new QFile(path))
    , owned(true)
{
}

FileWrapper::FileWrapper(QFile *file)
    : file(file)
    , owned(false)
{
}

FileWrapper::~FileWrapper()
{
    if (owned)
        delete file;
}

bool FileWrapper::open(QIODevice::OpenMode mode) const
{
    if (!file)
        return false;
    if (file->open(mode))
        return true;
    // Append implies writing.
    if (!(mode & (QIODevice::WriteOnly | QIODevice::Append)))
        return false;
    if (!createDirectory())
        return false;
    return file->open(mode);
}

bool FileWrapper::read(QByteArray &data) const
{
    if (!open(QIODevice::ReadOnly)) {
        qWarning("%s: can't open file (%s)", "read", qPrintable(file ? file->fileName() : QString()));
        return false;
    }
    data = file->readAll();
    file->close();
    return true;
}

bool FileWrapper::save(const QByteArray &data) const
{
    // Written whole or not at all: the content goes to a temporary file that
    // replaces the old one only once everything is written. A new file is
    // readable by its owner only (many saved files are downloads).
    const QString name = file ? file->fileName() : QString();
    if (name.isEmpty()) {
        qWarning("%s: can't open file (%s)", "save", qPrintable(name));
        return false;
    }
    if (file->isOpen())
        file->close();
    const bool existed = QFileInfo::exists(name);
    QSaveFile saveFile(name);
    if (!saveFile.open(QIODevice::WriteOnly)) {
        if (!createDirectory() || !saveFile.open(QIODevice::WriteOnly)) {
            qWarning("%s: can't open file (%s)", "save", qPrintable(name));
            return false;
        }
    }
    if (!existed)
        saveFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QSaveFile::commit() in Qt 5.15 misses a failure of the last buffered
    // write (a full disk) and renames a cut-off file into place, so flush and
    // check first.
    if (saveFile.write(data) != data.size() || !saveFile.flush()
        || saveFile.error() != QFileDevice::NoError || !saveFile.commit()) {
        saveFile.cancelWriting();
        qWarning("%s: can't write file (%s)", "save", qPrintable(name));
        return false;
    }
    return true;
}

bool FileWrapper::contains(const QByteArray &data) const
{
    if (!file || !file->exists() || file->size() != data.size())
        return false;
    if (data.isEmpty())
        return true;
    QFile reader(file->fileName());
    if (!reader.open(QIODevice::ReadOnly))
        return false;
    return reader.readAll() == data;
}

bool FileWrapper::createDirectory() const
{
    return file && createDirectory(file->fileName());
}

bool FileWrapper::createDirectory(const QString &filePath)
{
    if (QFileInfo::exists(filePath))
        return true;
    return DirWrapper(QFileInfo(filePath).absoluteDir()).makePath();
}

bool FileWrapper::copy(const QString &newPath) const
{
    if (!file || newPath.isEmpty())
        return false;
    if (!file->exists()) {
        qWarning("%s: file (%s) does not exist", "copy", qPrintable(file->fileName()));
        return false;
    }
    // Removing the target first would delete the source itself.
    if (isSameFile(newPath))
        return true;
    if (!QFile::remove(newPath) && !createDirectory(newPath))
        return false;
    return file->copy(newPath);
}

bool FileWrapper::move(const QString &newPath) const
{
    if (!copy(newPath))
        return false;
    // A file moved onto itself is already where it should be.
    if (isSameFile(newPath))
        return true;
    return file->remove();
}

bool FileWrapper::isSameFile(const QString &path) const
{
    // Also true when one of the two names is a symbolic link to the other.
    const QString target = QFileInfo(path).canonicalFilePath();
    return !target.isEmpty() && target == QFileInfo(file->fileName()).canonicalFilePath();
}
