#include "storage/sql/condition.h"

#include "storage/sql/values.h"

#include <QPair>

namespace SQLite {

namespace {

QString typeWord(ComparisonType type)
{
    switch (type) {
    case ComparisonType::Null:
        return QStringLiteral("NULL");
    case ComparisonType::Between:
        return QStringLiteral("BETWEEN");
    case ComparisonType::In:
        return QStringLiteral("IN");
    case ComparisonType::Like:
        return QStringLiteral("LIKE");
    default:
        return QString();
    }
}

using VariantPair = QPair<QVariant, QVariant>;

} // namespace

QString joinNonEmpty(const QStringList &parts)
{
    QString result;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        if (!result.isEmpty())
            result += QLatin1Char(' ');
        result += part;
    }
    return result;
}

QString makeQuery(std::initializer_list<QString> parts)
{
    return joinNonEmpty(parts) + QLatin1Char(';');
}

QString wrap(const QStringList &items)
{
    const QString joined = items.join(QStringLiteral(", "));
    if (joined.isEmpty())
        return QString();
    return QStringLiteral("(%1)").arg(joined);
}

QString toString(BasicComparisonOperator op)
{
    switch (op) {
    case BasicComparisonOperator::Equal:
        return QStringLiteral("=");
    case BasicComparisonOperator::NotEqual:
        return QStringLiteral("!=");
    case BasicComparisonOperator::Less:
        return QStringLiteral("<");
    case BasicComparisonOperator::LessOrEqual:
        return QStringLiteral("<=");
    case BasicComparisonOperator::Greater:
        return QStringLiteral(">");
    case BasicComparisonOperator::GreaterOrEqual:
        return QStringLiteral(">=");
    }
    return QString();
}

QString toString(LogicalOperator op)
{
    switch (op) {
    case LogicalOperator::And:
        return QStringLiteral("AND");
    case LogicalOperator::Or:
        return QStringLiteral("OR");
    }
    return QString();
}

ComparisonOperator::ComparisonOperator(BasicComparisonOperator op)
{
    switch (op) {
    case BasicComparisonOperator::Equal:
        type = ComparisonType::Equal;
        break;
    case BasicComparisonOperator::NotEqual:
        type = ComparisonType::Equal;
        negated = true;
        break;
    case BasicComparisonOperator::Less:
        type = ComparisonType::Less;
        break;
    case BasicComparisonOperator::LessOrEqual:
        type = ComparisonType::Greater;
        negated = true;
        break;
    case BasicComparisonOperator::Greater:
        type = ComparisonType::Greater;
        break;
    case BasicComparisonOperator::GreaterOrEqual:
        type = ComparisonType::Less;
        negated = true;
        break;
    default:
        // No operator text: the statement is refused when it runs rather
        // than compare by a guessed operator.
        type = static_cast<ComparisonType>(-1);
        break;
    }
}

ComparisonOperator::ComparisonOperator(ComparisonType type, bool negated)
    : negated(negated), type(type)
{
}

QString ComparisonOperator::toString() const
{
    switch (type) {
    case ComparisonType::Equal:
        return negated ? QStringLiteral("!=") : QStringLiteral("=");
    case ComparisonType::Less:
        return negated ? QStringLiteral(">=") : QStringLiteral("<");
    case ComparisonType::Greater:
        return negated ? QStringLiteral("<=") : QStringLiteral(">");
    case ComparisonType::Null:
        // "column NULL" is not SQL; the plain form is written IS NULL.
        return negated ? QStringLiteral("NOT NULL") : QStringLiteral("IS NULL");
    case ComparisonType::Between:
    case ComparisonType::In:
    case ComparisonType::Like:
        return negated ? QStringLiteral("NOT %1").arg(typeWord(type)) : typeWord(type);
    }
    return QString();
}

ComparisonConditionData::ComparisonConditionData(ComparisonOperator op,
                                                 const ColumnValue &columnValue)
    : ConditionData(ConditionDataType::Comparison), op(op), columnValue(columnValue)
{
}

