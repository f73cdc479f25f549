#pragma once

#include "core/mimetype.h"

#include <QByteArray>
#include <QMimeType>
#include <QString>

class QFileInfo;
class QIODevice;

// Look-ups in the platform MIME database with guards for empty input. All
// functions are stateless and may be called from any thread.
namespace MimeTools {

namespace Qt {
// An invalid QMimeType is the empty result.
QMimeType mimeTypeForFile(const QString &path);
QMimeType mimeTypeForFile(const QFileInfo &fileInfo);
QMimeType mimeTypeForExistingFile(const QString &path);
QMimeType mimeTypeForDevice(QIODevice *device);
QMimeType mimeTypeForBytes(const QByteArray &bytes);
QMimeType mimeTypeForFileName(const QString &name);
QMimeType mimeTypeForFileNameAndDevice(const QString &name, QIODevice *device);
QMimeType mimeTypeForFileNameAndBytes(const QString &name, const QByteArray &bytes);
QMimeType mimeTypeForFileExtension(const QString &extension);
QMimeType mimeTypeForFileExtensionAndDevice(const QString &extension, QIODevice *device);
QMimeType mimeTypeForFileExtensionAndBytes(const QString &extension, const QByteArray &bytes);

// The file-dialog filter of a type, or "unknown (*.suffix)".
QString filterString(const QMimeType &mimeType, const QString &suffix);
QString filterString(const QString &path);
} // namespace Qt

// The same look-ups; "none" is an empty MimeType.
MimeType mimeTypeForFile(const QString &path);
MimeType mimeTypeForFile(const QFileInfo &fileInfo);
MimeType mimeTypeForExistingFile(const QString &path);
MimeType mimeTypeForDevice(QIODevice *device);
MimeType mimeTypeForBytes(const QByteArray &bytes);
MimeType mimeTypeForFileName(const QString &name);
MimeType mimeTypeForFileNameAndDevice(const QString &name, QIODevice *device);
MimeType mimeTypeForFileNameAndBytes(const QString &name, const QByteArray &bytes);
MimeType mimeTypeForFileExtension(const QString &extension);
MimeType mimeTypeForFileExtensionAndDevice(const QString &extension, QIODevice *device);
MimeType mimeTypeForFileExtensionAndBytes(const QString &extension, const QByteArray &bytes);

} // namespace MimeTools
