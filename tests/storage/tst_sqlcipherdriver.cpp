// The Qt SQL driver over SQLCipher, through the Qt SQL API: going back in a
// result runs the statement again, a connection waits for a lock rather than
// failing at once, and the table lists keep their kinds apart.

#include "storage/database/sqlcipherdriver.h"

#include "support/testmain.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using SQLite::SqlCipherDriver;

class tst_SqlCipherDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SqlCipherDriver::registerDriver(); }
    void init();
    void cleanup();

    void goingBackRunsTheStatementAgain();
    void connectionsWaitForALock();
    void tableListsByKind_data();
    void tableListsByKind();

private:
    QSqlDatabase open(const QString &connection);

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_connections;
};

QSqlDatabase tst_SqlCipherDriver::open(const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromLatin1(SqlCipherDriver::driverName()), connection);
    m_connections << connection;
    db.setDatabaseName(m_dir->filePath(QStringLiteral("driver.db")));
    if (!db.open())
        qWarning("%s", qPrintable(db.lastError().text()));
    return db;
}

void tst_SqlCipherDriver::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QSqlDatabase db = open(QStringLiteral("main"));
    QVERIFY(db.isOpen());
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (a INTEGER);")));
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES (1), (2), (3);")));
    QVERIFY(query.exec(QStringLiteral("CREATE VIEW v AS SELECT a FROM t WHERE a > 1;")));
}

void tst_SqlCipherDriver::cleanup()
{
    for (const QString &connection : qAsConst(m_connections)) {
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
    m_connections.clear();
    m_dir.reset();
}

void tst_SqlCipherDriver::goingBackRunsTheStatementAgain()
{
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("main")));
    QVERIFY(query.exec(QStringLiteral("SELECT a FROM t ORDER BY a;")));
    QList<int> seen;
    while (query.next())
        seen << query.value(0).toInt();
    QCOMPARE(seen, QList<int>({1, 2, 3}));
    QVERIFY(query.first());
    QCOMPARE(query.value(0).toInt(), 1);
    QVERIFY(query.seek(2));
    QCOMPARE(query.value(0).toInt(), 3);
    QVERIFY(query.previous());
    QCOMPARE(query.value(0).toInt(), 2);
    QVERIFY(query.last());
    QCOMPARE(query.value(0).toInt(), 3);
    QVERIFY(query.first());
    QCOMPARE(query.value(0).toInt(), 1);
    QVERIFY(!query.seek(3));
}

void tst_SqlCipherDriver::connectionsWaitForALock()
{
    // A connection that finds the file locked by another (a second
    // connection, another process) waits for it for a while before it gives
    // up with "database is locked".
    QSqlQuery timeout(QSqlDatabase::database(QStringLiteral("main")));
    QVERIFY(timeout.exec(QStringLiteral("PRAGMA busy_timeout;")));
    QVERIFY(timeout.next());
    QCOMPARE(timeout.value(0).toInt(), 5000);
}

void tst_SqlCipherDriver::tableListsByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("tables") << int(QSql::Tables) << QStringList{"t"};
    QTest::newRow("views") << int(QSql::Views) << QStringList{"v"};
    QTest::newRow("system tables") << int(QSql::SystemTables) << QStringList{"sqlite_master"};
    QTest::newRow("all") << int(QSql::AllTables) << QStringList{"t", "v"};
}

void tst_SqlCipherDriver::tableListsByKind()
{
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    QStringList tables = QSqlDatabase::database(QStringLiteral("main")).tables(QSql::TableType(type));
    tables.sort();
    QCOMPARE(tables, expected);
}

VESTO_TEST_GUILESS_MAIN(tst_SqlCipherDriver)
#include "tst_sqlcipherdriver.moc"
