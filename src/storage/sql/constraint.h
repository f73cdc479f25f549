#pragma once

#include "storage/sql/order.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

// Column types, constraints and foreign-key targets.
namespace SQLite {

enum class DataType : qint32 { Integer = 0, Numeric = 1, Real = 2, Text = 3, Blob = 4 };
QString toString(DataType type);

// The values also order the constraints within a column definition.
enum class ConstraintType : qint32 {
    PrimaryKey = 0,
    Unique = 1,
    NotNull = 2,
    Check = 3,
    ForeignKey = 4,
};
QString toString(ConstraintType type);

// The value of a PRIMARY KEY column constraint.
struct PrimaryKey
{
    bool autoIncrement = false;
    SortOrder order = SortOrder::None;
};

struct Reference
{
    Reference() = default;
    Reference(const QString &table, const QStringList &columns) : table(table), columns(columns) {}
    Reference(const QString &table, const QString &column) : table(table), columns{column} {}

    QString table;
    QStringList columns;

    // table(a, b); empty when the table or the columns are empty.
    QString toString() const;
};

enum class DependencyActionType : qint32 { None = 0, Delete = 1, Update = 2 };
QString toString(DependencyActionType type);

enum class DependencySpec : qint32 {
    NoAction = 0,
    Restrict = 1,
    SetNull = 2,
    SetDefault = 3,
    Cascade = 4,
};
QString toString(DependencySpec spec);

struct DependencyAction
{
    DependencyActionType type = DependencyActionType::None;
    DependencySpec spec = DependencySpec::NoAction;
};

// The REFERENCES clause of a foreign key.
struct Dependency
{
    Dependency() = default;
    Dependency(const Reference &reference, const QList<DependencyAction> &actions)
        : reference(reference), actions(actions)
    {
    }

    Reference reference;
    QList<DependencyAction> actions;

    QString toString() const;
};

// A constraint: PRIMARY KEY takes an optional PrimaryKey, CHECK a
// Condition, FOREIGN KEY a Dependency; UNIQUE and NOT NULL nothing.
struct Constraint
{
    ConstraintType type = ConstraintType::NotNull;
    QVariant value;

    // The column-constraint text.
    QString toString() const;
};

// The constraint part of a column definition: sorted by type, at most one of
// each type, no UNIQUE after PRIMARY KEY.
QString toString(const QList<Constraint> &constraints);

// Whether the variant holds exactly T.
template <typename T>
bool hasUserType(const QVariant &value)
{
    return value.isValid() && value.userType() == qMetaTypeId<T>();
}

} // namespace SQLite

Q_DECLARE_METATYPE(SQLite::PrimaryKey)
Q_DECLARE_METATYPE(SQLite::Dependency)
Q_DECLARE_METATYPE(SQLite::Constraint)
