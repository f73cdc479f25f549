#include "storage/database/database.h"
#include "storage/database/databaseaccessmanager.h"
#include "storage/database/databaseobserver.h"
#include "storage/database/invokeasync.h"
#include "storage/localdatapaths.h"

#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace SQLite;

namespace {

const QByteArray key1(32, '\x01');
const QByteArray key2(32, '\x02');

// Records what the managers built on the connection see while it opens.
class OpeningObserver : public DatabaseObserver
{
public:
    explicit OpeningObserver(DatabaseAccessManager *manager) : m_manager(manager) {}

    void opened(Database *database, const QString &) override { versionInOpened = database->version(); }
    void structureReady(Database *, const QString &) override { oldOpenInReady = m_manager->oldDatabase()->isOpen(); }
    void closed(Database *) override { ++closedCount; }

    int versionInOpened = -1;
    bool oldOpenInReady = false;
    int closedCount = 0;

private:
    DatabaseAccessManager *m_manager;
};

void writeFile(const QString &path, const QByteArray &key, int version)
{
    Database db(QStringLiteral("fixture"), path);
    db.setEncryptionKey(key);
    QVERIFY(db.open());
    QVERIFY(db.execute({QStringLiteral("CREATE TABLE IF NOT EXISTS fixture (a);"), {}}));
    db.setVersion(version);
}

} // namespace

class tst_DatabaseAccessManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void closeBeforeAnyPostStartsNoThread();
    void profileFolderLiesInTestHome();
    void opensCurrentFileAndRaisesVersion_data();
    void opensCurrentFileAndRaisesVersion();
    void oldFileOpenOnlyDuringOpen();
    void wrongKeyReplacesFile();
    void unreadableFileWithoutKeyIsKept();
    void fileOutOfReachIsKept();
    void invalidateBeforeOpenRemovesDefaultFile();
    void rekeysOpenDatabase();

private:
    QString currentPath() const { return LocalDataPaths::path(LocalDataLocation::ProfileDatabase, QStringLiteral("vesto.1.0.db")); }
    QString oldPath() const { return LocalDataPaths::path(LocalDataLocation::ProfileDatabase, QStringLiteral("vesto.db")); }
    int m_profile = 0;
};

void tst_DatabaseAccessManager::initTestCase()
{
    QVERIFY(QStandardPaths::isTestModeEnabled());
}

void tst_DatabaseAccessManager::init()
{
    LocalDataPaths::setProfileName(QStringLiteral("user%1_pbx.example").arg(++m_profile));
}

void tst_DatabaseAccessManager::closeBeforeAnyPostStartsNoThread()
{
    DatabaseAccessManager manager;
    manager.close();
    QVERIFY(!InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().isRunning());
}

