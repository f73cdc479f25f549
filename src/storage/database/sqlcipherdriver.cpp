#include "storage/database/sqlcipherdriver.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <QVector>

#include <sqlite3.h>

Q_DECLARE_OPAQUE_POINTER(sqlite3 *)
Q_DECLARE_METATYPE(sqlite3 *)

namespace SQLite {

namespace {

// Prepared statements kept for reuse; beyond this the oldest-looking entry
// is simply dropped.
constexpr int maxCachedStatements = 64;
constexpr int busyTimeoutMs = 5000;

QString errorText(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
}

QSqlError makeError(sqlite3 *db, const QString &driverText, QSqlError::ErrorType type,
                    int code)
{
    return QSqlError(driverText, errorText(db), type, QString::number(code));
}

QVariant::Type typeOfDeclaration(const QString &declaredType)
{
    const QString type = declaredType.toLower();
    if (type.contains(QLatin1String("int")))
        return QVariant::LongLong;
    if (type.contains(QLatin1String("real")) || type.contains(QLatin1String("floa"))
        || type.contains(QLatin1String("doub")))
        return QVariant::Double;
    if (type.contains(QLatin1String("blob")))
        return QVariant::ByteArray;
    if (type.contains(QLatin1String("bool")))
        return QVariant::Bool;
    return QVariant::String;
}

// Whether nothing but blanks follows the statement SQLite compiled. SQLite
// also ends a statement at a NUL character, so text after a NUL counts as
// a further statement and is refused, never silently cut off.
bool onlyWhitespace(const void *tail, const QString &text)
{
    if (!tail)
        return true;
    const QChar *end = text.constData() + text.size();
    for (const auto *chars = static_cast<const QChar *>(tail); chars < end; ++chars) {
        if (!chars->isSpace())
            return false;
    }
    return true;
}

} // namespace

// One statement of a SqlCipherDriver. Rows are read forward as they are
// stepped; going back re-runs the statement.
class SqlCipherResult : public QSqlResult
{
public:
    explicit SqlCipherResult(const SqlCipherDriver *driver)
        : QSqlResult(driver), m_driver(const_cast<SqlCipherDriver *>(driver))
    {
        m_driver->addResult(this);
    }

    ~SqlCipherResult() override
    {
        finalize();
        if (m_driver)
            m_driver->removeResult(this);
    }

    // Called by the driver when it closes: the statement must go first.
    void detachFromDriver()
    {
        finalize();
        m_driver = nullptr;
    }

    QVariant handle() const override { return QVariant(); }

protected:
    bool reset(const QString &query) override
    {
        if (!prepareStatement(query, false))
            return false;
        return run();
    }

    bool prepare(const QString &query) override { return prepareStatement(query, true); }

    // Positional "?" placeholders only: the values are kept in order here,
    // which spares the named-placeholder bookkeeping of QSqlResult on every
    // statement.
    bool savePrepare(const QString &query) override
    {
        m_values.clear();
        setQuery(query);
        return prepare(query);
    }

    // QSqlQuery::addBindValue comes here with the next position.
    void bindValue(int index, const QVariant &value, QSql::ParamType) override
    {
        if (index < 0)
            return;
        if (m_values.size() <= index)
            m_values.resize(index + 1);
        m_values[index] = value;
    }

    void bindValue(const QString &placeholder, const QVariant &value, QSql::ParamType type) override
    {
        // ":n" names the n-th positional value, as QSqlResult does.
        bool ok = false;
        const int index = placeholder.mid(1).toInt(&ok);
        if (placeholder.startsWith(QLatin1Char(':')) && ok)
            bindValue(index, value, type);
    }

    bool exec() override
    {
        if (!m_statement) {
            setLastError(QSqlError(QStringLiteral("Unable to execute statement"),
                                   QStringLiteral("No prepared statement"),
                                   QSqlError::StatementError));
            return false;
        }
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        const QVector<QVariant> &values = m_values;
        const int parameterCount = sqlite3_bind_parameter_count(m_statement);
        if (parameterCount != values.size()) {
            setLastError(QSqlError(QStringLiteral("Unable to bind values"),
                                   QStringLiteral("Parameter count mismatch"),
                                   QSqlError::StatementError));
            setActive(false);
            m_values.clear();
            return false;
        }
        for (int i = 0; i < values.size(); ++i) {
            const int rc = bindOne(i + 1, values.at(i));
            if (rc != SQLITE_OK) {
                setLastError(makeError(db(), QStringLiteral("Unable to bind values"),
                                       QSqlError::StatementError, rc));
                setActive(false);
                m_values.clear();
                return false;
            }
        }
        // Each run binds its own values: a later run with fewer values
        // fails on the count instead of reusing old ones.
        m_values.clear();
        return run();
    }

