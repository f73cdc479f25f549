#include "storage/sql/contentquery.h"

#include "storage/sql/select.h"
#include "storage/sql/values.h"

#include <algorithm>

namespace SQLite {

QString toString(OnConflict onConflict)
{
    switch (onConflict) {
    case OnConflict::None:
        return QString();
    case OnConflict::Replace:
        return QStringLiteral("REPLACE");
    case OnConflict::Rollback:
        return QStringLiteral("ROLLBACK");
    case OnConflict::Abort:
        return QStringLiteral("ABORT");
    case OnConflict::Fail:
        return QStringLiteral("FAIL");
    case OnConflict::Ignore:
        return QStringLiteral("IGNORE");
    }
    return QString();
}

namespace {

QString orClause(OnConflict onConflict)
{
    const QString word = toString(onConflict);
    return word.isEmpty() ? QString() : QStringLiteral("OR %1").arg(word);
}

} // namespace

QString ContentQuery::insertText(OnConflict onConflict, const QStringList &columns,
                                 const QStringList &valueTexts, int rowCount) const
{
    const QString row = wrap(valueTexts);
    QString rows = row;
    if (rowCount >= 2) {
        QStringList copies;
        copies.reserve(rowCount);
        for (int i = 0; i < rowCount; ++i)
            copies.append(row);
        rows = copies.join(QStringLiteral(", "));
    }
    return makeQuery({QStringLiteral("INSERT"), orClause(onConflict), QStringLiteral("INTO"), table,
                      wrap(columns), QStringLiteral("VALUES"), rows});
}

QString ContentQuery::insert(int columnCount, int rowCount, OnConflict onConflict) const
{
    return insertText(onConflict, {}, {bind(std::max(columnCount, 0), QStringLiteral(", "))},
                      rowCount);
}

QString ContentQuery::insert(const QStringList &columns, int rowCount, OnConflict onConflict) const
{
    return insertText(onConflict, columns, {bind(columns.size(), QStringLiteral(", "))}, rowCount);
}

QString ContentQuery::insert(const QList<ColumnValue> &values, OnConflict onConflict) const
{
    QStringList columns;
    QStringList texts;
    columns.reserve(values.size());
    texts.reserve(values.size());
    for (const ColumnValue &value : values) {
        columns.append(value.column);
        texts.append(bindValue(value.value));
    }
    return insertText(onConflict, columns, texts, 1);
}

QString ContentQuery::insert(const QList<QVariant> &values, OnConflict onConflict) const
{
    QStringList texts;
    texts.reserve(values.size());
    for (const QVariant &value : values)
        texts.append(bindValue(value));
    return insertText(onConflict, {}, texts, 1);
}

QString ContentQuery::insert(const QStringList &columns, const Select &select,
                             OnConflict onConflict) const
{
    return makeQuery({QStringLiteral("INSERT"), orClause(onConflict), QStringLiteral("INTO"), table,
                      wrap(columns), select.toString()});
}

QString ContentQuery::update(const QList<ColumnValue> &values, const Condition &condition,
                             const QList<Order> &orders, const Limit &limit) const
{
    QStringList assignments;
    assignments.reserve(values.size());
    for (const ColumnValue &value : values)
        assignments.append(QStringLiteral("%1 = %2").arg(value.column, bindValue(value.value)));
    return makeQuery({QStringLiteral("UPDATE"), table, QStringLiteral("SET"),
                      assignments.join(QStringLiteral(", ")), where(condition), orderBy(orders),
                      limit.toString()});
}

QString ContentQuery::remove(const Condition &condition, const QList<Order> &orders,
                             const Limit &limit) const
{
    return makeQuery({QStringLiteral("DELETE FROM"), table, where(condition), orderBy(orders),
                      limit.toString()});
}

QString ContentQuery::select(const QStringList &columns) const
{
    return Select(false, table, columns).toQuery();
}

QString ContentQuery::select(const QStringList &columns, const Condition &condition) const
{
    return Select(false, table, columns).where(condition).toQuery();
}

QString ContentQuery::select(const QStringList &columns, const Condition &condition,
                             const QList<Order> &orders, const Limit &limit) const
{
    return Select(false, table, columns).where(condition).order(orders, limit).toQuery();
}

} // namespace SQLite
