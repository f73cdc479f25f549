#include "storage/database/transaction.h"

#include "storage/database/database.h"

#include <QRecursiveMutex>

namespace SQLite {

class TransactionPrivate
{
public:
    bool started = false;
    TransactionBehavior behavior = TransactionBehavior::Deferred;
    Database *database = nullptr; // not owned
    QRecursiveMutex *mutex = nullptr; // the database's lock, not owned

    void begin()
    {
        mutex->lock();
        started = database->execute({QStringLiteral("BEGIN %1").arg(toString(behavior)), {}});
        if (!started)
            mutex->unlock();
    }
};

QString toString(TransactionBehavior behavior)
{
    switch (behavior) {
    case TransactionBehavior::Deferred:
        return QStringLiteral("DEFERRED");
    case TransactionBehavior::Immediate:
        return QStringLiteral("IMMEDIATE");
    case TransactionBehavior::Exclusive:
        return QStringLiteral("EXCLUSIVE");
    }
    return QString();
}

Transaction::Transaction(Database *database, TransactionBehavior behavior)
    : d(std::make_unique<TransactionPrivate>())
{
    d->behavior = behavior;
    d->database = database;
    if (!database)
        return;
    d->mutex = database->mutex();
    d->begin();
}

Transaction::~Transaction()
{
    end(QStringLiteral("ROLLBACK"));
}

Transaction::Transaction(Transaction &&other) noexcept : d(std::move(other.d))
{
}

Transaction &Transaction::operator=(Transaction &&other) noexcept
{
    if (this != &other) {
        end(QStringLiteral("ROLLBACK"));
        d = std::move(other.d);
    }
    return *this;
}

bool Transaction::isStarted() const
{
    return d && d->started;
}

void Transaction::commit()
{
    end(QStringLiteral("COMMIT"));
}

void Transaction::rollback()
{
    end(QStringLiteral("ROLLBACK"));
}

void Transaction::restart()
{
    if (!d || d->started || !d->database)
        return;
    d->begin();
}

void Transaction::end(const QString &statement)
{
    if (!d || !d->started)
        return;
    d->started = false;
    const bool ended = d->database->execute({statement, {}});
    if (!ended && statement == QLatin1String("COMMIT")) {
        // A COMMIT that fails (a deferred foreign key broken, the file busy)
        // leaves SQLite inside the transaction, and every later statement of
        // every thread would join it and be lost when the file closes.
        d->database->execute({QStringLiteral("ROLLBACK"), {}});
    }
    d->mutex->unlock();
}

} // namespace SQLite
