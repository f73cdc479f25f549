#include "storage/database/database.h"
#include "storage/database/databaseobserver.h"
#include "storage/database/sqlcipherdriver.h"
#include "storage/sql/contentquery.h"

#include "support/testmain.h"

#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

using namespace SQLite;

namespace {

const QByteArray key1 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const QByteArray key2 = QByteArray(32, '\x5a');

class RecordingObserver : public DatabaseObserver
{
public:
    void opened(Database *, const QString &name) override { events << QStringLiteral("opened:") + QFileInfo(name).fileName(); }
    void structureReady(Database *, const QString &name) override { events << QStringLiteral("ready:") + QFileInfo(name).fileName(); }
    void closed(Database *) override { events << QStringLiteral("closed"); }
    QStringList events;
};

// Collects warnings while alive.
class MessageLog
{
public:
    MessageLog() { s_current = this; m_previous = qInstallMessageHandler(&MessageLog::handler); }
    ~MessageLog() { qInstallMessageHandler(m_previous); s_current = nullptr; }
    QStringList messages;

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        if (s_current)
            s_current->messages << text;
    }
    static MessageLog *s_current;
    QtMessageHandler m_previous = nullptr;
};
MessageLog *MessageLog::s_current = nullptr;

struct ShellResult
{
    int exitCode = -1;
    QString output;
};

ShellResult runShell(const QString &file, const QString &script)
{
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("sqlcipher"), {file});
    if (!shell.waitForStarted())
        return {};
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished();
    return {shell.exitCode(), QString::fromUtf8(shell.readAll())};
}

QString hexKeyPragma(const QByteArray &key)
{
    return QStringLiteral("PRAGMA hexkey = '%1';\n").arg(QString::fromLatin1(key.toHex()));
}

} // namespace

class tst_Database : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyedFileIsEncryptedOnDisk();
    void emptyKeyWritesPlainFile();
    void wrongKeyRefusesOpen();
    void rekeyReencryptsOpenFile();
    void keyGivenToOpenPlainFileEncryptsIt();
    void observersFollowOpenAndClose();
    void observerDestroyedFirstIsNotCalled();
    void versionIsCachedPerOpen();
    void boundValuesAndResults();
    void failedStatementLogsNoValues();
    void statementsFromSeveralThreads();
    void plainSqlitePluginIsNeverUsed();
    void backupAndRestore();
    void vacuumIntoCopy();
    void multipleStatementsAreRefused();

private:
    QString newConnection() { return QStringLiteral("tst_database_%1").arg(++m_counter); }
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    int m_counter = 0;
};

void tst_Database::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_Database::cleanup()
{
    m_dir.reset();
}

void tst_Database::keyedFileIsEncryptedOnDisk()
{
    const QString file = path(QStringLiteral("keyed.db"));
    {
        Database db(newConnection(), file);
        db.setEncryptionKey(key1);
        QVERIFY(db.open());
        QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a TEXT);"), {}}));
        QVERIFY(db.execute({ContentQuery(QStringLiteral("t")).insert(QList<ColumnValue>{{QStringLiteral("a"), QStringLiteral("hello secret")}}), {}}));
        db.close();
    }
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(!bytes.contains("hello secret"));

    if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty())
        QSKIP("sqlcipher shell not installed");
    const ShellResult withKey = runShell(file, hexKeyPragma(key1) + QStringLiteral("SELECT a FROM t;\n"));
    QCOMPARE(withKey.output.trimmed(), QStringLiteral("hello secret"));
    const ShellResult withoutKey = runShell(file, QStringLiteral("SELECT a FROM t;\n"));
    QVERIFY(!withoutKey.output.contains(QLatin1String("hello secret")));
    QVERIFY(withoutKey.output.contains(QLatin1String("not a database")));
}

void tst_Database::emptyKeyWritesPlainFile()
{
    const QString file = path(QStringLiteral("plain.db"));
    {
        Database db(newConnection(), file);
        QVERIFY(db.open());
        QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a);"), {}}));
    }
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.read(15) == "SQLite format 3");
}

