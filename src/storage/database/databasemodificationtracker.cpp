#include "storage/database/databasemodificationtracker.h"

#include "storage/database/database.h"
#include "storage/database/transaction.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/nonevaluestring.h"
#include "storage/sql/select.h"
#include "storage/sql/tablequery.h"
#include "storage/sql/triggerquery.h"
#include "storage/sql/values.h"

using namespace SQLite;

namespace {

class DatabaseModificationTrackerPrivate : public DatabaseManagerPrivate
{
public:
    using DatabaseManagerPrivate::DatabaseManagerPrivate;
};

QString modificationColumn(ModificationColumn column)
{
    return columnName<TableType::Modification>(column);
}

const QList<TableType> trackedTables{TableType::BuddyGroup, TableType::Buddy};
const QList<TriggerEvent> trackedEvents{TriggerEvent::Delete, TriggerEvent::Insert, TriggerEvent::Update};

} // namespace

DatabaseModificationTracker::DatabaseModificationTracker(Database *database, QObject *parent)
    : DatabaseManager(new DatabaseModificationTrackerPrivate(database), parent)
{
}

void DatabaseModificationTracker::prepare()
{
    Database *db = database();
    Transaction transaction(db);
    const QString modification = tableName(TableType::Modification);
    db->execute({TableQuery(modification).create(TableModifiers(), true, [](TableQueryBody &body) {
                     body.addColumn(modificationColumn(ModificationColumn::TableName), DataType::Text,
                                    {{ConstraintType::PrimaryKey, QVariant()}});
                     body.addColumn(modificationColumn(ModificationColumn::Timestamp), DataType::Numeric, {},
                                    QVariant::fromValue(NoneValueString(QStringLiteral("CURRENT_TIMESTAMP"))));
                 }),
                 {}});
    for (TableType table : trackedTables) {
        const QString body = ContentQuery(modification)
                                 .insert(QList<ColumnValue>{{modificationColumn(ModificationColumn::TableName),
                                                             tableName(table)}},
                                         OnConflict::Replace);
        for (TriggerEvent event : trackedEvents) {
            const TriggerFire fire(TriggerFireType::After, event, Reference(tableName(table), QStringList()));
            db->execute({TriggerQuery(triggerName(fire, QStringLiteral("Last"))).create(fire, body, false, true), {}});
        }
    }
    transaction.commit();
}

qint64 DatabaseModificationTracker::lastUpdateTimestemp(const QList<TableType> &tables) const
{
    Condition condition;
    for (TableType table : tables) {
        condition = condition
            || Condition(BasicComparisonOperator::Equal,
                         {modificationColumn(ModificationColumn::TableName), tableName(table)});
    }
    const QString latest = strftime(QStringLiteral("%s"),
                                    function(QStringLiteral("max"), modificationColumn(ModificationColumn::Timestamp)));
    const auto result = database()->getResult(
        {Select(false, tableName(TableType::Modification), {latest}).where(condition).toQuery(), {}});
    if (!result || result->rows.isEmpty() || result->rows.first().isEmpty())
        return 0;
    return result->rows.first().first().toLongLong();
}

qint64 DatabaseModificationTracker::lastUpdateTimestemp() const
{
    return lastUpdateTimestemp({});
}
