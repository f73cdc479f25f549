#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// ORDER BY, LIMIT, CASE expressions and references to trigger rows.
namespace SQLite {

enum class SortOrder : qint32 { None = 0, Ascending = 1, Descending = 2 };
QString toString(SortOrder order);

struct Order
{
    SortOrder order = SortOrder::None;
    QString column;

    QString toString() const;
};

QString toString(const QList<Order> &orders);
// "ORDER BY ..."; empty for no terms.
QString orderBy(const QList<Order> &orders);

struct Limit
{
    quint32 limit = 0; // 0: no limit
    quint32 offset = 0;

    QString toString() const;
};

struct CaseExp
{
    QString operand;
    QList<QPair<QVariant, QVariant>> cases;
    QVariant elseValue;

    QString toString() const;
};

enum class ColumnReference : qint32 { New = 0, Old = 1, Excluded = 2 };
QString toString(ColumnReference reference);
// new.id, old.id, excluded.name
QString columnReference(ColumnReference reference, const QString &column);

} // namespace SQLite