void tst_Database::wrongKeyRefusesOpen()
{
    const QString file = path(QStringLiteral("wrong.db"));
    {
        Database db(newConnection(), file);
        db.setEncryptionKey(key1);
        QVERIFY(db.open());
        QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a);"), {}}));
    }
    Database db(newConnection(), file);
    db.setEncryptionKey(key2);
    RecordingObserver observer;
    observer.addDatabase(&db);
    MessageLog log;
    QVERIFY(!db.open());
    QVERIFY(!db.isOpen());
    QVERIFY(observer.events.isEmpty());
    QVERIFY(log.messages.contains(QStringLiteral("DatabasePrivate::openDatabase: can't apply encryption key")));
    for (const QString &message : qAsConst(log.messages)) {
        QVERIFY2(!message.contains(QString::fromLatin1(key2.toHex())), qPrintable(message));
    }

    // Without any key the encrypted file is not reported open either.
    db.setEncryptionKey(QByteArray());
    QVERIFY(!db.open());
    QVERIFY(observer.events.isEmpty());

    db.setEncryptionKey(key1);
    QVERIFY(db.open());
    QCOMPARE(observer.events, QStringList({QStringLiteral("opened:wrong.db"), QStringLiteral("ready:wrong.db")}));
}

void tst_Database::rekeyReencryptsOpenFile()
{
    const QString file = path(QStringLiteral("rekey.db"));
    {
        Database db(newConnection(), file);
        db.setEncryptionKey(key1);
        QVERIFY(db.open());
        QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a);"), {}}));
        QVERIFY(db.execute({QStringLiteral("INSERT INTO t VALUES (7);"), {}}));
        db.setEncryptionKey(key2);
        QCOMPARE(db.encryptionKey(), key2);
    }
    {
        Database db(newConnection(), file);
        db.setEncryptionKey(key1);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
        QVERIFY(!db.open());
    }
    Database db(newConnection(), file);
    db.setEncryptionKey(key2);
    QVERIFY(db.open());
    const auto result = db.getResult({QStringLiteral("SELECT a FROM t;"), {}});
    QVERIFY(result);
    QCOMPARE(result->rows.size(), 1);
    QCOMPARE(result->rows.first().first().toInt(), 7);
}

void tst_Database::keyGivenToOpenPlainFileEncryptsIt()
{
    const QString file = path(QStringLiteral("plain then keyed.db"));
    const auto header = [&file] {
        QFile raw(file);
        return raw.open(QIODevice::ReadOnly) ? raw.read(16) : QByteArray();
    };
    {
        Database db(newConnection(), file);
        RecordingObserver observer;
        observer.addDatabase(&db);
        QVERIFY(db.open());
        QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a);"), {}}));
        QVERIFY(db.execute({QStringLiteral("INSERT INTO t VALUES (?);"), {7}}));
        db.setVersion(5);
        QVERIFY(header().startsWith("SQLite format 3"));

        db.setEncryptionKey(key1);
        QVERIFY(!header().startsWith("SQLite format 3"));
        QVERIFY(db.isOpen());
        QCOMPARE(observer.events, QStringList({QStringLiteral("opened:plain then keyed.db"),
                                               QStringLiteral("ready:plain then keyed.db")}));
        QVERIFY(db.execute({QStringLiteral("INSERT INTO t VALUES (?);"), {8}}));
        QCOMPARE(db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}})->rows.first().first().toInt(), 2);

        // Taking the key away never writes the data out in the clear.
        db.setEncryptionKey(QByteArray());
        QVERIFY(!header().startsWith("SQLite format 3"));
    }
    QVERIFY(!QFile::exists(file + QStringLiteral(".encrypting")));
    {
        Database db(newConnection(), file);
        db.setEncryptionKey(key1);
        QVERIFY(db.open());
        QCOMPARE(db.version(), 5);
        QCOMPARE(db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}})->rows.first().first().toInt(), 2);
    }

    // When the encrypted copy cannot be written, the file stays plain and
    // keeps opening without a key, instead of being unreadable with it.
    const QString plain = path(QStringLiteral("stays plain.db"));
    QVERIFY(QDir().mkpath(plain + QStringLiteral(".encrypting/blocked")));
    {
        Database db(newConnection(), plain);
        QVERIFY(db.open());
        QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a);"), {}}));
        QTest::ignoreMessage(QtWarningMsg, "DatabasePrivate::changeEncryptionKey: can't encrypt the open database");
        db.setEncryptionKey(key1);
        QVERIFY(db.encryptionKey().isEmpty());
        QVERIFY(db.execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));
    }
    Database db(newConnection(), plain);
    QVERIFY(db.open());
    QCOMPARE(db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}})->rows.first().first().toInt(), 1);
}

