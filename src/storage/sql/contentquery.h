#pragma once

#include "storage/sql/condition.h"
#include "storage/sql/order.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace SQLite {

class Select;

enum class OnConflict : qint32 {
    None = 0,
    Replace = 1,
    Rollback = 2,
    Abort = 3,
    Fail = 4,
    Ignore = 5,
};
QString toString(OnConflict onConflict);

// INSERT, UPDATE, DELETE and SELECT of one table. Values are written by
// bindValue: literals, or "?" for a QVariant with no type.
class ContentQuery
{
public:
    explicit ContentQuery(const QString &table) : table(table) {}

    QString insert(int columnCount, int rowCount = 1, OnConflict onConflict = OnConflict::None) const;
    QString insert(const QStringList &columns, int rowCount = 1,
                   OnConflict onConflict = OnConflict::None) const;
    QString insert(const QList<ColumnValue> &values, OnConflict onConflict = OnConflict::None) const;
    QString insert(const QList<QVariant> &values, OnConflict onConflict = OnConflict::None) const;
    QString insert(const QStringList &columns, const Select &select,
                   OnConflict onConflict = OnConflict::None) const;

    QString update(const QList<ColumnValue> &values, const Condition &condition = {},
                   const QList<Order> &orders = {}, const Limit &limit = {}) const;
    QString remove(const Condition &condition = {}, const QList<Order> &orders = {},
                   const Limit &limit = {}) const;
    QString select(const QStringList &columns = {}) const;
    QString select(const QStringList &columns, const Condition &condition) const;
    QString select(const QStringList &columns, const Condition &condition,
                   const QList<Order> &orders, const Limit &limit) const;

    QString table;

private:
    QString insertText(OnConflict onConflict, const QStringList &columns,
                       const QStringList &valueTexts, int rowCount) const;
};

} // namespace SQLite