void tst_DatabaseAccessManager::profileFolderLiesInTestHome()
{
    const QString home = QDir::homePath();
    QVERIFY(currentPath().startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    QVERIFY2(QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")).startsWith(QDir::tempPath()), qPrintable(home));
    QVERIFY(currentPath().endsWith(QStringLiteral("/user%1_pbx.example/Database/vesto.1.0.db").arg(m_profile)));

    // A profile name made from outside text stays one folder.
    LocalDataPaths::setProfileName(QStringLiteral("../evil/x_host"));
    const QString profile = LocalDataPaths::path(LocalDataLocation::Profile);
    QCOMPARE(QFileInfo(profile).fileName(), QStringLiteral("..%2Fevil%2Fx_host"));
    QCOMPARE(QFileInfo(profile).absolutePath(), LocalDataPaths::path(LocalDataLocation::AppData));
}

void tst_DatabaseAccessManager::opensCurrentFileAndRaisesVersion_data()
{
    QTest::addColumn<int>("initialVersion");
    QTest::addColumn<int>("seenDuringOpen");
    QTest::addColumn<int>("versionAfter");
    QTest::newRow("new file") << -1 << 0 << 28;
    QTest::newRow("version 27") << 27 << 27 << 28;
    QTest::newRow("version 30 kept") << 30 << 30 << 30;
}

void tst_DatabaseAccessManager::opensCurrentFileAndRaisesVersion()
{
    QFETCH(int, initialVersion);
    QFETCH(int, seenDuringOpen);
    QFETCH(int, versionAfter);
    QVERIFY(QDir().mkpath(QFileInfo(currentPath()).absolutePath()));
    if (initialVersion >= 0)
        writeFile(currentPath(), key1, initialVersion);

    DatabaseAccessManager manager;
    manager.setEncryptionKey(key1);
    OpeningObserver observer(&manager);
    observer.addDatabase(manager.database());
    QVERIFY(manager.open());
    QVERIFY(manager.isOpen());
    QVERIFY(QFile::exists(currentPath()));
    QCOMPARE(observer.versionInOpened, seenDuringOpen);
    QCOMPARE(manager.database()->version(), versionAfter);
    QVERIFY(!QFile::exists(oldPath()));

    QSignalSpy invalidated(&manager, &DatabaseAccessManager::invalidated);
    QVERIFY(manager.open());
    QCOMPARE(observer.closedCount, 0);
    manager.close();
    QVERIFY(!manager.isOpen());
    QCOMPARE(observer.closedCount, 1);
    QCOMPARE(invalidated.count(), 0);
}

void tst_DatabaseAccessManager::oldFileOpenOnlyDuringOpen()
{
    QVERIFY(QDir().mkpath(QFileInfo(oldPath()).absolutePath()));
    writeFile(oldPath(), key1, 8);
    DatabaseAccessManager manager;
    manager.setEncryptionKey(key1);
    OpeningObserver observer(&manager);
    observer.addDatabase(manager.database());
    QVERIFY(manager.open());
    QVERIFY(observer.oldOpenInReady);
    QVERIFY(!manager.oldDatabase()->isOpen());
}

void tst_DatabaseAccessManager::wrongKeyReplacesFile()
{
    QVERIFY(QDir().mkpath(QFileInfo(currentPath()).absolutePath()));
    writeFile(currentPath(), key1, 28);
    QFile journal(currentPath() + QStringLiteral("-journal"));
    QVERIFY(journal.open(QIODevice::WriteOnly));
    journal.write("stale");
    journal.close();

    DatabaseAccessManager manager;
    manager.setEncryptionKey(key2);
    QSignalSpy invalidated(&manager, &DatabaseAccessManager::invalidated);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DatabasePrivate::openDatabase: can't apply encryption key")));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("DatabaseAccessManager::invalidate: name(%1)").arg(currentPath())));
    QVERIFY(manager.open());
    QCOMPARE(invalidated.count(), 1);
    QVERIFY(!manager.database()->fileUnreadable());
    QVERIFY(!QFile::exists(currentPath() + QStringLiteral("-journal")));
    const auto tables = manager.database()->getResult({QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'fixture';"), {}});
    QVERIFY(tables);
    QVERIFY(tables->rows.isEmpty());
    QCOMPARE(manager.database()->version(), 28);
    manager.close();

    Database reopened(QStringLiteral("check"), currentPath());
    reopened.setEncryptionKey(key2);
    QVERIFY(reopened.open());
}

void tst_DatabaseAccessManager::unreadableFileWithoutKeyIsKept()
{
    QVERIFY(QDir().mkpath(QFileInfo(currentPath()).absolutePath()));
    writeFile(currentPath(), key1, 28);
    DatabaseAccessManager manager;
    QSignalSpy invalidated(&manager, &DatabaseAccessManager::invalidated);
    QTest::ignoreMessage(QtWarningMsg, "DatabasePrivate::openDatabase: can't apply encryption key");
    QVERIFY(!manager.open());
    QCOMPARE(invalidated.count(), 0);
    QVERIFY(QFile::exists(currentPath()));
}

void tst_DatabaseAccessManager::fileOutOfReachIsKept()
{
    // Another connection holds the file locked for writing: the key cannot
    // be checked now, but the file is not damaged and must not be replaced.
    QVERIFY(QDir().mkpath(QFileInfo(currentPath()).absolutePath()));
    writeFile(currentPath(), key1, 28);
    Database holder(QStringLiteral("holder"), currentPath());
    holder.setEncryptionKey(key1);
    QVERIFY(holder.open());
    QVERIFY(holder.execute({QStringLiteral("BEGIN EXCLUSIVE;"), {}}));

    DatabaseAccessManager manager;
    manager.setEncryptionKey(key1);
    QSignalSpy invalidated(&manager, &DatabaseAccessManager::invalidated);
    QTest::ignoreMessage(QtWarningMsg, "DatabasePrivate::openDatabase: can't apply encryption key");
    QVERIFY(!manager.open());
    QVERIFY(!manager.database()->fileUnreadable());
    QCOMPARE(invalidated.count(), 0);

    QVERIFY(holder.execute({QStringLiteral("COMMIT;"), {}}));
    QVERIFY(manager.open());
    QVERIFY(manager.database()->getResult({QStringLiteral("SELECT * FROM fixture;"), {}}));
    QCOMPARE(invalidated.count(), 0);
}

void tst_DatabaseAccessManager::invalidateBeforeOpenRemovesDefaultFile()
{
    QVERIFY(QDir().mkpath(QFileInfo(currentPath()).absolutePath()));
    writeFile(currentPath(), key1, 1);
    DatabaseAccessManager manager;
    QSignalSpy invalidated(&manager, &DatabaseAccessManager::invalidated);
    manager.invalidate();
    QVERIFY(!QFile::exists(currentPath()));
    QCOMPARE(invalidated.count(), 1);
    manager.invalidate();
    QCOMPARE(invalidated.count(), 1);

    // A journal is removed with its file, and only with it.
    const QString journal = currentPath() + QStringLiteral("-journal");
    const auto touch = [](const QString &file) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write("j") == 1;
    };
    QVERIFY(touch(journal));
    QVERIFY(QDir().mkdir(currentPath())); // a file that cannot be removed
    QVERIFY(touch(currentPath() + QStringLiteral("/inside")));
    manager.invalidate();
    QVERIFY(QFile::exists(journal));
    QCOMPARE(invalidated.count(), 1);
    QVERIFY(QDir(currentPath()).removeRecursively());
    writeFile(currentPath(), key1, 1);
    manager.invalidate();
    QVERIFY(!QFile::exists(journal));
    QCOMPARE(invalidated.count(), 2);
}

void tst_DatabaseAccessManager::rekeysOpenDatabase()
{
    DatabaseAccessManager manager;
    manager.setEncryptionKey(key1);
    QVERIFY(manager.open());
    QVERIFY(manager.database()->execute({QStringLiteral("CREATE TABLE kept (a);"), {}}));
    manager.setEncryptionKey(key2);
    manager.setEncryptionKey(key2);
    QCOMPARE(manager.encryptionKey(), key2);
    QCOMPARE(manager.oldDatabase()->encryptionKey(), key2);
    manager.close();
    QVERIFY(manager.open());
    QVERIFY(manager.database()->getResult({QStringLiteral("SELECT * FROM kept;"), {}}));
}

VESTO_TEST_GUILESS_MAIN(tst_DatabaseAccessManager)
#include "tst_databaseaccessmanager.moc"