void tst_Database::observersFollowOpenAndClose()
{
    Database db(newConnection(), path(QStringLiteral("a.db")));
    RecordingObserver first;
    RecordingObserver second;
    first.addDatabase(&db);
    first.addDatabase(&db); // registered once
    second.addDatabase(&db);
    QVERIFY(db.open());
    QCOMPARE(first.events, QStringList({QStringLiteral("opened:a.db"), QStringLiteral("ready:a.db")}));
    QCOMPARE(second.events, first.events);

    QVERIFY(db.open());
    QVERIFY(db.open(path(QStringLiteral("a.db"))));
    QCOMPARE(first.events.size(), 2);

    first.events.clear();
    QVERIFY(db.open(path(QStringLiteral("b.db"))));
    QCOMPARE(first.events, QStringList({QStringLiteral("closed"), QStringLiteral("opened:b.db"), QStringLiteral("ready:b.db")}));

    first.events.clear();
    second.removeDatabase(&db);
    db.close();
    db.close();
    QCOMPARE(first.events, QStringList({QStringLiteral("closed")}));
    QCOMPARE(second.events.last(), QStringLiteral("ready:b.db"));
}

void tst_Database::observerDestroyedFirstIsNotCalled()
{
    auto db = std::make_unique<Database>(newConnection(), path(QStringLiteral("c.db")));
    {
        RecordingObserver gone;
        gone.addDatabase(db.get());
    }
    QVERIFY(db->open());
    RecordingObserver survivor;
    survivor.addDatabase(db.get());

    // An observer that destroys a later one while the database closes.
    struct Destroyer : RecordingObserver
    {
        void closed(Database *database) override
        {
            RecordingObserver::closed(database);
            victim.reset();
        }
        std::unique_ptr<RecordingObserver> victim = std::make_unique<RecordingObserver>();
    } destroyer;
    destroyer.addDatabase(db.get());
    destroyer.victim->addDatabase(db.get());
    db->close();
    QVERIFY(!destroyer.victim);
    QCOMPARE(survivor.events, QStringList({QStringLiteral("closed")}));
    QVERIFY(db->open());
    survivor.events.clear();
    db.reset(); // closes and detaches
    QCOMPARE(survivor.events, QStringList({QStringLiteral("closed")}));
    QVERIFY(survivor.databases().isEmpty());
}

void tst_Database::versionIsCachedPerOpen()
{
    const QString file = path(QStringLiteral("v.db"));
    Database db(newConnection(), file);
    QTest::ignoreMessage(QtWarningMsg, "Database::version: database is not open");
    QCOMPARE(db.version(), 0);
    QVERIFY(db.open());
    QCOMPARE(db.version(), 0);
    db.setVersion(28);
    QCOMPARE(db.version(), 28);
    db.close();
    QVERIFY(db.open());
    QCOMPARE(db.version(), 28);
}

