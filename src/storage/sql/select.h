#pragma once

#include "storage/sql/condition.h"
#include "storage/sql/order.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace SQLite {

enum class JoinType : qint32 { LeftOuter = 0, Inner = 1, Cross = 2 };
QString toString(JoinType type);

struct Join
{
    JoinType type = JoinType::Inner;
    QString table;
    Condition condition;

    // Empty when the table or the condition is empty.
    QString toString() const;
};
QString toString(const QList<Join> &joins);

struct Group
{
    QStringList columns;
    Condition having;

    QString toString() const;
};

struct SelectData
{
    bool distinct = false;
    QStringList columns; // empty: every column
    QString table;       // empty: an empty select
    QList<Join> joins;
    Condition condition;
    Group group;
    QList<Order> orders;
    Limit limit;
    QList<std::shared_ptr<SelectData>> unions;

    // The text of this select and of its unions, without ";".
    QString toString() const;

private:
    QString ownText() const;
};

// A SELECT statement, or a compound of selects joined by UNION. Copies share
// their data until one of them is changed (copy on write). Table and column
// names are written unchanged: they are the catalogue's names.
class Select
{
public:
    Select() = default;
    Select(bool distinct, const QString &table, const QStringList &columns = {});

    Select &select(bool distinct, const QStringList &columns);
    Select &from(const QString &table);
    Select &join(const Join &join);
    Select &where(const Condition &condition);
    Select &group(const Group &group);
    Select &order(const QList<Order> &orders, const Limit &limit = {});
    // Appends the other select's data as it is now. Ignored for an empty
    // select and for one that shares this select's data.
    Select &united(const Select &other);

    bool empty() const;
    QString toString() const;
    QString toQuery() const;

private:
    void detach();

    std::shared_ptr<SelectData> d;
};

} // namespace SQLite
