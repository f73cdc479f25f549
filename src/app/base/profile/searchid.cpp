#include "app/base/profile/searchid.h"

#include <QStringList>

QString StringConverter<SearchId>::toString(const SearchId &value)
{
    return QStringLiteral("%1&%2&%3&%4")
        .arg(value.id, QString::number(value.position), QString::number(value.length), QString::number(value.column));
}

SearchId StringConverter<SearchId>::fromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('&'), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return SearchId();
    SearchId value;
    value.id = parts.at(0);
    value.position = parts.at(1).toInt();
    value.length = parts.at(2).toInt();
    value.column = parts.at(3).toInt();
    return value;
}

void registerSearchTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<SearchId>("SearchId");
        qRegisterMetaType<SearchIds>("SearchIds");
        return true;
    }();
    Q_UNUSED(registered)
}
