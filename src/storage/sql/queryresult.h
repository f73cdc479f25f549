#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace SQLite {

// The column names and every row of a finished query.
struct QueryResult
{
    QStringList columns;
    QList<QList<QVariant>> rows;

    // Reads the rows of an executed query; empty for an inactive query or a
    // statement that returns no rows. Leaves the query after its last row.
    static QueryResult fromQuery(QSqlQuery &query);
};

} // namespace SQLite