    bool fetch(int index) override
    {
        if (!m_statement || index < 0)
            return false;
        if (index == at())
            return at() >= 0;
        if (index < at() || (at() < 0 && at() != QSql::BeforeFirstRow)) {
            if (!rewind())
                return false;
        }
        while (at() < index) {
            if (!stepRow())
                return false;
        }
        return true;
    }

    bool fetchFirst() override { return fetch(0); }

    bool fetchLast() override
    {
        if (!m_statement)
            return false;
        if (at() < 0 && !rewind())
            return false;
        int last = at();
        while (stepRow())
            last = at();
        if (last < 0)
            return false;
        return fetch(last);
    }

    QVariant data(int index) override
    {
        if (!m_statement || at() < 0 || index < 0 || index >= sqlite3_column_count(m_statement))
            return QVariant();
        switch (sqlite3_column_type(m_statement, index)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(m_statement, index)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(m_statement, index));
        case SQLITE_BLOB: {
            const void *bytes = sqlite3_column_blob(m_statement, index);
            const int size = sqlite3_column_bytes(m_statement, index);
            return QByteArray(static_cast<const char *>(bytes), size);
        }
        case SQLITE_NULL:
            return QVariant(QVariant::String);
        default: {
            const void *text = sqlite3_column_text16(m_statement, index);
            const int size = sqlite3_column_bytes16(m_statement, index) / int(sizeof(QChar));
            return QString(static_cast<const QChar *>(text), size);
        }
        }
    }

    bool isNull(int index) override
    {
        if (!m_statement || at() < 0 || index < 0 || index >= sqlite3_column_count(m_statement))
            return true;
        return sqlite3_column_type(m_statement, index) == SQLITE_NULL;
    }

    int size() override { return -1; }
    int numRowsAffected() override { return m_rowsAffected; }
    QVariant lastInsertId() const override { return m_lastInsertId; }

    QSqlRecord record() const override
    {
        QSqlRecord record;
        if (!m_statement || !isSelect())
            return record;
        const int columns = sqlite3_column_count(m_statement);
        for (int i = 0; i < columns; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(m_statement, i));
            const char *declared = sqlite3_column_decltype(m_statement, i);
            QSqlField field(name, typeOfDeclaration(QString::fromUtf8(declared)));
            record.append(field);
        }
        return record;
    }

    void detachFromResultSet() override
    {
        if (m_statement)
            sqlite3_reset(m_statement);
    }

