#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

// Dates and times in the system locale; the relative day words are
// translatable. Stateless and reentrant.
namespace DateTimeConversion {

QString toString(const QTime &time, QLocale::FormatType format);
QString toTimeString(long secondsSinceEpoch, QLocale::FormatType format);

namespace Custom {

// "Tomorrow", "Today", "Yesterday" relative to the reference, else the date.
QString toString(const QDate &date, const QDate &reference, QLocale::FormatType format);
QString toString(const QDate &date, QLocale::FormatType format);
QString toString(const QDateTime &dateTime, const QString &separator, QLocale::FormatType format);
// "Yesterday at 10:15" and the like.
QString toString(long secondsSinceEpoch, QLocale::FormatType format);
// Today's moments as a time only, other days as their relative short date.
QString toShortString(const QDateTime &dateTime);

} // namespace Custom

} // namespace DateTimeConversion
