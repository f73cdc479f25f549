#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>

// How values reach SQL text, and the SQL function builders.
namespace SQLite {

// The SQL literal of a value. Numbers and booleans are written bare, the
// builder's raw values (NoneValueString, Condition) as their text; every
// other value is quoted: texts with doubled single quotes, byte arrays as
// X'..' hexadecimal, dates in ISO form. Null values give NULL.
QString formatValue(const QVariant &value);
// "?" for a variant with no type (bound by position), otherwise formatValue.
QString bindValue(const QVariant &value);
// count placeholders joined by separator; empty for a count below 1.
QString bind(int count, const QString &separator);

QString function(const QString &name, const QString &argument);
QString function(const QString &name, const QStringList &arguments);
// "(a, b, c)"; "()" for an empty list.
QString wrapAnywhere(const QStringList &items);
// count(*)
QString count();

QString date(const QString &value, std::initializer_list<QString> modifiers = {});
QString time(const QString &value, std::initializer_list<QString> modifiers = {});
QString datetime(const QString &value, std::initializer_list<QString> modifiers = {});
QString julianday(const QString &value, std::initializer_list<QString> modifiers = {});
QString strftime(const QString &format, const QString &value,
                 std::initializer_list<QString> modifiers = {});

} // namespace SQLite
