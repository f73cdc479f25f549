#pragma once

#include "core/readyqobject.h"
#include "storage/database/databaseobserver.h"

#include <functional>
#include <memory>

namespace SQLite {
class Database;
}

class DatabaseManager;

// The private part of every database manager: the observer of its
// database. Managers derive their own private classes from it.
class DatabaseManagerPrivate : public SQLite::DatabaseObserver
{
public:
    explicit DatabaseManagerPrivate(SQLite::Database *database);
    ~DatabaseManagerPrivate() override;

    // Registers with the database; registering again is harmless.
    void initialize();

    // Called with the database's lock held, on the thread that opens or
    // closes it.
    void opened(SQLite::Database *database, const QString &databaseName) override;
    void structureReady(SQLite::Database *database, const QString &databaseName) override;
    void closed(SQLite::Database *database) override;

    // Runs body on the database worker thread inside a transaction on the
    // manager's database: committed when it returns true, rolled back
    // otherwise, dropped when the manager is gone before its turn.
    void executeAsync(std::function<bool()> body);

    SQLite::Database *const database; // not owned
    DatabaseManager *q = nullptr;
};

// The base of every per-feature database manager: it owns some tables of
// the local database, creates or migrates them in prepare() on every open,
// and is ready while its database is open.
class DatabaseManager : public ReadyQObject
{
    Q_OBJECT

public:
    explicit DatabaseManager(SQLite::Database *database, QObject *parent = nullptr);
    ~DatabaseManager() override;

    SQLite::Database *database() const;

protected:
    // Takes ownership of a private part whose database is already set.
    DatabaseManager(DatabaseManagerPrivate *d, QObject *parent);

    // Creates and migrates the manager's tables; runs on every open of the
    // database, on the opening thread, with the database's lock held.
    virtual void prepare() = 0;

    DatabaseManagerPrivate *d_func() const { return d.get(); }

private:
    friend class DatabaseManagerPrivate;

    std::unique_ptr<DatabaseManagerPrivate> d;
};
