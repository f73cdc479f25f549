#include "storage/database/database.h"

#include "storage/database/databaseobserver.h"
#include "storage/database/sqlcipherdriver.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/typesregistration.h"
#include "storage/sql/values.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

#include <cstdio>

namespace SQLite {

namespace {

const QString versionPragma = QStringLiteral("PRAGMA user_version");
const QString foreignKeysPragma = QStringLiteral("PRAGMA foreign_keys");
constexpr int maxPreparedQueries = 32;
// SQLite's result codes for a file that is no database the key can read.
constexpr int sqliteCorrupt = 11;
constexpr int sqliteNotADatabase = 26;

// What a failed statement is logged as: its leading words up to the table
// (INSERT OR REPLACE INTO t, UPDATE t, DELETE FROM t, SELECT FROM t,
// PRAGMA hexkey =), never its values, which carry passwords and message text.
QString statementSummary(const QString &text)
{
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fromTable(QStringLiteral("\\bFROM\\s+([A-Za-z0-9_.]+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stop(QStringLiteral("['\"(]|\\b(VALUES|SET|WHERE|SELECT)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString summary;
    if (select.match(text).hasMatch()) {
        const QRegularExpressionMatch table = fromTable.match(text);
        summary = table.hasMatch() ? QStringLiteral("SELECT FROM ") + table.captured(1)
                                   : QStringLiteral("SELECT");
    } else {
        const QRegularExpressionMatch match = stop.match(text);
        summary = (match.hasMatch() ? text.left(match.capturedStart()) : text).simplified();
    }
    if (summary.size() > 80)
        summary = summary.left(80) + QStringLiteral("...");
    return summary;
}

// SQLite's own messages may quote a piece of the statement; quoted pieces
// are masked so that no value reaches the log through them.
QString maskedError(const QString &error)
{
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    QString masked = error;
    masked.replace(quoted, QStringLiteral("'...'"));
    return masked;
}

QString hexKey(const QByteArray &key)
{
    return QString::fromLatin1(key.toHex());
}

// A file name as an SQL string literal.
QString fileLiteral(const QString &fileName)
{
    QString path = QDir::toNativeSeparators(fileName);
    path.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

// The KEY of an ATTACH: the same key bytes that "PRAGMA hexkey" gives.
QString attachKey(const QByteArray &key)
{
    return key.isEmpty() ? QStringLiteral("''") : QStringLiteral("X'%1'").arg(hexKey(key));
}

// Whether two names lead to the same file ("a/../b.db" and "b.db", a link
// and its target), so that a copy never removes its own source.
bool sameFile(const QString &first, const QString &second)
{
    const QFileInfo one(first);
    const QFileInfo other(second);
    const QString canonicalOne = one.canonicalFilePath();
    const QString canonicalOther = other.canonicalFilePath();
    if (!canonicalOne.isEmpty() && !canonicalOther.isEmpty())
        return canonicalOne == canonicalOther;
    return QDir::cleanPath(one.absoluteFilePath()) == QDir::cleanPath(other.absoluteFilePath());
}

bool copyFile(const QString &source, const QString &target)
{
    if (target.isEmpty())
        return false;
    if (!QFile::exists(source)) {
        qWarning("%s: file (%s) does not exist", "copy", qPrintable(source));
        return false;
    }
    if (QFile::exists(target)) {
        if (!QFile::remove(target))
            return false;
    } else if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        return false;
    }
    return QFile::copy(source, target);
}

} // namespace

class DatabasePrivate
{
public:
    explicit DatabasePrivate(Database *q, const QString &connectionName,
                             const QString &databaseName)
        : connectionName(connectionName), databaseName(databaseName), q(q)
    {
    }

    bool createDatabase();
    bool openDatabase();
    bool applyEncryptionKey();
    void updateForeignKeysEnabled();
    void changeEncryptionKey(const QByteArray &key);
    bool encryptPlainFile(const QByteArray &key);
    bool reopenHandle();
    void closeDatabase();
    void removeDatabase();
    QString lastError() const { return db.lastError().text(); }
    QSqlQuery execute(const Query &query);
    QSqlQuery executePrepared(const Query &query);
    void logFailure(const char *where, const Query &query, const QSqlQuery &result) const;

    bool foreignKeysEnabled = true;
    bool fileUnreadable = false; // of the last open
    std::optional<int> version;
    const QString connectionName;
    QString databaseName;
    QByteArray encryptionKey;
    mutable QRecursiveMutex mutex;
    QSqlDatabase db;
    QAtomicInteger<int> open = 0; // read without the lock by isOpen()
    QList<DatabaseObserver *> observers; // not owned
    QHash<QString, QSqlQuery> preparedQueries;
    Database *const q;
};

bool DatabasePrivate::createDatabase()
{
    if (!db.isValid()) {
        SqlCipherDriver::registerDriver();
        db = QSqlDatabase::addDatabase(QString::fromLatin1(SqlCipherDriver::driverName()),
                                       connectionName);
    }
    if (!db.isValid()) {
        qWarning("DatabasePrivate::createDatabase: unable to connect to database driver");
        return false;
    }
    db.setDatabaseName(databaseName);
    return true;
}

bool DatabasePrivate::openDatabase()
{
    if (!db.open()) {
        qWarning("DatabasePrivate::openDatabase: can't open database, error(%s)",
                 qPrintable(maskedError(lastError())));
        return false;
    }
    return true;
}

bool DatabasePrivate::applyEncryptionKey()
{
    if (!encryptionKey.isEmpty()) {
        QSqlQuery pragma = execute({QStringLiteral("PRAGMA hexkey = '%1';").arg(hexKey(encryptionKey)), {}});
        if (!pragma.isActive())
            return false;
    }
    // Also without a key: an encrypted file opened without one is not
    // usable, and reporting it open would let every statement fail later.
    QSqlQuery check = execute({ContentQuery(QStringLiteral("sqlite_master")).select({count()}), {}});
    if (check.isActive())
        return true;
    // The driver gives SQLite's (extended) result code; its low byte is the
    // primary code. A wrong key reads as "not a database".
    const int code = check.lastError().nativeErrorCode().toInt() & 0xff;
    fileUnreadable = code == sqliteNotADatabase || code == sqliteCorrupt;
    return false;
}

void DatabasePrivate::updateForeignKeysEnabled()
{
    execute({QStringLiteral("%1 = %2").arg(foreignKeysPragma,
                                           foreignKeysEnabled ? QStringLiteral("ON")
                                                              : QStringLiteral("OFF")),
             {}});
}

// Under the mutex, on an open database.
void DatabasePrivate::changeEncryptionKey(const QByteArray &key)
{
    if (!encryptionKey.isEmpty() || key.isEmpty()) {
        // Without a new key the file stays encrypted with the old one (SQLCipher
        // does not decrypt in place): user data are never written out in the clear.
        encryptionKey = key;
        execute({QStringLiteral("PRAGMA hexrekey = '%1';").arg(hexKey(encryptionKey)), {}});
        return;
    }
    // SQLCipher cannot encrypt a plain file in place ("PRAGMA hexrekey" does
    // nothing there), and the next open with the new key would then fail and
    // the file be replaced: the data are copied into an encrypted file instead.
    // Should that fail, the file stays plain and so does the key it opens with.
    if (!encryptPlainFile(key))
        qWarning("DatabasePrivate::changeEncryptionKey: can't encrypt the open database");
}

// Writes a copy of the open plain file encrypted with key, puts it in the
// file's place and opens the handle on it again. Observers are not told: the
// database stays open with the same content. Under the mutex.
bool DatabasePrivate::encryptPlainFile(const QByteArray &key)
{
    if (databaseName.isEmpty() || databaseName == QLatin1String(":memory:"))
        return false;
    const QString copy = databaseName + QStringLiteral(".encrypting");
    QFile::remove(copy);
    if (!execute({QStringLiteral("ATTACH DATABASE %1 AS encrypting KEY %2;")
                      .arg(fileLiteral(copy), attachKey(key)),
                  {}})
             .isActive()) {
        QFile::remove(copy);
        return false;
    }
    int userVersion = 0;
    {
        QSqlQuery read = execute({versionPragma + QLatin1Char(';'), {}});
        if (read.isActive() && read.next())
            userVersion = read.value(0).toInt();
    }
    const bool exported =
        execute({QStringLiteral("SELECT sqlcipher_export('encrypting');"), {}}).isActive()
        && execute({QStringLiteral("PRAGMA encrypting.user_version = %1;").arg(userVersion), {}})
               .isActive();
    const bool detached = execute({QStringLiteral("DETACH DATABASE encrypting;"), {}}).isActive();
    if (!exported || !detached) {
        QFile::remove(copy);
        return false;
    }
    preparedQueries.clear();
    db.close();
    // rename() replaces the plain file in one step, so no moment exists in
    // which neither file is there.
    const bool replaced = std::rename(QFile::encodeName(copy).constData(),
                                      QFile::encodeName(databaseName).constData())
        == 0;
    if (replaced)
        encryptionKey = key;
    else
        QFile::remove(copy);
    return reopenHandle() && replaced;
}

// Opens the handle again after encryptPlainFile closed it; when that fails
// the database is closed and the observers are told.
bool DatabasePrivate::reopenHandle()
{
    if (openDatabase() && applyEncryptionKey()) {
        updateForeignKeysEnabled();
        return true;
    }
    db.close();
    open = 0;
    const QList<DatabaseObserver *> current = observers;
    for (DatabaseObserver *observer : current) {
        if (observers.contains(observer))
            observer->closed(q);
    }
    return false;
}

void DatabasePrivate::closeDatabase()
{
    preparedQueries.clear();
    if (!db.isOpen())
        return;
    db.close();
    open = 0;
    // An observer may detach or destroy another one from its callback.
    const QList<DatabaseObserver *> current = observers;
    for (DatabaseObserver *observer : current) {
        if (observers.contains(observer))
            observer->closed(q);
    }
}

void DatabasePrivate::removeDatabase()
{
    closeDatabase();
    if (db.isValid()) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
    }
}

QSqlQuery DatabasePrivate::execute(const Query &query)
{
    if (!db.isOpen()) {
        qWarning("DatabasePrivate::execute: database is not open");
        return QSqlQuery(QSqlDatabase());
    }
    if (query.text.isEmpty()) {
        qWarning("DatabasePrivate::execute: query is empty");
        return QSqlQuery(QSqlDatabase());
    }
    if (!query.values.isEmpty())
        return executePrepared(query);
    QSqlQuery result(db);
    result.exec(query.text);
    return result;
}

QSqlQuery DatabasePrivate::executePrepared(const Query &query)
{
    // Statements with values are kept prepared, so a run of inserts parses
    // and allocates once.
    auto it = preparedQueries.find(query.text);
    if (it == preparedQueries.end()) {
        QSqlQuery prepared(db);
        if (!prepared.prepare(query.text))
            return prepared;
        if (preparedQueries.size() >= maxPreparedQueries)
            preparedQueries.erase(preparedQueries.begin());
        it = preparedQueries.insert(query.text, prepared);
    }
    QSqlQuery &prepared = it.value();
    for (const QVariant &value : query.values)
        prepared.addBindValue(value);
    prepared.exec();
    return prepared;
}

void DatabasePrivate::logFailure(const char *where, const Query &query,
                                 const QSqlQuery &result) const
{
    const QString error = db.isOpen() ? maskedError(result.lastError().text())
                                      : QStringLiteral("database is not open");
    qWarning("%s: query(%s) values(%d) failed - %s", where,
             qPrintable(statementSummary(query.text)), int(query.values.size()),
             qPrintable(error));
}

Database::Database(const QString &connectionName, const QString &databaseName)
    : d(std::make_unique<DatabasePrivate>(this, connectionName, databaseName))
{
    static const TypesRegistration registration;
    Q_UNUSED(registration)
}

Database::~Database()
{
    {
        QMutexLocker locker(&d->mutex);
        d->removeDatabase();
        const QList<DatabaseObserver *> current = d->observers;
        for (DatabaseObserver *observer : current)
            observer->removeDatabase(this);
    }
}

QString Database::connectionName() const
{
    return d->connectionName;
}

QString Database::databaseName() const
{
    QMutexLocker locker(&d->mutex);
    return d->databaseName;
}

QByteArray Database::encryptionKey() const
{
    QMutexLocker locker(&d->mutex);
    return d->encryptionKey;
}

bool Database::foreignKeysEnabled() const
{
    QMutexLocker locker(&d->mutex);
    return d->foreignKeysEnabled;
}

bool Database::fileUnreadable() const
{
    QMutexLocker locker(&d->mutex);
    return d->fileUnreadable;
}

bool Database::isOpen() const
{
    return d->open.loadAcquire() != 0;
}

QRecursiveMutex *Database::mutex() const
{
    return &d->mutex;
}

bool Database::open()
{
    QMutexLocker locker(&d->mutex);
    if (d->db.isOpen())
        return true;
    d->fileUnreadable = false;
    if (!d->createDatabase())
        return false;
    if (!d->openDatabase())
        return false;
    if (!d->applyEncryptionKey()) {
        qWarning("DatabasePrivate::openDatabase: can't apply encryption key");
        d->db.close();
        return false;
    }
    d->version.reset();
    d->open = 1;
    d->updateForeignKeysEnabled();
    const QList<DatabaseObserver *> current = d->observers;
    for (DatabaseObserver *observer : current) {
        if (d->observers.contains(observer))
            observer->opened(this, d->databaseName);
    }
    for (DatabaseObserver *observer : current) {
        if (d->observers.contains(observer))
            observer->structureReady(this, d->databaseName);
    }
    return true;
}

bool Database::open(const QString &databaseName)
{
    QMutexLocker locker(&d->mutex);
    if (databaseName != d->databaseName) {
        d->databaseName = databaseName;
        d->closeDatabase();
    }
    return open();
}

void Database::close()
{
    QMutexLocker locker(&d->mutex);
    d->closeDatabase();
}

bool Database::execute(const Query &query)
{
    QMutexLocker locker(&d->mutex);
    QSqlQuery result = d->execute(query);
    if (result.isActive()) {
        result.finish(); // a kept statement must not hold a read open
        return true;
    }
    d->logFailure("Database::execute", query, result);
    return false;
}

std::optional<QueryResult> Database::getResult(const Query &query)
{
    QMutexLocker locker(&d->mutex);
    QSqlQuery result = d->execute(query);
    if (!result.isActive()) {
        d->logFailure("Database::getResult", query, result);
        return std::nullopt;
    }
    QueryResult rows = QueryResult::fromQuery(result);
    result.finish();
    return rows;
}

int Database::version()
{
    QMutexLocker locker(&d->mutex);
    if (!d->db.isOpen()) {
        qWarning("Database::version: database is not open");
        return 0;
    }
    if (d->version)
        return *d->version;
    int version = 0;
    const std::optional<QueryResult> result = getResult({versionPragma, {}});
    if (result && !result->rows.isEmpty() && !result->rows.first().isEmpty())
        version = result->rows.first().first().toInt();
    d->version = version;
    return version;
}

void Database::setVersion(int version)
{
    QMutexLocker locker(&d->mutex);
    if (!d->db.isOpen()) {
        qWarning("Database::setVersion: database is not open");
        return;
    }
    if (d->version && *d->version == version)
        return;
    if (execute({QStringLiteral("%1 = %2").arg(versionPragma, QString::number(version)), {}}))
        d->version = version;
}

void Database::setEncryptionKey(const QByteArray &key)
{
    QMutexLocker locker(&d->mutex);
    if (d->encryptionKey == key)
        return;
    if (d->db.isOpen())
        d->changeEncryptionKey(key);
    else
        d->encryptionKey = key;
}

void Database::setForeignKeysEnabled(bool enabled)
{
    QMutexLocker locker(&d->mutex);
    if (d->foreignKeysEnabled == enabled)
        return;
    d->foreignKeysEnabled = enabled;
    if (d->db.isOpen())
        d->updateForeignKeysEnabled();
}

bool Database::vacuum()
{
    return execute({QStringLiteral("VACUUM;"), {}});
}

bool Database::vacuum(const QString &fileName)
{
    // This SQLCipher predates VACUUM INTO; sqlcipher_export writes the same
    // compacted copy, encrypted with the same key.
    QMutexLocker locker(&d->mutex);
    if (!execute({QStringLiteral("ATTACH DATABASE %1 AS vacuum_copy KEY %2;")
                      .arg(fileLiteral(fileName), attachKey(d->encryptionKey)),
                  {}}))
        return false;
    const bool exported = execute({QStringLiteral("SELECT sqlcipher_export('vacuum_copy');"), {}});
    const bool detached = execute({QStringLiteral("DETACH DATABASE vacuum_copy;"), {}});
    return exported && detached;
}

bool Database::backup(const QString &fileName)
{
    QMutexLocker locker(&d->mutex);
    if (d->databaseName.isEmpty() || fileName.isEmpty() || sameFile(d->databaseName, fileName))
        return false;
    d->closeDatabase();
    return copyFile(d->databaseName, fileName);
}

bool Database::restore(const QString &fileName)
{
    QMutexLocker locker(&d->mutex);
    if (d->databaseName.isEmpty() || fileName.isEmpty() || sameFile(d->databaseName, fileName))
        return false;
    d->closeDatabase();
    return copyFile(fileName, d->databaseName);
}

DatabaseObserver::~DatabaseObserver()
{
    const QList<Database *> current = m_databases;
    for (Database *database : current)
        removeDatabase(database);
}

void DatabaseObserver::addDatabase(Database *database)
{
    if (!database || m_databases.contains(database))
        return;
    QMutexLocker locker(database->mutex());
    m_databases.append(database);
    database->d->observers.append(this);
}

void DatabaseObserver::removeDatabase(Database *database)
{
    if (!m_databases.contains(database))
        return;
    QMutexLocker locker(database->mutex());
    m_databases.removeOne(database);
    database->d->observers.removeOne(this);
}

} // namespace SQLite
