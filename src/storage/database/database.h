#pragma once

#include "storage/sql/queryresult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

class QRecursiveMutex;

namespace SQLite {

class DatabaseObserver;
class DatabasePrivate;

// A statement and the values of its "?" placeholders, in order.
struct Query
{
    QString text;
    QList<QVariant> values;
};

// One connection to one encrypted SQLite file, through our SQLCipher driver.
// Every statement, open, close and transaction holds the database's
// recursive mutex, so the one connection may be used from the GUI thread,
// the database worker thread and other threads without statements
// interleaving. Observers are told of opening and closing with the mutex
// held.
class Database
{
public:
    explicit Database(const QString &connectionName, const QString &databaseName = QString());
    virtual ~Database();

    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Any thread.
    QString connectionName() const;
    QString databaseName() const;
    QByteArray encryptionKey() const;
    bool foreignKeysEnabled() const;
    bool isOpen() const;

    // Any thread; observers run on the calling thread.
    bool open();
    bool open(const QString &databaseName);
    void close();
    // Whether the last failed open() found a file that the key cannot read
    // (a wrong key, a damaged file), as opposed to a file that could not be
    // reached at that moment (busy, an I/O error).
    bool fileUnreadable() const;

    // Any thread.
    bool execute(const Query &query);
    std::optional<QueryResult> getResult(const Query &query);

    // The schema version kept in the file's user version.
    int version();
    void setVersion(int version);

    // Re-keys an open file at once; a closed one uses the key at its next open.
    void setEncryptionKey(const QByteArray &key);
    void setForeignKeysEnabled(bool enabled);

    bool vacuum();
    // Writes a compacted copy, encrypted with the same key, into fileName.
    bool vacuum(const QString &fileName);
    // Both close the database and leave it closed.
    bool backup(const QString &fileName);
    bool restore(const QString &fileName);

private:
    friend class DatabaseObserver;
    friend class DatabasePrivate;
    friend class Transaction;

    QRecursiveMutex *mutex() const;

    std::unique_ptr<DatabasePrivate> d;
};

} // namespace SQLite
