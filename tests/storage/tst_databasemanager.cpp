#include "storage/database/database.h"
#include "storage/database/databasemanager.h"
#include "storage/database/databasemodificationtracker.h"
#include "storage/database/invokeasync.h"
#include "storage/database/transaction.h"
#include "storage/sql/contentquery.h"
#include "storage/sql/tablecatalogue.h"
#include "storage/sql/tablequery.h"
#include "storage/sql/values.h"

#include "support/testmain.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace SQLite;

namespace {

// A manager of the buddy tables, as the buddy store keeps them.
class BuddyTables : public DatabaseManager
{
public:
    using DatabaseManager::DatabaseManager;

    int prepared = 0;

    void write(std::function<bool()> body) { d_func()->executeAsync(std::move(body)); }
    void initializeAgain() { d_func()->initialize(); }

protected:
    void prepare() override
    {
        ++prepared;
        Transaction transaction(database());
        database()->execute({TableQuery(tableName(TableType::BuddyGroup)).create(TableModifiers(), true, [](TableQueryBody &body) {
                                 body.addColumn(columnName<TableType::BuddyGroup>(BuddyGroupModelColumn::Id), DataType::Text, {{ConstraintType::PrimaryKey, QVariant()}});
                                 body.addColumn(columnName<TableType::BuddyGroup>(BuddyGroupModelColumn::Name), DataType::Text);
                             }), {}});
        database()->execute({TableQuery(tableName(TableType::Buddy)).create(TableModifiers(), true, [](TableQueryBody &body) {
                                 body.addColumn(columnName<TableType::Buddy>(BuddyColumn::Id), DataType::Text);
                                 body.addColumn(columnName<TableType::Buddy>(BuddyColumn::Type), DataType::Integer);
                                 body.addColumn(columnName<TableType::Buddy>(BuddyColumn::GroupId), DataType::Text);
                             }), {}});
        transaction.commit();
    }
};

QString insertGroup(const QString &id)
{
    return ContentQuery(tableName(TableType::BuddyGroup))
        .insert(QList<ColumnValue>{{columnName<TableType::BuddyGroup>(BuddyGroupModelColumn::Id), id},
                                   {columnName<TableType::BuddyGroup>(BuddyGroupModelColumn::Name), QStringLiteral("Friends")}});
}

QString insertBuddy(const QString &id)
{
    return ContentQuery(tableName(TableType::Buddy))
        .insert(QList<ColumnValue>{{columnName<TableType::Buddy>(BuddyColumn::Id), id},
                                   {columnName<TableType::Buddy>(BuddyColumn::Type), 1},
                                   {columnName<TableType::Buddy>(BuddyColumn::GroupId), QStringLiteral("g")}});
}

} // namespace

class tst_DatabaseManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readyFollowsOpenAndClose();
    void registeredOnceAndDetachedOnDestruction();
    void asyncWritesCommitRollBackOrDrop();
    void trackerStartsEmpty();
    void trackerFollowsChanges_data();
    void trackerFollowsChanges();
    void trackerPrepareTwiceChangesNothing();

private:
    int count(const QString &table);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
    int m_counter = 0;
};

void tst_DatabaseManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = std::make_unique<Database>(QStringLiteral("tst_databasemanager_%1").arg(++m_counter),
                                      m_dir->filePath(QStringLiteral("m.db")));
    m_db->setEncryptionKey(QByteArray(32, '\x22'));
}

void tst_DatabaseManager::cleanup()
{
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    m_db.reset();
    m_dir.reset();
}

int tst_DatabaseManager::count(const QString &table)
{
    const auto result = m_db->getResult({ContentQuery(table).select({SQLite::count()}), {}});
    return result ? result->rows.first().first().toInt() : -1;
}

void tst_DatabaseManager::readyFollowsOpenAndClose()
{
    QVERIFY(m_db->open());
    BuddyTables manager(m_db.get());
    QSignalSpy spy(&manager, &ReadyQObject::readyDidChange);
    QVERIFY(!manager.isReady()); // the database was open before: not ready until the next open
    QCOMPARE(manager.database(), m_db.get());

    m_db->close();
    QVERIFY(!manager.isReady());
    QCOMPARE(spy.count(), 0);
    QVERIFY(m_db->open());
    QVERIFY(manager.isReady());
    QCOMPARE(manager.prepared, 1);

    m_db->close();
    QVERIFY(m_db->open());
    QCOMPARE(manager.prepared, 2);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(0).first().toBool(), true);
    QCOMPARE(spy.at(1).first().toBool(), false);
    QCOMPARE(spy.at(2).first().toBool(), true);
    QCOMPARE(count(tableName(TableType::Buddy)), 0);
}

void tst_DatabaseManager::registeredOnceAndDetachedOnDestruction()
{
    auto manager = std::make_unique<BuddyTables>(m_db.get());
    manager->initializeAgain();
    QVERIFY(m_db->open());
    QCOMPARE(manager->prepared, 1);
    m_db->close();
    manager.reset();
    QVERIFY(m_db->open()); // nothing left to call
}

