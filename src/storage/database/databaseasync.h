#pragma once

#include "storage/database/invokeasync.h"
#include "storage/database/transaction.h"

namespace SQLite {
class Database;
}

namespace DatabaseAsync {

// Posts body(database) to the database worker thread, inside a transaction
// on database: committed when the body returns true, rolled back otherwise,
// dropped when context is gone before its turn. No statement of another
// thread runs between the body's statements.
template <typename Body>
void transact(const QObject *context, SQLite::Database *database, Body body)
{
    InvokeAsync<DatabaseCoreAsyncTag>::run(context, [database, body]() mutable {
        // Database worker thread.
        SQLite::Transaction transaction(database, SQLite::TransactionBehavior::Deferred);
        if (body(database))
            transaction.commit();
    });
}

} // namespace DatabaseAsync
