#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>

namespace SQLite {

// The non-empty parts joined with one blank.
QString joinNonEmpty(const QStringList &parts);
// A whole statement: the non-empty parts joined with one blank, then ";".
QString makeQuery(std::initializer_list<QString> parts);
// "(a, b)"; an empty text when the joined items are empty.
QString wrap(const QStringList &items);

// A column name (or column expression, written unchanged) and a value.
struct ColumnValue
{
    QString column;
    QVariant value;
};

enum class BasicComparisonOperator : qint32 {
    Equal = 0,
    NotEqual = 1,
    Less = 2,
    LessOrEqual = 3,
    Greater = 4,
    GreaterOrEqual = 5,
};
QString toString(BasicComparisonOperator op);

enum class ComparisonType : qint32 {
    Null = 0,
    Equal = 1,
    Less = 2,
    Greater = 3,
    Between = 4,
    In = 5,
    Like = 6,
};

struct ComparisonOperator
{
    ComparisonOperator(BasicComparisonOperator op);
    // The forms no basic operator names: NULL, BETWEEN, IN and LIKE.
    ComparisonOperator(ComparisonType type, bool negated = false);

    bool negated = false;
    ComparisonType type = ComparisonType::Equal;

    QString toString() const;
};

enum class LogicalOperator : qint32 { And = 0, Or = 1 };
QString toString(LogicalOperator op);

enum class ConditionDataType : qint32 { Comparison = 0, Logical = 1 };

// A node of a condition tree.
class ConditionData
{
public:
    explicit ConditionData(ConditionDataType type) : type(type) {}
    virtual ~ConditionData() = default;
    virtual QString toString() const = 0;
    // A complete copy of the node and of everything below it, owned by the
    // caller.
    virtual ConditionData *clone() const = 0;
    // Turns the node into its logical negation in place.
    virtual void reverse() = 0;

    const ConditionDataType type;

protected:
    ConditionData(const ConditionData &) = default;
};

class ComparisonConditionData : public ConditionData
{
public:
    ComparisonConditionData(ComparisonOperator op, const ColumnValue &columnValue);
    QString toString() const override;
    ConditionData *clone() const override;
    void reverse() override;

    ComparisonOperator op;
    ColumnValue columnValue;
};

class LogicalConditionData : public ConditionData
{
public:
    LogicalConditionData(LogicalOperator op, const std::shared_ptr<ConditionData> &left,
                         const std::shared_ptr<ConditionData> &right);
    QString toString() const override;
    ConditionData *clone() const override;
    void reverse() override;
    // Adds one operand; a logical node of the same operator adds its
    // operands instead, so operators alternate from level to level.
    void append(const std::shared_ptr<ConditionData> &operand);

    LogicalOperator op;
    QList<std::shared_ptr<ConditionData>> conditions;

private:
    explicit LogicalConditionData(LogicalOperator op);
};

// A WHERE/ON/HAVING/CHECK/WHEN condition; a value type whose copies share
// their nodes. Negation never changes what another condition sees.
class Condition
{
public:
    Condition() = default;
    Condition(ComparisonOperator op, const ColumnValue &columnValue);
    Condition(LogicalOperator op, const Condition &left, const Condition &right);

    // Negates this condition itself (De Morgan, no NOT around groups) and
    // returns a copy of it.
    Condition operator!();
    void detachData();
    bool empty() const { return !data; }
    QString toString() const;

    std::shared_ptr<ConditionData> data;
};

Condition operator&&(const Condition &left, const Condition &right);
Condition operator||(const Condition &left, const Condition &right);

// "WHERE <condition>", or an empty text for the empty condition.
QString where(const Condition &condition);

} // namespace SQLite

Q_DECLARE_METATYPE(SQLite::Condition)
