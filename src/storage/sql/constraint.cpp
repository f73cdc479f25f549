#include "storage/sql/constraint.h"

#include "storage/sql/condition.h"

#include <algorithm>

namespace SQLite {

QString toString(DataType type)
{
    switch (type) {
    case DataType::Integer:
        return QStringLiteral("INTEGER");
    case DataType::Numeric:
        return QStringLiteral("NUMERIC");
    case DataType::Real:
        return QStringLiteral("REAL");
    case DataType::Text:
        return QStringLiteral("TEXT");
    case DataType::Blob:
        return QStringLiteral("BLOB");
    }
    return QString();
}

QString toString(ConstraintType type)
{
    switch (type) {
    case ConstraintType::PrimaryKey:
        return QStringLiteral("PRIMARY KEY");
    case ConstraintType::Unique:
        return QStringLiteral("UNIQUE");
    case ConstraintType::NotNull:
        return QStringLiteral("NOT NULL");
    case ConstraintType::Check:
        return QStringLiteral("CHECK");
    case ConstraintType::ForeignKey:
        return QStringLiteral("FOREIGN KEY");
    }
    return QString();
}

QString toString(DependencyActionType type)
{
    switch (type) {
    case DependencyActionType::None:
        return QString();
    case DependencyActionType::Delete:
        return QStringLiteral("DELETE");
    case DependencyActionType::Update:
        return QStringLiteral("UPDATE");
    }
    return QString();
}

QString toString(DependencySpec spec)
{
    switch (spec) {
    case DependencySpec::NoAction:
        return QStringLiteral("NO ACTION");
    case DependencySpec::Restrict:
        return QStringLiteral("RESTRICT");
    case DependencySpec::SetNull:
        return QStringLiteral("SET NULL");
    case DependencySpec::SetDefault:
        return QStringLiteral("SET DEFAULT");
    case DependencySpec::Cascade:
        return QStringLiteral("CASCADE");
    }
    return QString();
}

QString Reference::toString() const
{
    if (table.isEmpty() || columns.isEmpty())
        return QString();
    return table + wrap(columns);
}

QString Dependency::toString() const
{
    if (reference.table.isEmpty() || reference.columns.isEmpty())
        return QString();
    QStringList pieces{QStringLiteral("REFERENCES"), reference.toString()};
    for (const DependencyAction &action : actions) {
        if (action.type == DependencyActionType::None)
            continue;
        pieces.append(joinNonEmpty({QStringLiteral("ON"), SQLite::toString(action.type),
                                    SQLite::toString(action.spec)}));
    }
    return joinNonEmpty(pieces);
}

QString Constraint::toString() const
{
    switch (type) {
    case ConstraintType::PrimaryKey:
        if (hasUserType<PrimaryKey>(value)) {
            const PrimaryKey key = value.value<PrimaryKey>();
            return joinNonEmpty({QStringLiteral("PRIMARY KEY"), SQLite::toString(key.order),
                                 key.autoIncrement ? QStringLiteral("AUTOINCREMENT") : QString()});
        }
        return QStringLiteral("PRIMARY KEY");
    case ConstraintType::Unique:
    case ConstraintType::NotNull:
        return SQLite::toString(type);
    case ConstraintType::Check:
        if (hasUserType<Condition>(value)) {
            const QString text = value.value<Condition>().toString();
            return joinNonEmpty({QStringLiteral("CHECK"),
                                 text.isEmpty() ? QString() : QStringLiteral("(%1)").arg(text)});
        }
        return QString();
    case ConstraintType::ForeignKey:
        if (hasUserType<Dependency>(value))
            return value.value<Dependency>().toString();
        return QString();
    }
    return QString();
}

QString toString(const QList<Constraint> &constraints)
{
    if (constraints.isEmpty())
        return QString();
    if (constraints.size() == 1)
        return constraints.first().toString();
    QList<Constraint> sorted = constraints;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Constraint &a, const Constraint &b) {
        return a.type < b.type;
    });
    QStringList texts;
    const Constraint *last = nullptr;
    for (const Constraint &constraint : qAsConst(sorted)) {
        if (last) {
            if (constraint.type == last->type)
                continue;
            if (constraint.type == ConstraintType::Unique && last->type == ConstraintType::PrimaryKey)
                continue;
        }
        texts.append(constraint.toString());
        last = &constraint;
    }
    return texts.join(QLatin1Char(' '));
}

} // namespace SQLite