void tst_DatabaseManager::asyncWritesCommitRollBackOrDrop()
{
    BuddyTables manager(m_db.get());
    QVERIFY(m_db->open());
    Database *db = m_db.get();

    manager.write([db] {
        db->execute({insertBuddy(QStringLiteral("rolled back")), {}});
        return false;
    });
    manager.write([db] {
        return db->execute({insertBuddy(QStringLiteral("a")), {}}) && db->execute({insertBuddy(QStringLiteral("b")), {}});
    });
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    QCOMPARE(count(tableName(TableType::Buddy)), 2);

    // A body still queued when its manager goes is dropped.
    auto doomed = std::make_unique<BuddyTables>(m_db.get());
    QSemaphore entered;
    QSemaphore release;
    QObject context;
    InvokeAsync<DatabaseCoreAsyncTag>::run(&context, [&] {
        entered.release();
        release.acquire();
    });
    entered.acquire();
    doomed->write([db] { return db->execute({insertBuddy(QStringLiteral("dropped")), {}}); });
    doomed.reset();
    release.release();
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    QCOMPARE(count(tableName(TableType::Buddy)), 2);
}

void tst_DatabaseManager::trackerStartsEmpty()
{
    BuddyTables buddies(m_db.get());
    DatabaseModificationTracker tracker(m_db.get());
    QVERIFY(m_db->open());
    QVERIFY(tracker.isReady());
    QCOMPARE(tracker.lastUpdateTimestemp({TableType::Buddy, TableType::BuddyGroup}), qint64(0));
    QCOMPARE(tracker.lastUpdateTimestemp(), qint64(0));
    QCOMPARE(count(tableName(TableType::Modification)), 0);
    const auto triggers = m_db->getResult({QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name;"), {}});
    QStringList names;
    for (const auto &row : triggers->rows)
        names << row.first().toString();
    QCOMPARE(names, QStringList({"buddyGroupLastInsert", "buddyGroupLastRemove", "buddyGroupLastUpdate",
                                 "buddyLastInsert", "buddyLastRemove", "buddyLastUpdate"}));
}

void tst_DatabaseManager::trackerFollowsChanges_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<QString>("change");
    for (const TableType table : {TableType::Buddy, TableType::BuddyGroup}) {
        for (const char *change : {"insert", "update", "delete"}) {
            const QByteArray name = tableName(table).toUtf8() + ' ' + change;
            QTest::newRow(name.constData()) << int(table) << QString::fromLatin1(change);
        }
    }
}

void tst_DatabaseManager::trackerFollowsChanges()
{
    QFETCH(int, table);
    QFETCH(QString, change);
    BuddyTables buddies(m_db.get());
    DatabaseModificationTracker tracker(m_db.get());
    QVERIFY(m_db->open());

    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(m_db->execute({insertBuddy(QStringLiteral("u1")), {}}));
    const qint64 buddyTime = tracker.lastUpdateTimestemp({TableType::Buddy});
    QVERIFY(buddyTime >= before && buddyTime <= QDateTime::currentSecsSinceEpoch());
    QCOMPARE(tracker.lastUpdateTimestemp({TableType::BuddyGroup}), qint64(0));
    QCOMPARE(count(tableName(TableType::Modification)), 1);
    QVERIFY(m_db->execute({insertGroup(QStringLiteral("g")), {}}));

    // Both rows set far back, so only the change under test can bring its
    // table's row to now.
    QVERIFY(m_db->execute({QStringLiteral("UPDATE modification SET timestamp = '2001-01-01 00:00:00';"), {}}));
    const TableType changed = TableType(table);
    const TableType other = changed == TableType::Buddy ? TableType::BuddyGroup : TableType::Buddy;
    QString statement;
    if (change == "insert") {
        statement = changed == TableType::Buddy ? insertBuddy(QStringLiteral("u2")) : insertGroup(QStringLiteral("h"));
    } else if (change == "update") {
        statement = changed == TableType::Buddy
            ? ContentQuery(tableName(changed)).update({{columnName<TableType::Buddy>(BuddyColumn::Type), 2}})
            : ContentQuery(tableName(changed)).update(
                {{columnName<TableType::BuddyGroup>(BuddyGroupModelColumn::Name), QStringLiteral("Family")}});
    } else {
        statement = ContentQuery(tableName(changed)).remove();
    }
    QVERIFY(m_db->execute({statement, {}}));
    const qint64 changedTime = tracker.lastUpdateTimestemp({changed});
    QVERIFY(changedTime >= before && changedTime <= QDateTime::currentSecsSinceEpoch());
    QCOMPARE(tracker.lastUpdateTimestemp({other}), qint64(978307200));
    QCOMPARE(tracker.lastUpdateTimestemp({TableType::Buddy, TableType::BuddyGroup}), changedTime);
    QCOMPARE(tracker.lastUpdateTimestemp(), changedTime);
    QCOMPARE(count(tableName(TableType::Modification)), 2);
}

void tst_DatabaseManager::trackerPrepareTwiceChangesNothing()
{
    BuddyTables buddies(m_db.get());
    DatabaseModificationTracker tracker(m_db.get());
    QVERIFY(m_db->open());
    QVERIFY(m_db->execute({insertBuddy(QStringLiteral("u1")), {}}));
    QVERIFY(m_db->execute({QStringLiteral("UPDATE modification SET timestamp = '2001-01-01 00:00:00';"), {}}));
    m_db->close();
    QVERIFY(m_db->open());
    QCOMPARE(tracker.lastUpdateTimestemp(), qint64(978307200));
    QCOMPARE(count(tableName(TableType::Modification)), 1);
}

VESTO_TEST_GUILESS_MAIN(tst_DatabaseManager)
#include "tst_databasemanager.moc"
