#pragma once

#include <QString>
#include <QVector>

#include <initializer_list>
#include <utility>

// The texts of an enumeration's values as one table, for the
// StringConverter specialisations of stored enumerations: a value's text,
// and the value of a text by exact, case-sensitive comparison in table
// order. Build one as a function-local static. Any thread once built.
template<typename T>
class EnumTextTable
{
public:
    EnumTextTable(std::initializer_list<std::pair<T, QString>> rows)
        : m_rows(rows)
    {
    }

    QString toString(T value, const QString &fallback = QString()) const
    {
        for (const auto &row : m_rows) {
            if (row.first == value)
                return row.second;
        }
        return fallback;
    }

    T fromString(const QString &text, T fallback) const
    {
        for (const auto &row : m_rows) {
            if (row.second == text)
                return row.first;
        }
        return fallback;
    }

private:
    QVector<std::pair<T, QString>> m_rows;
};
