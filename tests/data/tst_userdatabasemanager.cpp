#include "data/users/userdatabasemanager.h"

#include "storage/database/database.h"
#include "storage/database/invokeasync.h"
#include "storage/sql/contentquery.h"

#include "support/temporaryprofile.h"
#include "support/testmain.h"

#include <QtTest>

using namespace SQLite;

namespace {

const QByteArray kKey(32, '\x5a');

CoreUser user(const QString &id, UserSourceType type, const QString &first = QString())
{
    CoreUser u;
    u.id = id;
    u.sourceType = type;
    u.firstName = first;
    return u;
}

void drain()
{
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
}

} // namespace

class tst_UserDatabaseManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesAndReadsBack();
    void listWritesCommitWhatSucceeded();
    void refusesWhileNotReady();
    void migration_data();
    void migration();
    void takeOver_data();
    void takeOver();
    void shortOlderRowsAreSkipped();

private:
    std::unique_ptr<Database> open(const QString &name, const QString &connection);
    QStringList columns(Database *db);

    std::unique_ptr<VestoTest::TemporaryProfile> m_profile;
    int m_counter = 0;
};

void tst_UserDatabaseManager::init()
{
    m_profile = std::make_unique<VestoTest::TemporaryProfile>();
    QVERIFY(m_profile->isValid());
}

void tst_UserDatabaseManager::cleanup()
{
    drain();
    m_profile.reset();
}

std::unique_ptr<Database> tst_UserDatabaseManager::open(const QString &name, const QString &connection)
{
    auto db = std::make_unique<Database>(QStringLiteral("%1_%2").arg(connection).arg(++m_counter),
                                         m_profile->subFolder("db") + "/" + name);
    db->setEncryptionKey(kKey);
    return db;
}

QStringList tst_UserDatabaseManager::columns(Database *db)
{
    QStringList names;
    const auto info = db->getResult({QStringLiteral("PRAGMA table_info(user);"), {}});
    for (const auto &row : info->rows)
        names << row.value(1).toString();
    return names;
}

void tst_UserDatabaseManager::writesAndReadsBack()
{
    auto db = open("main.db", "write");
    UserDatabaseManager store(db.get(), nullptr);
    QVERIFY(db->open());
    QVERIFY(store.isReady());

    CoreUser local = user("local", UserSourceType::Vesto, "Lou");
    local.kivID = 7; // only PBX users keep a system id
    CoreUser pbx = user("pbx", UserSourceType::Kiv, "Pam");
    CoreUser none = user("none", UserSourceType::Undefined);
    store.setUsers({local, pbx, none});
    drain();
    QList<CoreUser> read = store.users();
    QCOMPARE(read.size(), 3);
    QCOMPARE(read.at(0).kivID, std::optional<KivID>());
    QCOMPARE(read.at(1).kivID, std::optional<KivID>(0));
    QCOMPARE(read.at(2).sourceType, UserSourceType::Undefined);
    const auto stored = db->getResult({QStringLiteral("SELECT source_type, kiv_id FROM user WHERE id = 'none';"), {}});
    QCOMPARE(stored->rows.first().at(0).toString(), QString("Undefined"));
    QVERIFY(stored->rows.first().at(1).isNull());

    store.updateUserFirstName("pbx", "Pamela");
    store.updateUserKivID("local", 3); // written whatever the source
    store.updateUserAttributes("pbx", UserAttribute::Favorited);
    store.updateUser(user("missing", UserSourceType::Kiv)); // no row: nothing
    store.removeUser("none");
    drain();
    read = store.users();
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1).firstName, QString("Pamela"));
    QVERIFY(read.at(1).attributes.testFlag(UserAttribute::Favorited));
    const auto kiv = db->getResult({QStringLiteral("SELECT kiv_id FROM user WHERE id = 'local';"), {}});
    QCOMPARE(kiv->rows.first().first().toInt(), 3);

    // Ids with quotes are bound, never pasted into the statement.
    store.addUser(user("o'hara\"; DROP TABLE user;--", UserSourceType::Imported));
    drain();
    QCOMPARE(store.users().size(), 3);

    store.setUsers({});
    drain();
    QVERIFY(store.users().isEmpty());
}

