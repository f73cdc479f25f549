#pragma once

#include <QString>

#include <memory>

namespace SQLite {

class Database;
class TransactionPrivate;

enum class TransactionBehavior : qint32 { Deferred = 0, Immediate = 1, Exclusive = 2 };
QString toString(TransactionBehavior behavior);

// A scoped transaction. From BEGIN to COMMIT or ROLLBACK it holds the
// database's recursive mutex, so no statement of another thread runs in
// between; it rolls back when destroyed uncommitted. It must be committed,
// rolled back and destroyed on the thread that began it. Transactions do not
// nest: one begun inside another on the same thread is not started and its
// statements belong to the outer one.
class Transaction
{
public:
    explicit Transaction(Database *database,
                         TransactionBehavior behavior = TransactionBehavior::Deferred);
    ~Transaction();

    Transaction(Transaction &&other) noexcept;
    Transaction &operator=(Transaction &&other) noexcept;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isStarted() const;
    // A COMMIT that fails is followed by a ROLLBACK, so the connection is
    // never left inside a transaction that nobody ends.
    void commit();
    void rollback();
    // Begins again after a commit or rollback; nothing while started.
    void restart();

private:
    void end(const QString &statement);

    std::unique_ptr<TransactionPrivate> d;
};

} // namespace SQLite
