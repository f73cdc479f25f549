#include "storage/sql/tablequery.h"

#include "storage/sql/condition.h"
#include "storage/sql/values.h"

namespace SQLite {

const QList<Constraint> defaultConstraints{{ConstraintType::NotNull, QVariant()}};

namespace {

QString tableConstraint(const Constraint &constraint)
{
    switch (constraint.type) {
    case ConstraintType::PrimaryKey:
    case ConstraintType::Unique: {
        const QVariant &value = constraint.value;
        if (!value.isValid() || !value.canConvert<QStringList>())
            return QString();
        const QStringList columns = value.toStringList();
        if (columns.isEmpty())
            return QString();
        return toString(constraint.type) + wrap(columns);
    }
    case ConstraintType::Check:
        return constraint.toString();
    case ConstraintType::ForeignKey: {
        if (!hasUserType<ForeignKey>(constraint.value))
            return QString();
        const ForeignKey key = constraint.value.value<ForeignKey>();
        if (key.columns.isEmpty() || key.dependency.reference.table.isEmpty()
            || key.dependency.reference.columns.isEmpty())
            return QString();
        return joinNonEmpty({QStringLiteral("FOREIGN KEY") + wrap(key.columns),
                             key.dependency.toString()});
    }
    default:
        return QString();
    }
}

} // namespace

namespace Private {

QString create(const QString &type, const QString &name, const QString &modifier, bool ifNotExists,
               std::initializer_list<QString> parts)
{
    QStringList pieces{QStringLiteral("CREATE"), modifier, type,
                       ifNotExists ? QStringLiteral("IF NOT EXISTS") : QString(), name};
    for (const QString &part : parts)
        pieces.append(part);
    return joinNonEmpty(pieces) + QLatin1Char(';');
}

QString drop(const QString &type, const QString &name, bool ifExists)
{
    return makeQuery({QStringLiteral("DROP %1").arg(type),
                      ifExists ? QStringLiteral("IF EXISTS") : QString(), name});
}

} // namespace Private

QString columnDefinition(const QString &column, DataType type, const QList<Constraint> &constraints,
                         const QVariant &defaultValue)
{
    return joinNonEmpty({column, toString(type), toString(constraints),
                         defaultValue.isNull() ? QString()
                                               : QStringLiteral("DEFAULT %1").arg(formatValue(defaultValue))});
}

void TableQueryBody::addColumn(const QString &column, DataType type,
                               const QList<Constraint> &constraints, const QVariant &defaultValue)
{
    definitions.append(columnDefinition(column, type, constraints, defaultValue));
}

void TableQueryBody::addConstraint(const Constraint &constraint)
{
    const QString text = tableConstraint(constraint);
    if (!text.isEmpty())
        definitions.append(text);
}

QString indexName(const QString &table, const QStringList &columns)
{
    QStringList words{QStringLiteral("index"), table};
    words.append(columns);
    return words.join(QLatin1Char('_'));
}

QString IndexQuery::create(const Reference &reference, bool unique, bool ifNotExists) const
{
    return Private::create(QStringLiteral("INDEX"), name, unique ? QStringLiteral("UNIQUE") : QString(),
                           ifNotExists, {QStringLiteral("ON"), reference.toString()});
}

QString IndexQuery::drop(bool ifExists) const
{
    return Private::drop(QStringLiteral("INDEX"), name, ifExists);
}

QString TableQuery::create(TableModifiers modifiers, bool ifNotExists, const BodyBuilder &body) const
{
    TableQueryBody tableBody;
    if (body)
        body(tableBody);
    return Private::create(QStringLiteral("TABLE"), name,
                           modifiers.testFlag(TableModifier::Temporary) ? QStringLiteral("TEMPORARY") : QString(),
                           ifNotExists,
                           {wrap(tableBody.definitions),
                            modifiers.testFlag(TableModifier::WithoutRowid) ? QStringLiteral("WITHOUT ROWID")
                                                                            : QString()});
}

QString TableQuery::create(const BodyBuilder &body) const
{
    return create(TableModifiers(), false, body);
}

QString TableQuery::rename(const QString &newName) const
{
    return makeQuery({QStringLiteral("ALTER TABLE"), name, QStringLiteral("RENAME TO"), newName});
}

QString TableQuery::drop(bool ifExists) const
{
    return Private::drop(QStringLiteral("TABLE"), name, ifExists);
}

QString TableQuery::addColumn(const QString &column, DataType type,
                              const QList<Constraint> &constraints, const QVariant &defaultValue) const
{
    return makeQuery({QStringLiteral("ALTER TABLE"), name, QStringLiteral("ADD COLUMN"),
                      columnDefinition(column, type, constraints, defaultValue)});
}

QString TableQuery::renameColumn(const QString &oldName, const QString &newName) const
{
    return makeQuery({QStringLiteral("ALTER TABLE"), name, QStringLiteral("RENAME COLUMN"), oldName,
                      QStringLiteral("TO"), newName});
}

QString TableQuery::createIndex(const QStringList &columns, bool unique, bool ifNotExists) const
{
    return IndexQuery(indexName(name, columns)).create(Reference(name, columns), unique, ifNotExists);
}

QString TableQuery::dropIndex(const QStringList &columns, bool ifExists) const
{
    return IndexQuery(indexName(name, columns)).drop(ifExists);
}

} // namespace SQLite