void tst_UserDatabaseManager::listWritesCommitWhatSucceeded()
{
    auto db = open("main.db", "lists");
    UserDatabaseManager store(db.get(), nullptr);
    QVERIFY(db->open());
    store.addUser(user("b", UserSourceType::Kiv, "old"));
    store.addUser(user("b", UserSourceType::Kiv, "dup")); // the primary key refuses it
    store.addUsers({user("a", UserSourceType::Kiv), user("b", UserSourceType::Kiv), user("c", UserSourceType::Kiv)});
    drain();
    QList<CoreUser> read = store.users();
    QCOMPARE(read.size(), 3);
    QCOMPARE(read.at(0).firstName, QString("old"));

    store.replaceUsersOfSource(UserSourceType::Kiv, {user("c", UserSourceType::Kiv, "new")});
    store.addUser(user("l", UserSourceType::Outlook));
    drain();
    store.replaceUsersOfSource(UserSourceType::Kiv, {user("l", UserSourceType::Kiv, "took")});
    drain();
    read = store.users();
    QCOMPARE(read.size(), 1); // the PBX row replaced the local row of its id, "c" went
    QCOMPARE(read.first().firstName, QString("took"));
    store.removeUsers({"l", "x"});
    drain();
    QVERIFY(store.users().isEmpty());
}

void tst_UserDatabaseManager::refusesWhileNotReady()
{
    auto db = open("main.db", "ready");
    UserDatabaseManager store(db.get(), nullptr);
    QTest::ignoreMessage(QtWarningMsg, "UserDatabaseManager::addUser: manager is not ready");
    store.addUser(user("a", UserSourceType::Kiv));
    QTest::ignoreMessage(QtWarningMsg, "UserDatabaseManager::users: manager is not ready");
    QVERIFY(store.users().isEmpty());
    QVERIFY(db->open());
    drain();
    QVERIFY(store.users().isEmpty()); // nothing was queued for later
}

void tst_UserDatabaseManager::migration_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("gainsColumn");
    QTest::newRow("version 14 gains the department") << 14 << true;
    QTest::newRow("version 1 gains the department") << 1 << true;
    QTest::newRow("version 15 already had it") << 15 << false;
}

void tst_UserDatabaseManager::migration()
{
    QFETCH(int, version);
    QFETCH(bool, gainsColumn);
    auto db = open("old-layout.db", "migrate");
    QVERIFY(db->open());
    QVERIFY(db->execute({QStringLiteral("CREATE TABLE user (id TEXT PRIMARY KEY, source_type TEXT NOT NULL, "
                                        "attributes INTEGER NOT NULL, kiv_id INTEGER, first_name TEXT, last_name "
                                        "TEXT, work_phone_number TEXT, mobile_phone_number TEXT, home_phone_number "
                                        "TEXT, did TEXT, email TEXT, image_file TEXT);"),
                         {}}));
    QVERIFY(db->execute({QStringLiteral("INSERT INTO user VALUES ('u', 'Vesto', 1, NULL, 'Una', '', '201', '', "
                                        "'', '', '', '');"),
                         {}}));
    db->setVersion(version);
    db->close();

    UserDatabaseManager store(db.get(), nullptr);
    QVERIFY(db->open());
    QCOMPARE(columns(db.get()).contains("department_id"), gainsColumn);
    QCOMPARE(columns(db.get()).size(), gainsColumn ? 13 : 12);
    const QList<CoreUser> read = store.users();
    QCOMPARE(read.size(), 1);
    QCOMPARE(read.first().firstName, QString("Una"));
    QCOMPARE(read.first().departmentID, QString());
    // A new database is made with all thirteen columns at once.
    auto fresh = open("fresh.db", "fresh");
    UserDatabaseManager freshStore(fresh.get(), nullptr);
    QVERIFY(fresh->open());
    QCOMPARE(columns(fresh.get()).size(), 13);
}