private:
    sqlite3 *db() const { return m_driver ? m_driver->m_db : nullptr; }

    bool prepareStatement(const QString &query, bool cacheable)
    {
        finalize();
        setActive(false);
        setSelect(false);
        setAt(QSql::BeforeFirstRow);
        if (!m_driver || !db()) {
            setLastError(QSqlError(QStringLiteral("Unable to prepare statement"),
                                   QStringLiteral("Database is not open"),
                                   QSqlError::ConnectionError));
            return false;
        }
        if (cacheable) {
            m_statement = m_driver->takeCachedStatement(query);
            if (m_statement) {
                m_text = query;
                m_cacheable = true;
                return true;
            }
        }
        const void *tail = nullptr;
        const int rc = sqlite3_prepare16_v2(db(), query.constData(),
                                            int(query.size() * sizeof(QChar)), &m_statement,
                                            &tail);
        if (rc != SQLITE_OK) {
            setLastError(makeError(db(), QStringLiteral("Unable to prepare statement"),
                                   QSqlError::StatementError, rc));
            finalize();
            return false;
        }
        if (!onlyWhitespace(tail, query)) {
            setLastError(QSqlError(QStringLiteral("Unable to prepare statement"),
                                   QStringLiteral("Unable to execute multiple statements at a time"),
                                   QSqlError::StatementError, QString::number(SQLITE_MISUSE)));
            finalize();
            return false;
        }
        if (!m_statement) {
            // Only white space or a comment: nothing to run.
            setLastError(QSqlError(QStringLiteral("Unable to prepare statement"),
                                   QStringLiteral("Empty statement"), QSqlError::StatementError));
            return false;
        }
        m_text = query;
        m_cacheable = cacheable;
        return true;
    }

    int bindOne(int position, const QVariant &value)
    {
        if (value.isNull())
            return sqlite3_bind_null(m_statement, position);
        switch (value.userType()) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(m_statement, position, bytes.constData(), bytes.size(),
                                     SQLITE_TRANSIENT);
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return sqlite3_bind_int(m_statement, position, value.toInt());
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return sqlite3_bind_int64(m_statement, position, value.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return sqlite3_bind_double(m_statement, position, value.toDouble());
        case QMetaType::QDateTime:
            return bindText(position, value.toDateTime().toString(Qt::ISODateWithMs));
        case QMetaType::QString:
            return bindText(position, value.toString());
        default:
            return bindText(position, value.toString());
        }
    }

    int bindText(int position, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(m_statement, position, utf8.constData(), utf8.size(),
                                 SQLITE_TRANSIENT);
    }

    // Runs the statement to its first row (or to its end).
    bool run()
    {
        setAt(QSql::BeforeFirstRow);
        m_pendingRow = false;
        const int rc = sqlite3_step(m_statement);
        m_rowsAffected = sqlite3_changes(db());
        m_lastInsertId = QVariant(qlonglong(sqlite3_last_insert_rowid(db())));
        if (rc == SQLITE_ROW) {
            m_pendingRow = true;
        } else if (rc != SQLITE_DONE) {
            setLastError(makeError(db(), QStringLiteral("Unable to fetch row"),
                                   QSqlError::StatementError, rc));
            sqlite3_reset(m_statement);
            setActive(false);
            return false;
        }
        setSelect(sqlite3_column_count(m_statement) > 0);
        setActive(true);
        if (!m_pendingRow)
            sqlite3_reset(m_statement); // releases locks of a finished statement
        return true;
    }

    bool rewind()
    {
        sqlite3_reset(m_statement);
        setAt(QSql::BeforeFirstRow);
        const int rc = sqlite3_step(m_statement);
        m_pendingRow = (rc == SQLITE_ROW);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            setLastError(makeError(db(), QStringLiteral("Unable to fetch row"),
                                   QSqlError::StatementError, rc));
            return false;
        }
        return true;
    }

    // Moves to the next row; false at the end.
    bool stepRow()
    {
        if (m_pendingRow) {
            m_pendingRow = false;
            setAt(at() < 0 ? 0 : at() + 1);
            return true;
        }
        if (at() < 0) // finished (or never stepped) statement
            return false;
        const int rc = sqlite3_step(m_statement);
        if (rc == SQLITE_ROW) {
            setAt(at() + 1);
            return true;
        }
        if (rc != SQLITE_DONE) {
            setLastError(makeError(db(), QStringLiteral("Unable to fetch row"),
                                   QSqlError::StatementError, rc));
        }
        sqlite3_reset(m_statement);
        setAt(QSql::AfterLastRow);
        return false;
    }

    void finalize()
    {
        if (!m_statement)
            return;
        if (m_cacheable && m_driver)
            m_driver->returnCachedStatement(m_text, m_statement);
        else
            sqlite3_finalize(m_statement);
        m_statement = nullptr;
        m_cacheable = false;
        m_pendingRow = false;
    }

    SqlCipherDriver *m_driver;
    sqlite3_stmt *m_statement = nullptr;
    QString m_text;
    QVector<QVariant> m_values;
    bool m_cacheable = false;
    bool m_pendingRow = false;
    int m_rowsAffected = 0;
    QVariant m_lastInsertId;
};

const char *SqlCipherDriver::driverName()
{
    return "QSQLCIPHER";
}

void SqlCipherDriver::registerDriver()
{
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(QString::fromLatin1(driverName()),
                                        new QSqlDriverCreator<SqlCipherDriver>);
        QSqlDatabase::registerSqlDriver(QStringLiteral("QSQLITE"),
                                        new QSqlDriverCreator<SqlCipherDriver>);
        return true;
    }();
    Q_UNUSED(registered)
}

// Registered when the program starts, before anything could ask for
// "QSQLITE" and so load Qt's plain plugin.
static void registerAtStartup()
{
    SqlCipherDriver::registerDriver();
}
Q_CONSTRUCTOR_FUNCTION(registerAtStartup)

SqlCipherDriver::SqlCipherDriver(QObject *parent) : QSqlDriver(parent)
{
    static const int handleType = qRegisterMetaType<sqlite3 *>("sqlite3*");
    Q_UNUSED(handleType)
}

SqlCipherDriver::~SqlCipherDriver()
{
    close();
}

