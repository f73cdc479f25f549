#pragma once

#include "core/fileformat.h"

#include <QByteArray>
#include <QString>

class QUrl;

// Name rules that never overwrite an existing file: a counter is inserted
// before the extension ("report.pdf", "report 2.pdf", "report 3.pdf").
// Synchronous, stateless, any thread.
namespace FileNameTools {

QString getExistingName(const QString &path);
QString getAllowedName(const QString &name);

// A file name that comes from outside (a peer, a download) reduced to its
// last path component so it can never leave the folder it is saved in;
// empty for "", "." and "..".
QString getSafeName(const QString &name);

// A name from outside (a login name, a host) made into one level of a
// folder or file name: "/" and "\\" become "%2F" and "%5C", and the whole
// names "." and ".." become "%2E" and "%2E%2E", so it can never leave its
// folder; every other name is kept as it is.
QString getEscapedName(const QString &name);

// Free names for saving fileName into directory. The file name is reduced
// with getSafeName first; a refused name gives an empty result.
QString getSavableName(const QString &directory, const QString &fileName);
QString getSavableName(const QString &directory, const QString &fileName, qint64 size);

QString incrementNameIfExists(const QString &path);
QString incrementNameIfSizeIsDifferent(const QString &path, qint64 size);
QString incrementNameIfNotContained(const QString &path, const QByteArray &content);

} // namespace FileNameTools

bool isLocalFile(const QUrl &url);
bool isLocalFile(const QString &path);
QString fileName(const QString &baseName, const QString &extension);
QString fileName(const QString &baseName, FileFormat format);
