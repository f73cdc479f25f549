#include "core/datetimeconversion.h"

#include <QCoreApplication>

namespace DateTimeConversion {

QString toString(const QTime &time, QLocale::FormatType format)
{
    return QLocale::system().toString(time, format);
}

QString toTimeString(long secondsSinceEpoch, QLocale::FormatType format)
{
    return toString(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch).time(), format);
}

namespace Custom {

QString toString(const QDate &date, const QDate &reference, QLocale::FormatType format)
{
    // QDate::daysTo() answers 0 for an invalid date, which is no "Today".
    if (!date.isValid() || !reference.isValid())
        return QLocale::system().toString(date, format);
    switch (reference.daysTo(date)) {
    case 1:
        return QCoreApplication::translate("QObject", "Tomorrow");
    case 0:
        return QCoreApplication::translate("QObject", "Today");
    case -1:
        return QCoreApplication::translate("QObject", "Yesterday");
    default:
        return QLocale::system().toString(date, format);
    }
}

QString toString(const QDate &date, QLocale::FormatType format)
{
    return toString(date, QDate::currentDate(), format);
}

QString toString(const QDateTime &dateTime, const QString &separator, QLocale::FormatType format)
{
    return toString(dateTime.date(), format) + separator + DateTimeConversion::toString(dateTime.time(), format);
}

QString toString(long secondsSinceEpoch, QLocale::FormatType format)
{
    return toString(QDateTime::fromSecsSinceEpoch(secondsSinceEpoch), QCoreApplication::translate("QObject", " at "),
                    format);
}

QString toShortString(const QDateTime &dateTime)
{
    if (dateTime.date() == QDate::currentDate())
        return DateTimeConversion::toString(dateTime.time(), QLocale::ShortFormat);
    return toString(dateTime.date(), QLocale::ShortFormat);
}

} // namespace Custom

} // namespace DateTimeConversion