void tst_UserDatabaseManager::takeOver_data()
{
    QTest::addColumn<int>("mainVersion");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new database takes local and imported users") << 0 << QStringList{"local", "imported", "dup"};
    QTest::newRow("older database skips ids it has") << 5 << QStringList{"dup", "local", "imported"};
    QTest::newRow("version 9 takes nothing") << 9 << QStringList{"dup"};
}

void tst_UserDatabaseManager::takeOver()
{
    QFETCH(int, mainVersion);
    QFETCH(QStringList, expected);
    auto old = open("vesto.db", "older");
    QVERIFY(old->open());
    QStringList defs;
    for (int i = 0; i < 17; ++i)
        defs << QStringLiteral("c%1").arg(i);
    QVERIFY(old->execute({QStringLiteral("CREATE TABLE user (%1);").arg(defs.join(", ")), {}}));
    const auto row = [&](int hidden, const QString &id, const QString &source) {
        return old->execute({QStringLiteral("INSERT INTO user VALUES (%1, '%2', 0, 0, 'F%2', 'L%2', 'w', 'm', 'h', "
                                            "'e@x', 0, 0, '%3', 0, 'img.png', 0, 'did');")
                                 .arg(hidden)
                                 .arg(id, source),
                             {}});
    };
    QVERIFY(row(0, "local", "Local"));
    QVERIFY(row(0, "imported", "Imported"));
    QVERIFY(row(0, "pbx", "Kiv"));
    QVERIFY(row(0, "older", "OldLocal"));
    QVERIFY(row(1, "hidden", "Local"));
    QVERIFY(row(0, "dup", "Local"));

    auto db = open("main.db", "takeover");
    if (mainVersion != 0) {
        QVERIFY(db->open());
        UserDatabaseManager seed(db.get(), nullptr);
        db->close();
        QVERIFY(db->open());
        CoreUser existing = user("dup", UserSourceType::Vesto, "kept");
        seed.addUser(existing);
        drain();
        db->setVersion(mainVersion);
        db->close();
    }
    UserDatabaseManager store(db.get(), old.get());
    QVERIFY(db->open());
    QStringList ids;
    const QList<CoreUser> read = store.users();
    for (const CoreUser &u : read)
        ids << u.id;
    if (mainVersion == 0) {
        QCOMPARE(ids, expected);
        const CoreUser &first = read.first();
        QCOMPARE(first.sourceType, UserSourceType::Vesto);
        QCOMPARE(first.imageFile, QString("img.png"));
        QCOMPARE(first.did, QString("did"));
        QCOMPARE(first.email, QString("e@x"));
        QCOMPARE(read.at(1).sourceType, UserSourceType::Imported);
        // The database layer raises the version after the first open: the
        // older file is taken over once, a removed user stays removed.
        db->setVersion(28);
        store.removeUser("local");
        InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
        db->close();
        QVERIFY(db->open());
        QCOMPARE(store.users().size(), 2);
    } else {
        QCOMPARE(ids, expected);
        QCOMPARE(read.first().firstName, QString("kept"));
    }
}

void tst_UserDatabaseManager::shortOlderRowsAreSkipped()
{
    auto old = open("vesto.db", "short");
    QVERIFY(old->open());
    QVERIFY(old->execute({QStringLiteral("CREATE TABLE user (a, b, c);"), {}}));
    QVERIFY(old->execute({QStringLiteral("INSERT INTO user VALUES (0, 'x', 'Local');"), {}}));
    auto db = open("main.db", "shortmain");
    UserDatabaseManager store(db.get(), old.get());
    QTest::ignoreMessage(QtWarningMsg,
                         "UserDatabaseManagerPrivate::structureReady: skipped an older row of 3 columns");
    QVERIFY(db->open());
    QVERIFY(store.users().isEmpty());
}

VESTO_TEST_MAIN(tst_UserDatabaseManager)
#include "tst_userdatabasemanager.moc"
