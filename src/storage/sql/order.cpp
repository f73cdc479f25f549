#include "storage/sql/order.h"

#include "storage/sql/values.h"

#include <QStringList>

namespace SQLite {

QString toString(SortOrder order)
{
    switch (order) {
    case SortOrder::None:
        return QString();
    case SortOrder::Ascending:
        return QStringLiteral("ASC");
    case SortOrder::Descending:
        return QStringLiteral("DESC");
    }
    return QString();
}

QString Order::toString() const
{
    return QStringLiteral("%1 %2").arg(column, SQLite::toString(order));
}

QString toString(const QList<Order> &orders)
{
    QStringList terms;
    terms.reserve(orders.size());
    for (const Order &order : orders)
        terms.append(order.toString());
    return terms.join(QStringLiteral(", "));
}

QString orderBy(const QList<Order> &orders)
{
    if (orders.isEmpty())
        return QString();
    return QStringLiteral("ORDER BY %1").arg(toString(orders));
}

QString Limit::toString() const
{
    if (limit == 0)
        return QString();
    QString text = QStringLiteral("LIMIT ") + QString::number(limit);
    if (offset != 0)
        text += QStringLiteral(" OFFSET ") + QString::number(offset);
    return text;
}

QString CaseExp::toString() const
{
    if (cases.isEmpty())
        return QString();
    QStringList pieces{QStringLiteral("CASE")};
    if (!operand.isEmpty())
        pieces.append(operand);
    for (const auto &branch : cases) {
        pieces.append(QStringLiteral("WHEN"));
        pieces.append(bindValue(branch.first));
        pieces.append(QStringLiteral("THEN"));
        pieces.append(bindValue(branch.second));
    }
    pieces.append(QStringLiteral("ELSE"));
    pieces.append(bindValue(elseValue));
    pieces.append(QStringLiteral("END"));
    return pieces.join(QLatin1Char(' '));
}

QString toString(ColumnReference reference)
{
    switch (reference) {
    case ColumnReference::New:
        return QStringLiteral("new");
    case ColumnReference::Old:
        return QStringLiteral("old");
    case ColumnReference::Excluded:
        return QStringLiteral("excluded");
    }
    return QString();
}

QString columnReference(ColumnReference reference, const QString &column)
{
    return QStringLiteral("%1.%2").arg(toString(reference), column);
}

} // namespace SQLite
