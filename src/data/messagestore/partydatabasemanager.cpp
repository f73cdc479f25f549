#include "data/messagestore/partydatabasemanager.h"

#include "storage/database/database.h"
#include "storage/database/transaction.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/tablecatalogue.h"
#include "storage/sql/tablequery.h"

using namespace SQLite;

namespace {

const ContentQuery partyQuery(tableName(TableType::Party));

QString column(PartyColumn value)
{
    return columnName<TableType::Party>(value);
}

} // namespace

PartyDatabaseManager::PartyDatabaseManager(SQLite::Database *database, QObject *parent)
    : DatabaseManager(database, parent)
{
}

PartyDatabaseManager::~PartyDatabaseManager() = default;

void PartyDatabaseManager::prepare()
{
    Transaction transaction(database(), TransactionBehavior::Deferred);
    database()->execute(
        {TableQuery(tableName(TableType::Party)).create(TableModifiers(), true, [](TableQueryBody &body) {
             body.addColumn(column(PartyColumn::Id), DataType::Text);
             body.addColumn(column(PartyColumn::Type), DataType::Text);
             body.addConstraint({ConstraintType::PrimaryKey,
                                 QStringList{column(PartyColumn::Id), column(PartyColumn::Type)}});
         }),
         {}});
    transaction.commit();
}

void PartyDatabaseManager::addParty(const PartyId &party)
{
    database()->execute({partyQuery.insert({column(PartyColumn::Id), column(PartyColumn::Type)}, 1,
                                           OnConflict::Ignore),
                         {party.id.isNull() ? QString(QLatin1String("")) : party.id,
                          partyTypeName(party.type)}});
}

bool PartyDatabaseManager::partyExists(const PartyId &party)
{
    const Condition condition =
        Condition(BasicComparisonOperator::Equal, {column(PartyColumn::Id), QVariant()})
        && Condition(BasicComparisonOperator::Equal, {column(PartyColumn::Type), QVariant()});
    const auto result = database()->getResult(
        {partyQuery.select({column(PartyColumn::Id)}, condition),
         {party.id, partyTypeName(party.type)}});
    return result && !result->rows.isEmpty();
}
