#include "storage/database/database.h"
#include "storage/database/transaction.h"

#include "support/testmain.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QtConcurrent>
#include <QtTest>

using namespace SQLite;

class tst_Transaction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void destructionRollsBack();
    void commitKeepsAndEndsOnce();
    void restartBeginsAgain();
    void otherThreadsWaitForCommit();
    void nestedTransactionIsNotStarted();
    void moveKeepsTransaction();
    void closedDatabaseDoesNotStart();
    void failedCommitLeavesNoTransactionOpen();

private:
    int rows();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
    int m_counter = 0;
};

void tst_Transaction::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<Database>(QStringLiteral("tst_transaction_%1").arg(++m_counter),
                                      m_dir->filePath(QStringLiteral("t.db")));
    m_db->setEncryptionKey(QByteArray(32, '\x11'));
    QVERIFY(m_db->open());
    QVERIFY(m_db->execute({QStringLiteral("CREATE TABLE t (a INTEGER);"), {}}));
}

void tst_Transaction::cleanup()
{
    m_db.reset();
    m_dir.reset();
}

int tst_Transaction::rows()
{
    const auto result = m_db->getResult({QStringLiteral("SELECT count(*) FROM t;"), {}});
    return result ? result->rows.first().first().toInt() : -1;
}

void tst_Transaction::destructionRollsBack()
{
    {
        Transaction transaction(m_db.get());
        QVERIFY(transaction.isStarted());
        QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));
        QCOMPARE(rows(), 1);
    }
    QCOMPARE(rows(), 0);

    Transaction explicitRollback(m_db.get());
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));
    explicitRollback.rollback();
    QVERIFY(!explicitRollback.isStarted());
    QCOMPARE(rows(), 0);
}

void tst_Transaction::commitKeepsAndEndsOnce()
{
    Transaction transaction(m_db.get());
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));
    transaction.commit();
    QVERIFY(!transaction.isStarted());
    transaction.commit();
    transaction.rollback();
    QCOMPARE(rows(), 1);
    // The lock is free: another thread gets through at once.
    QCOMPARE(QtConcurrent::run([this] { return rows(); }).result(), 1);
}

void tst_Transaction::restartBeginsAgain()
{
    Transaction transaction(m_db.get());
    transaction.commit();
    transaction.restart();
    QVERIFY(transaction.isStarted());
    transaction.restart(); // nothing while started
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (2);"), {}}));
    transaction.rollback();
    QCOMPARE(rows(), 0);
}

void tst_Transaction::otherThreadsWaitForCommit()
{
    // The other thread reads while this one is half-way through its writes;
    // holding the lock from BEGIN to COMMIT means it can only ever see all
    // of them.
    QSemaphore started;
    Transaction transaction(m_db.get());
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));
    QFuture<int> reader = QtConcurrent::run([this, &started] {
        started.release();
        return rows();
    });
    started.acquire();
    for (int i = 0; i < 200; ++i)
        QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (2);"), {}}));
    QVERIFY(!reader.isFinished());
    transaction.commit();
    QCOMPARE(reader.result(), 201);
}

void tst_Transaction::nestedTransactionIsNotStarted()
{
    Transaction outer(m_db.get());
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Database::execute: query\\(BEGIN DEFERRED\\).*")));
        Transaction inner(m_db.get());
        QVERIFY(!inner.isStarted());
        QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (2);"), {}}));
        inner.commit();
    }
    QCOMPARE(rows(), 2);
    outer.rollback();
    QCOMPARE(rows(), 0);
    // Every level of the lock was given back.
    QCOMPARE(QtConcurrent::run([this] { return rows(); }).result(), 0);
}

void tst_Transaction::moveKeepsTransaction()
{
    auto source = std::make_unique<Transaction>(m_db.get());
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));
    Transaction target(std::move(*source));
    QVERIFY(target.isStarted());
    QVERIFY(!source->isStarted());
    source.reset(); // neither rolls back nor unlocks
    QCOMPARE(rows(), 1);

    Transaction assigned(nullptr);
    assigned = std::move(target);
    QVERIFY(assigned.isStarted());
    assigned.commit();
    QCOMPARE(QtConcurrent::run([this] { return rows(); }).result(), 1);

    // Move assignment over a started transaction rolls that one back first.
    Transaction first(m_db.get());
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (3);"), {}}));
    Transaction empty(nullptr);
    first = std::move(empty);
    QVERIFY(!first.isStarted());
    QCOMPARE(QtConcurrent::run([this] { return rows(); }).result(), 1);
}

void tst_Transaction::closedDatabaseDoesNotStart()
{
    m_db->close();
    QTest::ignoreMessage(QtWarningMsg, "DatabasePrivate::execute: database is not open");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Database::execute: query\\(BEGIN DEFERRED\\).*")));
    Transaction transaction(m_db.get());
    QVERIFY(!transaction.isStarted());
    transaction.commit();
    // The lock is free for another thread.
    QVERIFY(QtConcurrent::run([this] { return m_db->isOpen(); }).result() == false);
    QTest::ignoreMessage(QtWarningMsg, "DatabasePrivate::execute: database is not open");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Database::execute: query\\(BEGIN DEFERRED\\).*")));
    QVERIFY(QtConcurrent::run([this] {
        Transaction other(m_db.get());
        return other.isStarted();
    }).result() == false);
}

void tst_Transaction::failedCommitLeavesNoTransactionOpen()
{
    // A deferred foreign key broken inside the transaction makes COMMIT fail,
    // and SQLite then stays inside the transaction.
    QVERIFY(m_db->execute({QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY);"), {}}));
    QVERIFY(m_db->execute({QStringLiteral("CREATE TABLE child (parentId INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED);"), {}}));
    {
        Transaction broken(m_db.get());
        QVERIFY(broken.isStarted());
        QVERIFY(m_db->execute({QStringLiteral("INSERT INTO child VALUES (9);"), {}}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Database::execute: query\\(COMMIT\\).*")));
        broken.commit();
    }
    // Later writes are not swallowed by a transaction nobody ends.
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (1);"), {}}));
    Transaction next(m_db.get());
    QVERIFY(next.isStarted());
    QVERIFY(m_db->execute({QStringLiteral("INSERT INTO t VALUES (2);"), {}}));
    next.commit();
    m_db->close();
    QVERIFY(m_db->open());
    QCOMPARE(rows(), 2);
    QCOMPARE(m_db->getResult({QStringLiteral("SELECT count(*) FROM child;"), {}})->rows.first().first().toInt(), 0);
}

VESTO_TEST_GUILESS_MAIN(tst_Transaction)
#include "tst_transaction.moc"