QString ComparisonConditionData::toString() const
{
    const QVariant &value = columnValue.value;
    QString valueText;
    switch (op.type) {
    case ComparisonType::Equal:
    case ComparisonType::Less:
    case ComparisonType::Greater:
    case ComparisonType::Like:
        valueText = bindValue(value);
        break;
    case ComparisonType::Between: {
        VariantPair pair;
        const int pairType = qMetaTypeId<VariantPair>();
        if (value.isValid() && value.canConvert(pairType))
            pair = value.value<VariantPair>();
        valueText = QStringLiteral("%1 AND %2").arg(bindValue(pair.first), bindValue(pair.second));
        break;
    }
    case ComparisonType::In:
        if (!value.isValid())
            break;
        if (value.userType() == QMetaType::QVariantList) {
            QStringList texts;
            const QVariantList list = value.toList();
            texts.reserve(list.size());
            for (const QVariant &item : list)
                texts.append(bindValue(item));
            valueText = wrap(texts);
        } else if (value.userType() == QMetaType::Int) {
            const QString marks = bind(value.toInt(), QStringLiteral(", "));
            if (!marks.isEmpty())
                valueText = QStringLiteral("(%1)").arg(marks);
        }
        break;
    default:
        break;
    }
    return joinNonEmpty({columnValue.column, op.toString(), valueText});
}

ConditionData *ComparisonConditionData::clone() const
{
    return new ComparisonConditionData(*this);
}

void ComparisonConditionData::reverse()
{
    op.negated = !op.negated;
}

LogicalConditionData::LogicalConditionData(LogicalOperator op)
    : ConditionData(ConditionDataType::Logical), op(op)
{
}

LogicalConditionData::LogicalConditionData(LogicalOperator op,
                                           const std::shared_ptr<ConditionData> &left,
                                           const std::shared_ptr<ConditionData> &right)
    : LogicalConditionData(op)
{
    append(left);
    append(right);
}

void LogicalConditionData::append(const std::shared_ptr<ConditionData> &operand)
{
    if (!operand)
        return;
    if (operand->type == ConditionDataType::Logical) {
        const auto *logical = static_cast<const LogicalConditionData *>(operand.get());
        if (logical->op == op) {
            conditions.append(logical->conditions);
            return;
        }
    }
    conditions.append(operand);
}

QString LogicalConditionData::toString() const
{
    QStringList texts;
    texts.reserve(conditions.size());
    for (const auto &operand : conditions) {
        QString text = operand->toString();
        if (operand->type == ConditionDataType::Logical && !text.isEmpty())
            text = QStringLiteral("(%1)").arg(text);
        texts.append(text);
    }
    return texts.join(QStringLiteral(" %1 ").arg(SQLite::toString(op)));
}

ConditionData *LogicalConditionData::clone() const
{
    auto *copy = new LogicalConditionData(op);
    copy->conditions.reserve(conditions.size());
    for (const auto &operand : conditions)
        copy->conditions.append(std::shared_ptr<ConditionData>(operand->clone()));
    return copy;
}

void LogicalConditionData::reverse()
{
    op = (op == LogicalOperator::And) ? LogicalOperator::Or : LogicalOperator::And;
    for (auto &operand : conditions)
        operand->reverse();
}

Condition::Condition(ComparisonOperator op, const ColumnValue &columnValue)
{
    if (!columnValue.column.isEmpty())
        data = std::make_shared<ComparisonConditionData>(op, columnValue);
}

Condition::Condition(LogicalOperator op, const Condition &left, const Condition &right)
{
    if (left.data && right.data)
        data = std::make_shared<LogicalConditionData>(op, left.data, right.data);
    else
        data = left.data ? left.data : right.data;
}

Condition Condition::operator!()
{
    if (!data)
        return Condition();
    // Operands may be shared with other conditions through flattening, so
    // the whole tree is copied before it is reversed.
    data.reset(data->clone());
    data->reverse();
    return *this;
}

void Condition::detachData()
{
    if (data && data.use_count() > 1)
        data.reset(data->clone());
}

QString Condition::toString() const
{
    return data ? data->toString() : QString();
}

Condition operator&&(const Condition &left, const Condition &right)
{
    return Condition(LogicalOperator::And, left, right);
}

Condition operator||(const Condition &left, const Condition &right)
{
    return Condition(LogicalOperator::Or, left, right);
}

QString where(const Condition &condition)
{
    if (condition.empty())
        return QString();
    return QStringLiteral("WHERE %1").arg(condition.toString());
}

} // namespace SQLite
