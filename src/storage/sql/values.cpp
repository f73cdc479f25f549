#include "storage/sql/values.h"

#include "storage/sql/condition.h"
#include "storage/sql/nonevaluestring.h"
#include "storage/sql/order.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace SQLite {

namespace {

QString quoted(const QString &text)
{
    if (text.contains(QChar(0))) {
        // SQLite ends a statement at a NUL character, so such a text
        // travels as its UTF-8 bytes instead.
        return QStringLiteral("CAST(X'%1' AS TEXT)")
            .arg(QString::fromLatin1(text.toUtf8().toHex()));
    }
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString formatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NULL");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("1e999") : QStringLiteral("-1e999");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString argumentsOf(const QString &value, std::initializer_list<QString> modifiers)
{
    QStringList arguments{value};
    for (const QString &modifier : modifiers) {
        if (!modifier.isEmpty())
            arguments.append(modifier);
    }
    return wrapAnywhere(arguments);
}

} // namespace

QString formatValue(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");

    const int type = value.userType();
    if (type == qMetaTypeId<NoneValueString>())
        return value.value<NoneValueString>().text();
    if (type == qMetaTypeId<Condition>())
        return value.value<Condition>().toString();

    switch (type) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return formatDouble(value.toDouble());
    case QMetaType::QChar:
    case QMetaType::QString:
        return quoted(value.toString());
    case QMetaType::QByteArray:
        return QStringLiteral("X'%1'").arg(QString::fromLatin1(value.toByteArray().toHex()));
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        return date.isValid() ? quoted(date.toString(Qt::ISODate)) : QStringLiteral("NULL");
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid() ? quoted(time.toString(Qt::ISODate)) : QStringLiteral("NULL");
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        return dateTime.isValid() ? quoted(dateTime.toString(Qt::ISODate))
                                  : QStringLiteral("NULL");
    }
    default:
        // Anything else (a URL, a UUID...) is text and therefore quoted.
        return quoted(value.toString());
    }
}

QString bindValue(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("?");
    return formatValue(value);
}

QString bind(int count, const QString &separator)
{
    if (count < 1)
        return QString();
    QString result = QStringLiteral("?");
    result.reserve(count * (1 + separator.size()));
    for (int i = 1; i < count; ++i) {
        result += separator;
        result += QLatin1Char('?');
    }
    return result;
}

QString function(const QString &name, const QString &argument)
{
    return name + QStringLiteral("(%1)").arg(argument);
}

QString function(const QString &name, const QStringList &arguments)
{
    return name + wrapAnywhere(arguments);
}

QString wrapAnywhere(const QStringList &items)
{
    return QStringLiteral("(%1)").arg(items.join(QStringLiteral(", ")));
}

QString count()
{
    return function(QStringLiteral("count"), QStringLiteral("*"));
}

QString date(const QString &value, std::initializer_list<QString> modifiers)
{
    return QStringLiteral("date") + argumentsOf(value, modifiers);
}

QString time(const QString &value, std::initializer_list<QString> modifiers)
{
    return QStringLiteral("time") + argumentsOf(value, modifiers);
}

QString datetime(const QString &value, std::initializer_list<QString> modifiers)
{
    return QStringLiteral("datetime") + argumentsOf(value, modifiers);
}

QString julianday(const QString &value, std::initializer_list<QString> modifiers)
{
    return QStringLiteral("julianday") + argumentsOf(value, modifiers);
}

QString strftime(const QString &format, const QString &value,
                 std::initializer_list<QString> modifiers)
{
    QStringList arguments{QStringLiteral("'%1'").arg(format), value};
    for (const QString &modifier : modifiers) {
        if (!modifier.isEmpty())
            arguments.append(modifier);
    }
    return function(QStringLiteral("strftime"), arguments);
}

QVariant nullValue()
{
    return QVariant::fromValue(NoneValueString(QStringLiteral("NULL")));
}

QVariant columnReferenceValue(ColumnReference reference, const QString &column)
{
    return QVariant::fromValue(NoneValueString(columnReference(reference, column)));
}

} // namespace SQLite
