#include "storage/database/databasemanager.h"

#include "storage/database/database.h"
#include "storage/database/databaseasync.h"

DatabaseManagerPrivate::DatabaseManagerPrivate(SQLite::Database *database) : database(database)
{
}

DatabaseManagerPrivate::~DatabaseManagerPrivate() = default;

void DatabaseManagerPrivate::initialize()
{
    addDatabase(database);
}

void DatabaseManagerPrivate::opened(SQLite::Database *, const QString &)
{
    q->prepare();
    if (!q->isReady())
        q->setReady(true);
}

void DatabaseManagerPrivate::structureReady(SQLite::Database *, const QString &)
{
}

void DatabaseManagerPrivate::closed(SQLite::Database *)
{
    if (q->isReady())
        q->setReady(false);
}

void DatabaseManagerPrivate::executeAsync(std::function<bool()> body)
{
    DatabaseAsync::transact(q, database, [body](SQLite::Database *) {
        // Database worker thread.
        return body();
    });
}

DatabaseManager::DatabaseManager(SQLite::Database *database, QObject *parent)
    : DatabaseManager(new DatabaseManagerPrivate(database), parent)
{
}

DatabaseManager::DatabaseManager(DatabaseManagerPrivate *d, QObject *parent)
    : ReadyQObject(parent), d(d)
{
    d->q = this;
    d->initialize();
}

DatabaseManager::~DatabaseManager()
{
    d.reset();
}

SQLite::Database *DatabaseManager::database() const
{
    return d->database;
}
