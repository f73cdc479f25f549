#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSqlDriver>

struct sqlite3;
struct sqlite3_stmt;

namespace SQLite {

class SqlCipherResult;

// A Qt SQL driver over libsqlcipher, so that "PRAGMA hexkey" really
// encrypts the file (Qt's own SQLite plugin links plain SQLite and ignores
// it). The connection is opened in SQLite's serialised mode; the database
// object that owns it also serialises every statement under its own
// recursive mutex, so one connection may be used from several threads one
// statement at a time.
//
// Statements with bound values are kept prepared in a small cache keyed by
// their text and reused, so repeated inserts do not parse their SQL again.
class SqlCipherDriver : public QSqlDriver
{
    Q_OBJECT

public:
    // The name under which the driver is registered with QSqlDatabase.
    static const char *driverName();
    // Registers the driver (once per process). It is also registered as
    // "QSQLITE", so nothing in this process can load Qt's plain SQLite
    // plugin, whose files would be written in the clear.
    static void registerDriver();

    explicit SqlCipherDriver(QObject *parent = nullptr);
    ~SqlCipherDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password,
              const QString &host, int port, const QString &options) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;

private:
    friend class SqlCipherResult;

    bool executeSimple(const char *statement);
    // Any thread, under the caller's database lock.
    sqlite3_stmt *takeCachedStatement(const QString &text);
    void returnCachedStatement(const QString &text, sqlite3_stmt *statement);
    void addResult(SqlCipherResult *result);
    void removeResult(SqlCipherResult *result);
    void clearStatementCache();

    sqlite3 *m_db = nullptr;
    mutable QMutex m_mutex; // guards the cache and the result list
    QHash<QString, sqlite3_stmt *> m_cache;
    QList<SqlCipherResult *> m_results;
};

} // namespace SQLite