void tst_Database::boundValuesAndResults()
{
    Database db(newConnection(), path(QStringLiteral("values.db")));
    db.setEncryptionKey(key1);
    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (i INTEGER, r REAL, s TEXT, b BLOB, n TEXT);"), {}}));
    const QByteArray blob("\x00\x01\xff", 3);
    const ContentQuery t(QStringLiteral("t"));
    QVERIFY(db.execute({t.insert(5), {42, 2.5, QStringLiteral("O'Brien"), blob, QVariant()}}));
    QVERIFY(db.execute({t.insert(QList<QVariant>{7, 0.5, QStringLiteral("it's"), blob, QString()}), {}}));

    const auto result = db.getResult({t.select({}, Condition(BasicComparisonOperator::Equal, {QStringLiteral("s"), QVariant()})),
                                      {QStringLiteral("O'Brien")}});
    QVERIFY(result);
    QCOMPARE(result->columns, QStringList({"i", "r", "s", "b", "n"}));
    QCOMPARE(result->rows.size(), 1);
    const QList<QVariant> row = result->rows.first();
    QCOMPARE(row.at(0).toLongLong(), 42);
    QCOMPARE(row.at(1).toDouble(), 2.5);
    QCOMPARE(row.at(2).toString(), QStringLiteral("O'Brien"));
    QCOMPARE(row.at(3).toByteArray(), blob);
    QVERIFY(row.at(4).isNull());

    const auto literal = db.getResult({t.select({QStringLiteral("s"), QStringLiteral("b")}, Condition(BasicComparisonOperator::Equal, {QStringLiteral("i"), 7})), {}});
    QVERIFY(literal);
    QCOMPARE(literal->rows.first().at(0).toString(), QStringLiteral("it's"));
    QCOMPARE(literal->rows.first().at(1).toByteArray(), blob);

    // Statements that return no rows give an empty result; a PRAGMA gives one row.
    const auto update = db.getResult({t.update({{QStringLiteral("i"), 1}}), {}});
    QVERIFY(update);
    QVERIFY(update->columns.isEmpty());
    QVERIFY(update->rows.isEmpty());
    const auto pragma = db.getResult({QStringLiteral("PRAGMA user_version;"), {}});
    QVERIFY(pragma);
    QCOMPARE(pragma->rows.size(), 1);
    const auto none = db.getResult({t.select({}, Condition(BasicComparisonOperator::Equal, {QStringLiteral("i"), 99})), {}});
    QVERIFY(none);
    QCOMPARE(none->columns.size(), 5);
    QVERIFY(none->rows.isEmpty());

    // Foreign keys are on after open.
    const auto fk = db.getResult({QStringLiteral("PRAGMA foreign_keys;"), {}});
    QCOMPARE(fk->rows.first().first().toInt(), 1);
}

void tst_Database::failedStatementLogsNoValues()
{
    Database db(newConnection(), path(QStringLiteral("log.db")));
    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("CREATE TABLE secrets (id INTEGER PRIMARY KEY, password TEXT NOT NULL);"), {}}));
    const ContentQuery secrets(QStringLiteral("secrets"));
    QVERIFY(db.execute({secrets.insert(QList<ColumnValue>{{QStringLiteral("id"), 1}, {QStringLiteral("password"), QStringLiteral("hunter2")}}), {}}));

    MessageLog log;
    // A literal value and a bound value, each failing on the primary key.
    QVERIFY(!db.execute({secrets.insert(QList<ColumnValue>{{QStringLiteral("id"), 1}, {QStringLiteral("password"), QStringLiteral("hunter2")}}), {}}));
    QVERIFY(!db.execute({secrets.insert(QStringList{QStringLiteral("id"), QStringLiteral("password")}), {1, QStringLiteral("s3cret'x")}}));
    QVERIFY(!db.getResult({QStringLiteral("SELECT nothing FROM secrets WHERE password = 'hunter2';"), {}}));
    QCOMPARE(log.messages.size(), 3);
    for (const QString &message : qAsConst(log.messages)) {
        QVERIFY2(message.contains(QLatin1String("secrets")), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String("hunter2")), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String("s3cret")), qPrintable(message));
    }
    QVERIFY(log.messages.at(0).startsWith(QLatin1String("Database::execute: query(INSERT INTO secrets)")));
    QVERIFY(log.messages.at(1).contains(QLatin1String("values(2)")));
    QVERIFY(log.messages.at(1).contains(QLatin1String("UNIQUE")));
    QVERIFY2(log.messages.at(2).startsWith(QLatin1String("Database::getResult: query(SELECT FROM secrets) values(0) failed - no such column")), qPrintable(log.messages.at(2)));

    // The connection stays usable after failures.
    QVERIFY(db.execute({secrets.remove(), {}}));
}

void tst_Database::statementsFromSeveralThreads()
{
    Database db(newConnection(), path(QStringLiteral("threads.db")));
    db.setEncryptionKey(key1);
    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (thread INTEGER, n INTEGER);"), {}}));
    const QString insert = ContentQuery(QStringLiteral("t")).insert(2);
    const int perThread = 200;
    QList<QFuture<int>> futures;
    for (int thread = 0; thread < 4; ++thread) {
        futures << QtConcurrent::run([&db, insert, thread]() {
            int failures = 0;
            for (int n = 0; n < perThread; ++n) {
                if (!db.execute({insert, {thread, n}}))
                    ++failures;
                if (!db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}}))
                    ++failures;
            }
            return failures;
        });
    }
    for (auto &future : futures)
        QCOMPARE(future.result(), 0);
    const auto count = db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}});
    QCOMPARE(count->rows.first().first().toInt(), 4 * perThread);
}