bool SqlCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case BLOB:
    case SimpleLocking:
    case LowPrecisionNumbers:
        return true;
    default:
        return false;
    }
}

bool SqlCipherDriver::open(const QString &db, const QString &, const QString &, const QString &,
                           int, const QString &)
{
    if (isOpen())
        close();
    const QByteArray path = db.toUtf8();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    sqlite3 *handle = nullptr;
    const int rc = sqlite3_open_v2(path.constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        setLastError(makeError(handle, QStringLiteral("Error opening database"),
                               QSqlError::ConnectionError, rc));
        sqlite3_close_v2(handle);
        setOpenError(true);
        return false;
    }
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    sqlite3_extended_result_codes(handle, 1);
    m_db = handle;
    setOpen(true);
    setOpenError(false);
    return true;
}

void SqlCipherDriver::close()
{
    QList<SqlCipherResult *> results;
    {
        QMutexLocker locker(&m_mutex);
        results = m_results;
        m_results.clear();
    }
    for (SqlCipherResult *result : results)
        result->detachFromDriver();
    clearStatementCache();
    if (m_db) {
        const int rc = sqlite3_close_v2(m_db);
        if (rc != SQLITE_OK)
            setLastError(makeError(m_db, QStringLiteral("Error closing database"),
                                   QSqlError::ConnectionError, rc));
        m_db = nullptr;
    }
    setOpen(false);
    setOpenError(false);
}

QSqlResult *SqlCipherDriver::createResult() const
{
    return new SqlCipherResult(this);
}

bool SqlCipherDriver::executeSimple(const char *statement)
{
    if (!m_db)
        return false;
    const int rc = sqlite3_exec(m_db, statement, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        setLastError(makeError(m_db, QStringLiteral("Unable to run %1").arg(QLatin1String(statement)),
                               QSqlError::TransactionError, rc));
        return false;
    }
    return true;
}

bool SqlCipherDriver::beginTransaction()
{
    return executeSimple("BEGIN");
}

bool SqlCipherDriver::commitTransaction()
{
    return executeSimple("COMMIT");
}

bool SqlCipherDriver::rollbackTransaction()
{
    return executeSimple("ROLLBACK");
}

QStringList SqlCipherDriver::tables(QSql::TableType type) const
{
    QStringList result;
    if (!m_db)
        return result;
    QString statement;
    if (type == QSql::Tables)
        statement = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    else if (type == QSql::Views)
        statement = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'");
    else if (type == QSql::SystemTables)
        return {QStringLiteral("sqlite_master")};
    else
        statement = QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare16_v2(m_db, statement.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return result;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW)
        result.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    return result;
}

QSqlRecord SqlCipherDriver::record(const QString &tableName) const
{
    QSqlRecord record;
    if (!m_db)
        return record;
    const QString statement = QStringLiteral("PRAGMA table_info(%1)")
                                  .arg(escapeIdentifier(tableName, TableName));
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare16_v2(m_db, statement.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return record;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2)));
        record.append(QSqlField(name, typeOfDeclaration(type)));
    }
    sqlite3_finalize(stmt);
    return record;
}

QString SqlCipherDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QVariant SqlCipherDriver::handle() const
{
    return QVariant::fromValue(m_db);
}

sqlite3_stmt *SqlCipherDriver::takeCachedStatement(const QString &text)
{
    QMutexLocker locker(&m_mutex);
    return m_cache.take(text);
}

void SqlCipherDriver::returnCachedStatement(const QString &text, sqlite3_stmt *statement)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    QMutexLocker locker(&m_mutex);
    if (!m_db || m_cache.contains(text)) {
        locker.unlock();
        sqlite3_finalize(statement);
        return;
    }
    if (m_cache.size() >= maxCachedStatements) {
        auto it = m_cache.begin();
        sqlite3_finalize(it.value());
        m_cache.erase(it);
    }
    m_cache.insert(text, statement);
}

void SqlCipherDriver::addResult(SqlCipherResult *result)
{
    QMutexLocker locker(&m_mutex);
    m_results.append(result);
}

void SqlCipherDriver::removeResult(SqlCipherResult *result)
{
    QMutexLocker locker(&m_mutex);
    m_results.removeOne(result);
}

void SqlCipherDriver::clearStatementCache()
{
    QMutexLocker locker(&m_mutex);
    for (sqlite3_stmt *statement : qAsConst(m_cache))
        sqlite3_finalize(statement);
    m_cache.clear();
}

} // namespace SQLite
