#pragma once

#include "storage/sql/constraint.h"

#include <QFlags>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>

// CREATE/ALTER/DROP TABLE and CREATE/DROP INDEX. Names are written
// unchanged: they are the catalogue's names, never text from outside.
namespace SQLite {

enum class TableModifier : qint32 { Temporary = 1, WithoutRowid = 2 };
Q_DECLARE_FLAGS(TableModifiers, TableModifier)

// The default constraint list of a column: NOT NULL.
extern const QList<Constraint> defaultConstraints;

// The value of a FOREIGN KEY table constraint.
struct ForeignKey
{
    ForeignKey() = default;
    ForeignKey(const QString &column, const Dependency &dependency)
        : columns{column}, dependency(dependency)
    {
    }
    ForeignKey(const QStringList &columns, const Dependency &dependency)
        : columns(columns), dependency(dependency)
    {
    }

    QStringList columns;
    Dependency dependency;
};

namespace Private {
QString create(const QString &type, const QString &name, const QString &modifier, bool ifNotExists,
               std::initializer_list<QString> parts);
QString drop(const QString &type, const QString &name, bool ifExists);
} // namespace Private

class TableQueryBody
{
public:
    // Always appends, even when every part is empty.
    void addColumn(const QString &column, DataType type,
                   const QList<Constraint> &constraints = defaultConstraints,
                   const QVariant &defaultValue = QVariant());
    // Appends only when the constraint yields text.
    void addConstraint(const Constraint &constraint);

    QStringList definitions;
};

// The name of the index on columns of table: index_<table>_<column>...
QString indexName(const QString &table, const QStringList &columns);

class IndexQuery
{
public:
    explicit IndexQuery(const QString &name) : name(name) {}

    QString create(const Reference &reference, bool unique = false, bool ifNotExists = false) const;
    QString drop(bool ifExists = false) const;

    QString name;
};

class TableQuery
{
public:
    using BodyBuilder = std::function<void(TableQueryBody &)>;

    explicit TableQuery(const QString &name) : name(name) {}

    QString create(TableModifiers modifiers, bool ifNotExists, const BodyBuilder &body) const;
    QString create(const BodyBuilder &body) const;
    QString rename(const QString &newName) const;
    QString drop(bool ifExists = false) const;
    QString addColumn(const QString &column, DataType type,
                      const QList<Constraint> &constraints = defaultConstraints,
                      const QVariant &defaultValue = QVariant()) const;
    QString renameColumn(const QString &oldName, const QString &newName) const;
    QString createIndex(const QStringList &columns, bool unique = false, bool ifNotExists = false) const;
    QString dropIndex(const QStringList &columns, bool ifExists = false) const;

    QString name;
};

// The column definition used by CREATE TABLE and ADD COLUMN.
QString columnDefinition(const QString &column, DataType type, const QList<Constraint> &constraints,
                         const QVariant &defaultValue);

} // namespace SQLite

Q_DECLARE_OPERATORS_FOR_FLAGS(SQLite::TableModifiers)
Q_DECLARE_METATYPE(SQLite::ForeignKey)
