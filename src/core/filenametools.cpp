#include "core/filenametools.h"

#include "core/basicpath.h"
#include "core/filewrapper.h"

#include <QFileInfo>
#include <QUrl>

#include <functional>

namespace FileNameTools {

namespace {

using Acceptable = std::function<bool(const QString &path)>;

QString incrementName(const QString &path, const Acceptable &acceptable)
{
    if (!QFileInfo::exists(path) || acceptable(path))
        return path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const bool hasSuffix = dot > slash && dot < path.size() - 1;
    const int insertAt = hasSuffix ? dot : path.size();
    for (qint64 n = 2;; ++n) {
        QString candidate = path;
        candidate.insert(insertAt, QStringLiteral(" %1").arg(n));
        if (!QFileInfo::exists(candidate) || acceptable(candidate))
            return candidate;
    }
}

} // namespace

QString getExistingName(const QString &path)
{
    return QFileInfo::exists(path) ? path : QString();
}

QString getAllowedName(const QString &name)
{
    return name;
}

QString getEscapedName(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    escaped.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    if (escaped == QLatin1String(".") || escaped == QLatin1String(".."))
        escaped.replace(QLatin1Char('.'), QLatin1String("%2E"));
    return escaped;
}

QString getSafeName(const QString &name)
{
    const int cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString last = name.mid(cut + 1);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
        return QString();
    return last;
}

QString getSavableName(const QString &directory, const QString &fileName)
{
    const QString safe = getSafeName(fileName);
    if (safe.isEmpty())
        return QString();
    return incrementNameIfExists(DefaultPath{directory, safe});
}

QString getSavableName(const QString &directory, const QString &fileName, qint64 size)
{
    const QString safe = getSafeName(fileName);
    if (safe.isEmpty())
        return QString();
    return incrementNameIfSizeIsDifferent(DefaultPath{directory, safe}, size);
}

QString incrementNameIfExists(const QString &path)
{
    return incrementName(path, [](const QString &) { return false; });
}

QString incrementNameIfSizeIsDifferent(const QString &path, qint64 size)
{
    return incrementName(path, [size](const QString &candidate) {
        const QFileInfo info(candidate);
        return info.isFile() && info.size() == size;
    });
}

QString incrementNameIfNotContained(const QString &path, const QByteArray &content)
{
    return incrementName(path, [&content](const QString &candidate) {
        return QFileInfo(candidate).isFile() && FileWrapper(candidate).contains(content);
    });
}

} // namespace FileNameTools

bool isLocalFile(const QUrl &url)
{
    return url.isLocalFile() && isLocalFile(url.toLocalFile());
}

bool isLocalFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString fileName(const QString &baseName, const QString &extension)
{
    return baseName + QLatin1Char('.') + extension;
}

QString fileName(const QString &baseName, FileFormat format)
{
    return fileName(baseName, formatExtension(format));
}
