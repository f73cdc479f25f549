#include "core/fileinfo.h"

#include "core/mimetools.h"

#include <QFileInfo>

#include <cmath>

QString infoUnitToString(InfoUnit unit)
{
    static const char *const texts[] = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB", "ZB", "YB"};
    const int index = int(unit);
    if (index < 0 || index > 8)
        return QString();
    return QLatin1String(texts[index]);
}

FileInfo::FileInfo(const QString &path)
    : path(path)
{
}

FileInfo::~FileInfo() = default;

qint64 FileInfo::size() const
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

FileFormat FileInfo::format() const
{
    return formatFromFileName(path);
}

QString FileInfo::sizeToString() const
{
    return sizeToString(quint64(size()));
}

QString FileInfo::sizeToString(quint64 bytes)
{
    quint64 value = bytes;
    int unit = 0;
    while (value >= 1000 && unit < 8) {
        value = quint64(std::llround(double(value) / 1024.0));
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(value).arg(infoUnitToString(InfoUnit(unit)));
}

QString FileInfo::formatToString() const
{
    return formatDescription(format());
}

QString FileInfo::filterString() const
{
    return MimeTools::Qt::filterString(path);
}

QString FileInfo::description() const
{
    return description(quint64(size()));
}

QString FileInfo::description(quint64 bytes) const
{
    if (path.isEmpty())
        return QString();
    const QString sizePart = QStringLiteral("Size: %1").arg(sizeToString(bytes));
    const QString formatPart = formatToString();
    if (formatPart.isEmpty())
        return sizePart;
    return formatPart + QLatin1String(", ") + sizePart;
}

QString FileInfo::iconPath(bool alternative) const
{
    return formatToIconAltPath(format(), alternative);
}