void tst_Database::plainSqlitePluginIsNeverUsed()
{
    // No database has been opened in this process before this point when the
    // test runs alone; the driver is registered at start-up all the same.
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLCIPHER")));
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain_probe"));
        QVERIFY(plain.isValid());
        QVERIFY(qobject_cast<SqlCipherDriver *>(plain.driver()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain_probe"));
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        const QByteArray mapped = maps.readAll();
        QVERIFY(!mapped.contains("libqsqlite"));
    }
}

void tst_Database::backupAndRestore()
{
    const QString file = path(QStringLiteral("main.db"));
    Database db(newConnection(), file);
    db.setEncryptionKey(key1);
    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a);"), {}}));
    QVERIFY(db.execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));

    // The database's own file, however it is spelt, is never copied onto
    // itself (which would remove it first).
    QVERIFY(QDir().mkpath(path(QStringLiteral("sub"))));
    QVERIFY(QFile::link(file, path(QStringLiteral("link.db"))));
    for (const QString &same : {file, path(QStringLiteral("sub/../main.db")), path(QStringLiteral("link.db"))}) {
        QVERIFY2(!db.backup(same), qPrintable(same));
        QVERIFY2(!db.restore(same), qPrintable(same));
    }
    QVERIFY(db.isOpen());
    QCOMPARE(db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}})->rows.first().first().toInt(), 1);

    RecordingObserver observer;
    observer.addDatabase(&db);
    const QString copy = path(QStringLiteral("backup/copy.db"));
    QVERIFY(db.backup(copy));
    QVERIFY(!db.isOpen());
    QCOMPARE(observer.events, QStringList({QStringLiteral("closed")}));

    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("DELETE FROM t;"), {}}));
    QVERIFY(db.restore(copy));
    QVERIFY(db.open());
    QCOMPARE(db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}})->rows.first().first().toInt(), 1);

    Database empty(newConnection());
    QVERIFY(!empty.backup(copy));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("copy: file .* does not exist")));
    QVERIFY(!db.restore(path(QStringLiteral("missing.db"))));
}

void tst_Database::vacuumIntoCopy()
{
    Database db(newConnection(), path(QStringLiteral("big.db")));
    db.setEncryptionKey(key1);
    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a);"), {}}));
    QVERIFY(db.execute({QStringLiteral("INSERT INTO t VALUES ('x');"), {}}));
    // A kept statement with values that was never read holds nothing open.
    QVERIFY(db.execute({QStringLiteral("SELECT a FROM t WHERE a = ?;"), {QStringLiteral("x")}}));
    QVERIFY(db.vacuum());
    const QString copy = path(QStringLiteral("it's a copy.db"));
    QVERIFY(db.vacuum(copy));

    Database other(newConnection(), copy);
    other.setEncryptionKey(key1);
    QVERIFY(other.open());
    QCOMPARE(other.getResult({QStringLiteral("SELECT a FROM t;"), {}})->rows.first().first().toString(), QStringLiteral("x"));
    QFile raw(copy);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.read(16).startsWith("SQLite format 3"));
}

void tst_Database::multipleStatementsAreRefused()
{
    Database db(newConnection(), path(QStringLiteral("multi.db")));
    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("CREATE TABLE t (a);"), {}}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("multiple statements")));
    QVERIFY(!db.execute({QStringLiteral("INSERT INTO t VALUES (1); DROP TABLE t;"), {}}));
    QCOMPARE(db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}})->rows.first().first().toInt(), 0);

    // SQLite ends a statement at a NUL: what follows it is refused like a
    // second statement, instead of the shortened statement running.
    QVERIFY(db.execute({QStringLiteral("INSERT INTO t VALUES (1), (2);"), {}}));
    const QString cut = QStringLiteral("DELETE FROM t") + QChar(0) + QStringLiteral(" WHERE a = ?;");
    for (const QList<QVariant> &values : {QList<QVariant>(), QList<QVariant>{1}}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("multiple statements")));
        QVERIFY(!db.execute({cut, values}));
    }
    QCOMPARE(db.getResult({QStringLiteral("SELECT count(*) FROM t;"), {}})->rows.first().first().toInt(), 2);
    QTest::ignoreMessage(QtWarningMsg, "DatabasePrivate::execute: query is empty");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Database::execute: query\\(\\)")));
    QVERIFY(!db.execute({QString(), {}}));
}

VESTO_TEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
