#include "core/mimetools.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QMimeDatabase>

namespace MimeTools {
namespace Qt {

QMimeType mimeTypeForFile(const QString &path)
{
    if (path.isEmpty())
        return QMimeType();
    return QMimeDatabase().mimeTypeForFile(path);
}

QMimeType mimeTypeForFile(const QFileInfo &fileInfo)
{
    return QMimeDatabase().mimeTypeForFile(fileInfo);
}

QMimeType mimeTypeForExistingFile(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QMimeType();
    return QMimeDatabase().mimeTypeForFile(path);
}

QMimeType mimeTypeForDevice(QIODevice *device)
{
    if (!device)
        return QMimeType();
    return QMimeDatabase().mimeTypeForData(device);
}

QMimeType mimeTypeForBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QMimeType();
    return QMimeDatabase().mimeTypeForData(bytes);
}

QMimeType mimeTypeForFileName(const QString &name)
{
    if (name.isEmpty())
        return QMimeType();
    // The database answers the default type when no extension matches; a
    // match by name alone has then found nothing.
    const QMimeType mimeType = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return mimeType.isDefault() ? QMimeType() : mimeType;
}

QMimeType mimeTypeForFileNameAndDevice(const QString &name, QIODevice *device)
{
    if (name.isEmpty() && !device)
        return QMimeType();
    if (name.isEmpty())
        return mimeTypeForDevice(device);
    if (!device)
        return mimeTypeForFileName(name);
    return QMimeDatabase().mimeTypeForFileNameAndData(name, device);
}

QMimeType mimeTypeForFileNameAndBytes(const QString &name, const QByteArray &bytes)
{
    if (name.isEmpty() && bytes.isEmpty())
        return QMimeType();
    if (name.isEmpty())
        return mimeTypeForBytes(bytes);
    if (bytes.isEmpty())
        return mimeTypeForFileName(name);
    return QMimeDatabase().mimeTypeForFileNameAndData(name, bytes);
}

QMimeType mimeTypeForFileExtension(const QString &extension)
{
    if (extension.isEmpty())
        return QMimeType();
    // Qt's glob matching ignores a bare ".pdf" (it reads as a hidden file
    // without suffix), so the extension is given a base name.
    return mimeTypeForFileName(QStringLiteral("file.%1").arg(extension));
}

QMimeType mimeTypeForFileExtensionAndDevice(const QString &extension, QIODevice *device)
{
    const QMimeType byExtension = mimeTypeForFileExtension(extension);
    if (byExtension.isValid())
        return byExtension;
    return mimeTypeForDevice(device);
}

QMimeType mimeTypeForFileExtensionAndBytes(const QString &extension, const QByteArray &bytes)
{
    const QMimeType byExtension = mimeTypeForFileExtension(extension);
    if (byExtension.isValid())
        return byExtension;
    return mimeTypeForBytes(bytes);
}

QString filterString(const QMimeType &mimeType, const QString &suffix)
{
    if (mimeType.isValid() && !mimeType.isDefault())
        return mimeType.filterString();
    if (!suffix.isEmpty())
        return QCoreApplication::translate("QObject", "unknown (*.%1)").arg(suffix);
    return QString();
}

QString filterString(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString fileName = QFileInfo(path).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1);
    return filterString(QMimeDatabase().mimeTypeForFile(path), suffix);
}

} // namespace Qt

MimeType mimeTypeForFile(const QString &path)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForFile(path));
}

MimeType mimeTypeForFile(const QFileInfo &fileInfo)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForFile(fileInfo));
}

MimeType mimeTypeForExistingFile(const QString &path)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForExistingFile(path));
}

MimeType mimeTypeForDevice(QIODevice *device)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForDevice(device));
}

MimeType mimeTypeForBytes(const QByteArray &bytes)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForBytes(bytes));
}

MimeType mimeTypeForFileName(const QString &name)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForFileName(name));
}

MimeType mimeTypeForFileNameAndDevice(const QString &name, QIODevice *device)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForFileNameAndDevice(name, device));
}

MimeType mimeTypeForFileNameAndBytes(const QString &name, const QByteArray &bytes)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForFileNameAndBytes(name, bytes));
}

MimeType mimeTypeForFileExtension(const QString &extension)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForFileExtension(extension));
}

MimeType mimeTypeForFileExtensionAndDevice(const QString &extension, QIODevice *device)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForFileExtensionAndDevice(extension, device));
}

MimeType mimeTypeForFileExtensionAndBytes(const QString &extension, const QByteArray &bytes)
{
    return MimeType::fromQMimeType(Qt::mimeTypeForFileExtensionAndBytes(extension, bytes));
}

} // namespace MimeTools
