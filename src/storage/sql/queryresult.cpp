#include "storage/sql/queryresult.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SQLite {

QueryResult QueryResult::fromQuery(QSqlQuery &query)
{
    QueryResult result;
    if (!query.isActive() || !query.isSelect())
        return result;
    const QSqlRecord record = query.record();
    const int columnCount = record.count();
    result.columns.reserve(columnCount);
    for (int i = 0; i < columnCount; ++i)
        result.columns.append(record.fieldName(i));
    while (query.next()) {
        QList<QVariant> row;
        row.reserve(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row.append(query.value(i));
        result.rows.append(row);
    }
    return result;
}

} // namespace SQLite
