#include "storage/sql/select.h"

namespace SQLite {

QString toString(JoinType type)
{
    switch (type) {
    case JoinType::LeftOuter:
        return QStringLiteral("LEFT OUTER");
    case JoinType::Inner:
        return QStringLiteral("INNER");
    case JoinType::Cross:
        return QStringLiteral("CROSS");
    }
    return QString();
}

QString Join::toString() const
{
    if (table.isEmpty() || condition.empty())
        return QString();
    return joinNonEmpty({SQLite::toString(type), QStringLiteral("JOIN"), table,
                         QStringLiteral("ON"), condition.toString()});
}

QString toString(const QList<Join> &joins)
{
    QStringList texts;
    texts.reserve(joins.size());
    for (const Join &join : joins)
        texts.append(join.toString());
    return texts.join(QLatin1Char(' '));
}

QString Group::toString() const
{
    if (columns.isEmpty())
        return QString();
    QString text = QStringLiteral("GROUP BY ") + columns.join(QStringLiteral(", "));
    if (!having.empty())
        text += QStringLiteral(" HAVING ") + having.toString();
    return text;
}

QString SelectData::ownText() const
{
    return joinNonEmpty({QStringLiteral("SELECT"),
                         distinct ? QStringLiteral("DISTINCT") : QString(),
                         columns.isEmpty() ? QStringLiteral("*") : columns.join(QStringLiteral(", ")),
                         QStringLiteral("FROM"), table, SQLite::toString(joins),
                         SQLite::where(condition), group.toString(), orderBy(orders),
                         limit.toString()});
}

QString SelectData::toString() const
{
    if (table.isEmpty())
        return QString();
    QString text = ownText();
    for (const auto &other : unions) {
        if (other)
            text += QStringLiteral(" UNION ") + other->toString();
    }
    return text;
}

Select::Select(bool distinct, const QString &table, const QStringList &columns)
    : d(std::make_shared<SelectData>())
{
    d->distinct = distinct;
    d->table = table;
    d->columns = columns;
}

void Select::detach()
{
    if (!d)
        d = std::make_shared<SelectData>();
    else if (d.use_count() > 1)
        d = std::make_shared<SelectData>(*d);
}

Select &Select::select(bool distinct, const QStringList &columns)
{
    detach();
    d->distinct = distinct;
    d->columns = columns;
    return *this;
}

Select &Select::from(const QString &table)
{
    detach();
    d->table = table;
    return *this;
}

Select &Select::join(const Join &join)
{
    detach();
    d->joins.append(join);
    return *this;
}

Select &Select::where(const Condition &condition)
{
    detach();
    d->condition = condition;
    return *this;
}

Select &Select::group(const Group &group)
{
    detach();
    d->group = group;
    return *this;
}

Select &Select::order(const QList<Order> &orders, const Limit &limit)
{
    detach();
    d->orders = orders;
    d->limit = limit;
    return *this;
}

Select &Select::united(const Select &other)
{
    if (other.empty() || other.d == d)
        return *this;
    detach();
    // Capture the other select as it is now: it detaches before any later
    // change because the union holds its data too.
    d->unions.append(other.d);
    return *this;
}

bool Select::empty() const
{
    return !d || d->table.isEmpty();
}

QString Select::toString() const
{
    return empty() ? QString() : d->toString();
}

QString Select::toQuery() const
{
    return empty() ? QString() : d->toString() + QLatin1Char(';');
}

} // namespace SQLite
