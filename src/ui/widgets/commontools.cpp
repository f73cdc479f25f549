#include "commontools.h"

#include <QStringList>

namespace CommonTools {

QPair<QString, QString> splitFullName(const QString &fullName)
{
    QStringList parts = fullName.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    const QString first = parts.takeFirst();
    return {first, parts.join(QLatin1Char(' '))};
}

QString makeShortName(const QString &fullName)
{
    const auto names = splitFullName(fullName);
    if (names.second.size() > 2)
        return QStringLiteral("%1 %2.").arg(names.first, names.second.left(1));
    return fullName;
}

} // namespace CommonTools
