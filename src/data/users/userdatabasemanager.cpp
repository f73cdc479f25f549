#include "data/users/userdatabasemanager.h"

#include "storage/database/database.h"
#include "storage/database/databaseasync.h"
#include "storage/database/invokeasync.h"
#include "storage/database/transaction.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/tablecatalogue.h"
#include "storage/sql/tablequery.h"

#include <QSet>

using namespace SQLite;

namespace {

QString table()
{
    return tableName(TableType::User);
}

QString column(UserColumn c)
{
    return columnName<TableType::User>(c);
}

QStringList allColumns()
{
    QStringList columns;
    for (int i = 0; i <= int(UserColumn::DepartmentId); ++i)
        columns.append(column(UserColumn(i)));
    return columns;
}

// The thirteen values of a row, in table order.
QList<QVariant> rowValues(const CoreUser &user)
{
    QVariant kivId(QVariant::LongLong); // NULL for every source but the PBX
    if (user.sourceType == UserSourceType::Kiv)
        kivId = qlonglong(user.kivID.value_or(0));
    // A NOT NULL text column never gets a null text.
    const auto text = [](const QString &value) { return value.isNull() ? QStringLiteral("") : value; };
    return {text(user.id),
            StringConverter<UserSourceType>::toString(user.sourceType),
            qlonglong(quint32(user.attributes)),
            kivId,
            text(user.firstName),
            text(user.lastName),
            text(user.workPhoneNumber),
            text(user.mobilePhoneNumber),
            text(user.homePhoneNumber),
            text(user.did),
            text(user.email),
            text(user.imageFile),
            text(user.departmentID)};
}

QList<ColumnValue> placeholders(const QStringList &columns)
{
    QList<ColumnValue> values;
    for (const QString &name : columns)
        values.append({name, QVariant()});
    return values;
}

Condition idIs()
{
    return Condition(BasicComparisonOperator::Equal, {column(UserColumn::Id), QVariant()});
}

Query insertQuery(const CoreUser &user)
{
    static const QString text = ContentQuery(table()).insert(placeholders(allColumns()));
    return {text, rowValues(user)};
}

Query updateQuery(const CoreUser &user)
{
    static const QString text = ContentQuery(table()).update(placeholders(allColumns()), idIs());
    QList<QVariant> values = rowValues(user);
    values.append(user.id);
    return {text, values};
}

Query removeQuery(const QString &id)
{
    static const QString text = ContentQuery(table()).remove(idIs());
    return {text, {id}};
}

QString textAt(const QList<QVariant> &row, int position)
{
    const QString text = row.value(position).toString();
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

class UserDatabaseManagerPrivate : public DatabaseManagerPrivate
{
public:
    UserDatabaseManagerPrivate(Database *database, Database *oldDatabase)
        : DatabaseManagerPrivate(database)
        , oldDatabase(oldDatabase)
    {
    }

    // Inside the opening of the main database, after every manager of it
    // prepared its tables.
    void structureReady(Database *db, const QString &name) override;

    QList<CoreUser> takeOverOldUsers() const;

    Database *const oldDatabase; // not owned, not observed
};

void UserDatabaseManagerPrivate::structureReady(Database *db, const QString &name)
{
    DatabaseManagerPrivate::structureReady(db, name);
    const int version = database->version();
    if (version > 8)
        return;
    QList<CoreUser> users = takeOverOldUsers();
    if (users.isEmpty())
        return;
    if (version != 0) {
        const auto existing = database->getResult({ContentQuery(table()).select({column(UserColumn::Id)}), {}});
        if (existing) {
            QSet<QString> ids;
            for (const auto &row : existing->rows)
                ids.insert(row.value(0).toString());
            users.erase(std::remove_if(users.begin(), users.end(),
                                       [&ids](const CoreUser &user) { return ids.contains(user.id); }),
                        users.end());
        }
    }
    if (users.isEmpty())
        return;
    Transaction transaction(database);
    bool any = false;
    for (const CoreUser &user : users)
        any = database->execute(insertQuery(user)) || any;
    if (any)
        transaction.commit();
}

// Local and imported users of the older file. Rows too short for the
// positions read are skipped.
QList<CoreUser> UserDatabaseManagerPrivate::takeOverOldUsers() const
{
    QList<CoreUser> users;
    if (!oldDatabase || !oldDatabase->isOpen())
        return users;
    const auto result = oldDatabase->getResult({ContentQuery(table()).select(), {}});
    if (!result)
        return users;
    for (const QList<QVariant> &row : result->rows) {
        if (row.size() < 17) {
            qWarning("UserDatabaseManagerPrivate::structureReady: skipped an older row of %d columns",
                     int(row.size()));
            continue;
        }
        const QString sourceText = row.at(12).toString();
        UserSourceType source;
        if (sourceText == QLatin1String("Kiv"))
            source = UserSourceType::Kiv;
        else if (sourceText == QLatin1String("Local"))
            source = UserSourceType::Vesto;
        else if (sourceText == QLatin1String("OldLocal"))
            source = UserSourceType::Dovra;
        else
            source = StringConverter<UserSourceType>::fromString(sourceText);
        if (source != UserSourceType::Vesto && source != UserSourceType::Imported)
            continue;
        if (row.at(0).toBool())
            continue;
        CoreUser user;
        user.id = row.at(1).toString();
        user.sourceType = source;
        user.firstName = row.at(4).toString();
        user.lastName = row.at(5).toString();
        user.workPhoneNumber = row.at(6).toString();
        user.mobilePhoneNumber = row.at(7).toString();
        user.homePhoneNumber = row.at(8).toString();
        user.email = row.at(9).toString();
        user.imageFile = row.at(14).toString();
        user.did = row.at(16).toString();
        users.append(user);
    }
    return users;
}

UserDatabaseManager::UserDatabaseManager(Database *database, Database *oldDatabase, QObject *parent)
    : DatabaseManager(new UserDatabaseManagerPrivate(database, oldDatabase), parent)
{
}

UserDatabaseManager::~UserDatabaseManager() = default;

UserDatabaseManagerPrivate *UserDatabaseManager::d() const
{
    return static_cast<UserDatabaseManagerPrivate *>(d_func());
}

bool UserDatabaseManager::checkReady(const char *operation) const
{
    if (isReady())
        return true;
    qWarning("UserDatabaseManager::%s: manager is not ready", operation);
    return false;
}

void UserDatabaseManager::prepare()
{
    Database *db = database();
    Transaction transaction(db, TransactionBehavior::Deferred);
    db->execute({TableQuery(table()).create(TableModifiers(), true,
                                            [](TableQueryBody &body) {
                                                body.addColumn(column(UserColumn::Id), DataType::Text,
                                                               {{ConstraintType::PrimaryKey, QVariant()}});
                                                body.addColumn(column(UserColumn::SourceType), DataType::Text);
                                                body.addColumn(column(UserColumn::Attributes), DataType::Integer);
                                                body.addColumn(column(UserColumn::KivId), DataType::Integer, {});
                                                for (int c = int(UserColumn::FirstName);
                                                     c <= int(UserColumn::DepartmentId); ++c)
                                                    body.addColumn(column(UserColumn(c)), DataType::Text, {});
                                            }),
                 {}});
    const int version = db->version();
    if (version >= 1 && version <= 14)
        db->execute({TableQuery(table()).addColumn(column(UserColumn::DepartmentId), DataType::Text, {}), {}});
    transaction.commit();
}

QList<CoreUser> UserDatabaseManager::users() const
{
    QList<CoreUser> users;
    if (!checkReady("users"))
        return users;
    // By position, so that a table that lacks trailing columns still reads.
    const auto result = database()->getResult({ContentQuery(table()).select(), {}});
    if (!result)
        return users;
    users.reserve(result->rows.size());
    for (const QList<QVariant> &row : result->rows) {
        CoreUser user;
        user.id = textAt(row, 0);
        user.sourceType = StringConverter<UserSourceType>::fromString(row.value(1).toString());
        user.attributes = UserAttributes(row.value(2).toUInt());
        if (user.sourceType == UserSourceType::Kiv)
            user.kivID = KivID(row.value(3).toInt());
        user.firstName = textAt(row, 4);
        user.lastName = textAt(row, 5);
        user.workPhoneNumber = textAt(row, 6);
        user.mobilePhoneNumber = textAt(row, 7);
        user.homePhoneNumber = textAt(row, 8);
        user.did = textAt(row, 9);
        user.email = textAt(row, 10);
        user.imageFile = textAt(row, 11);
        user.departmentID = textAt(row, 12);
        users.append(user);
    }
    return users;
}

namespace {

// One statement on the database worker thread, dropped when the guard is gone.
void post(const QObject *guard, Database *db, const Query &query)
{
    InvokeAsync<DatabaseCoreAsyncTag>::run(guard, [db, query] {
        // Database worker thread.
        db->execute(query);
    });
}

// One transaction of statements, committed when any succeeded (or always).
void postAll(const QObject *guard, Database *db, const QList<Query> &queries, bool alwaysCommit)
{
    DatabaseAsync::transact(guard, db, [queries, alwaysCommit](Database *database) {
        // Database worker thread.
        bool any = false;
        for (const Query &query : queries)
            any = database->execute(query) || any;
        return any || alwaysCommit;
    });
}

} // namespace

void UserDatabaseManager::setUsers(const QList<CoreUser> &users)
{
    if (!checkReady("setUsers"))
        return;
    QList<Query> queries;
    queries.reserve(users.size() + 1);
    queries.append({ContentQuery(table()).remove(), {}});
    for (const CoreUser &user : users)
        queries.append(insertQuery(user));
    postAll(this, database(), queries, true);
}

void UserDatabaseManager::replaceUsersOfSource(UserSourceType sourceType, const QList<CoreUser> &users)
{
    if (!checkReady("replaceUsersOfSource"))
        return;
    const QString sourceText = StringConverter<UserSourceType>::toString(sourceType);
    DatabaseAsync::transact(this, database(), [users, sourceText](Database *db) {
        // Database worker thread. Rows of other sources whose ids the list
        // brings are updated in place; the rest is inserted (plain inserts:
        // a conflict clause would cost three times as much).
        const Condition sourceIs(BasicComparisonOperator::Equal, {column(UserColumn::SourceType), QVariant()});
        db->execute({ContentQuery(table()).remove(sourceIs), {sourceText}});
        QSet<QString> others;
        const auto existing = db->getResult({ContentQuery(table()).select({column(UserColumn::Id)}), {}});
        if (existing) {
            for (const auto &row : existing->rows)
                others.insert(row.value(0).toString());
        }
        for (const CoreUser &user : users)
            db->execute(others.contains(user.id) ? updateQuery(user) : insertQuery(user));
        return true;
    });
}

void UserDatabaseManager::addUser(const CoreUser &user)
{
    if (checkReady("addUser"))
        post(this, database(), insertQuery(user));
}

void UserDatabaseManager::addUsers(const QList<CoreUser> &users)
{
    if (!checkReady("addUsers") || users.isEmpty())
        return;
    QList<Query> queries;
    queries.reserve(users.size());
    for (const CoreUser &user : users)
        queries.append(insertQuery(user));
    postAll(this, database(), queries, false);
}

void UserDatabaseManager::updateUser(const CoreUser &user)
{
    if (checkReady("updateUser"))
        post(this, database(), updateQuery(user));
}

void UserDatabaseManager::updateUsers(const QList<CoreUser> &users)
{
    if (!checkReady("updateUsers") || users.isEmpty())
        return;
    QList<Query> queries;
    for (const CoreUser &user : users)
        queries.append(updateQuery(user));
    postAll(this, database(), queries, false);
}

void UserDatabaseManager::removeUser(const QString &id)
{
    if (checkReady("removeUser"))
        post(this, database(), removeQuery(id));
}

void UserDatabaseManager::removeUsers(const QStringList &ids)
{
    if (!checkReady("removeUsers") || ids.isEmpty())
        return;
    QList<Query> queries;
    for (const QString &id : ids)
        queries.append(removeQuery(id));
    postAll(this, database(), queries, false);
}

void UserDatabaseManager::updateColumn(const char *operation, const QString &id, int c, const QVariant &value)
{
    if (!checkReady(operation))
        return;
    const QString text = ContentQuery(table()).update({{column(UserColumn(c)), QVariant()}}, idIs());
    post(this, database(), {text, {value, id}});
}

void UserDatabaseManager::updateUserAttributes(const QString &id, UserAttributes attributes)
{
    updateColumn("updateUserAttributes", id, int(UserColumn::Attributes), qlonglong(quint32(attributes)));
}

void UserDatabaseManager::updateUserKivID(const QString &id, const std::optional<KivID> &kivID)
{
    updateColumn("updateUserKivID", id, int(UserColumn::KivId),
                 kivID ? QVariant(qlonglong(*kivID)) : QVariant(QVariant::LongLong));
}

#define VESTO_USER_TEXT_UPDATE(Name, Column)                                                                  \
    void UserDatabaseManager::Name(const QString &id, const QString &value)                                  \
    {                                                                                                        \
        updateColumn(#Name, id, int(UserColumn::Column), value.isNull() ? QStringLiteral("") : value);       \
    }

VESTO_USER_TEXT_UPDATE(updateUserFirstName, FirstName)
VESTO_USER_TEXT_UPDATE(updateUserLastName, LastName)
VESTO_USER_TEXT_UPDATE(updateUserWorkPhoneNumber, WorkPhoneNumber)
VESTO_USER_TEXT_UPDATE(updateUserMobilePhoneNumber, MobilePhoneNumber)
VESTO_USER_TEXT_UPDATE(updateUserHomePhoneNumber, HomePhoneNumber)
VESTO_USER_TEXT_UPDATE(updateUserDID, Did)
VESTO_USER_TEXT_UPDATE(updateUserEmail, Email)
VESTO_USER_TEXT_UPDATE(updateUserImageFile, ImageFile)
VESTO_USER_TEXT_UPDATE(updateUserDepartmentID, DepartmentId)

#undef VESTO_USER_TEXT_UPDATE
