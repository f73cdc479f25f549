#include "app/base/log/logtools.h"

#include "app/base/log/loghandler.h"
#include "core/filenametools.h"
#include "core/filewrapper.h"
#include "storage/localdatapaths.h"

#include <QFile>
#include <QFileInfo>
#include <QtGui/private/qzipwriter_p.h>

namespace {

const QString BaseName = QStringLiteral("vesto");

} // namespace

namespace LogTools {

QString getFileName(const std::optional<LogProfileKey> &key)
{
    if (key && key->isValid())
        return QStringLiteral("%1.xolog").arg(BaseName + QLatin1Char('_') + FileNameTools::getEscapedName(key->loginName)
                                              + QLatin1Char('_') + FileNameTools::getEscapedName(key->host));
    return QStringLiteral("%1.xolog").arg(BaseName);
}

QString getFilePath(const std::optional<LogProfileKey> &key)
{
    return LocalDataPaths::path(LocalDataLocation::Logs, getFileName(key));
}

QString getFilePathWithEnsuredDirectory(const std::optional<LogProfileKey> &key)
{
    const QString path = getFilePath(key);
    FileWrapper::createDirectory(path);
    return path;
}

QString archiveFileName()
{
    return QStringLiteral("%1.zip").arg(BaseName + QStringLiteral("_logs"));
}

QString archiveLogs(const LogProfileKey &key)
{
    if (!key.isValid()) {
        qWarning("LogTools::archiveLogs: invalid profile key");
        return QString();
    }
    QStringList files;
    for (const QString &path : applicationLogFileNames() + userLogFileNames(key)) {
        if (QFile::exists(path))
            files << path;
    }
    if (files.isEmpty()) {
        qWarning("LogTools::archiveLogs: can't archive anything");
        return QString();
    }
    const QString archivePath = LocalDataPaths::path(LocalDataLocation::Logs, archiveFileName());
    QZipWriter writer(archivePath, QIODevice::WriteOnly | QIODevice::Truncate);
    const QString folder = BaseName + QStringLiteral("_logs/");
    for (const QString &path : qAsConst(files)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            writer.addFile(folder + QFileInfo(path).fileName(), &file);
    }
    writer.close();
    return archivePath;
}

} // namespace LogTools
