// The user's key pair: PBKDF2-HMAC-SHA3-512 from the security phrase with
// the salt kept in the profile's settings, announced on every change, and
// handed to the key-value store and the database access manager.

#include "storage/database/databaseaccessmanager.h"
#include "storage/keyvalue/storage.h"
#include "storage/security/securityconfiguration.h"
#include "storage/security/securitymanager.h"

#include "support/testmain.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Computed with Python's hashlib.pbkdf2_hmac('sha3_512', phrase, salt, 60000, 64).
const QByteArray KnownPhrase("correct horse battery staple");
const QByteArray KnownSalt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QByteArray KnownDerived = QByteArray::fromHex("465196d46ac53d5b19a63e55e0be2e6e4143e089b9171a565f0ae3c7bdd4a06f"
                                                    "b3853283600e207b8d7dd911afddbc594c3c81cd489f8f2a7d1f09d1705f39bf");

SecurityPhrase phrase(int kind, const QByteArray &bytes)
{
    SecurityPhrase p;
    p.kind = kind;
    p.phrase = bytes;
    return p;
}

} // namespace

class TestSecurityManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void knownAnswer();
    void samePhraseDerivesOnce();
    void emptyPhraseEmptiesKeys_data();
    void emptyPhraseEmptiesKeys();
    void kindDoesNotEnterDerivation();
    void saltIsStoredAndReused();
    void badStoredSaltIsReplaced_data();
    void badStoredSaltIsReplaced();
    void settingsWithoutSaltAndRemoval();
    void setKeysAnnouncesChangesOnly();
    void keysReachStoreAndDatabase();

private:
    std::unique_ptr<QSettings> openSettings() const
    {
        auto settings = std::make_unique<QSettings>(m_settingsPath, QSettings::IniFormat);
        settings->beginGroup(QStringLiteral("Profiles/alice@pbx"));
        return settings;
    }
    QByteArray storedSaltValue() const
    {
        return QByteArray::fromBase64(openSettings()->value(SecuritySaltKey).toString().toLatin1());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_settingsPath;
};

void TestSecurityManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_settingsPath = m_dir->filePath(QStringLiteral("settings.ini"));
    SecurityManager *manager = SecurityManager::instance();
    manager->setPhrase(SecurityPhrase());
    manager->setSettingsFactory([this] { return openSettings(); });
    QVERIFY(manager->keys().isEmpty());
}

void TestSecurityManager::cleanup()
{
    SecurityManager::instance()->setPhrase(SecurityPhrase());
}

void TestSecurityManager::knownAnswer()
{
    const Crypto::KeysPair keys = SecurityManager::deriveKeys(KnownPhrase, KnownSalt);
    QCOMPARE(keys.first.toHex(), KnownDerived.left(32).toHex());
    QCOMPARE(keys.second.toHex(), KnownDerived.mid(32).toHex());

    // Through the manager, with that salt stored in the profile's settings.
    auto settings = openSettings();
    SecurityConfiguration(settings.get()).setSalt(KnownSalt);
    settings.reset();
    SecurityManager::instance()->setPhrase(phrase(1, KnownPhrase));
    QCOMPARE(SecurityManager::instance()->keys(), keys);
}

void TestSecurityManager::samePhraseDerivesOnce()
{
    SecurityManager *manager = SecurityManager::instance();
    QSignalSpy spy(manager, &SecurityManager::keysChanged);
    manager->setPhrase(phrase(1, "secret"));
    manager->setPhrase(phrase(1, "secret"));
    QCOMPARE(spy.count(), 1);
    const Crypto::KeysPair keys = spy.at(0).at(0).value<Crypto::KeysPair>();
    QCOMPARE(keys.first.size(), 32);
    QCOMPARE(keys.second.size(), 32);
    QVERIFY(keys.first != keys.second);
    QCOMPARE(manager->keys(), keys);
    QCOMPARE(manager->phrase(), phrase(1, "secret"));

    manager->setPhrase(phrase(1, "other"));
    QCOMPARE(spy.count(), 2);
    QVERIFY(spy.at(1).at(0).value<Crypto::KeysPair>() != keys);
}

void TestSecurityManager::emptyPhraseEmptiesKeys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("kind 0") << 0 << QByteArray("secret");
    QTest::newRow("empty bytes") << 2 << QByteArray();
}

void TestSecurityManager::emptyPhraseEmptiesKeys()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    SecurityManager *manager = SecurityManager::instance();
    manager->setPhrase(phrase(1, "secret"));
    QSignalSpy spy(manager, &SecurityManager::keysChanged);
    manager->setPhrase(phrase(kind, bytes));
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.at(0).at(0).value<Crypto::KeysPair>().isEmpty());
    manager->setPhrase(phrase(kind, bytes));
    manager->setPhrase(SecurityPhrase());
    QCOMPARE(spy.count(), 1);
}

void TestSecurityManager::kindDoesNotEnterDerivation()
{
    SecurityManager *manager = SecurityManager::instance();
    manager->setPhrase(phrase(1, "secret"));
    const Crypto::KeysPair keys = manager->keys();
    QSignalSpy spy(manager, &SecurityManager::keysChanged);
    manager->setPhrase(phrase(2, "secret"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(manager->keys(), keys);
}

void TestSecurityManager::saltIsStoredAndReused()
{
    SecurityManager *manager = SecurityManager::instance();
    manager->setPhrase(phrase(1, "secret"));
    const Crypto::KeysPair keys = manager->keys();
    const QByteArray stored = storedSaltValue();
    QCOMPARE(stored.size(), 24);
    QCOMPARE(keys, SecurityManager::deriveKeys("secret", stored.mid(8)));

    // A later login with the same phrase finds the same keys; the stored
    // form changes (fresh leading bytes) only when the salt is written.
    manager->setPhrase(SecurityPhrase());
    manager->setPhrase(phrase(1, "secret"));
    QCOMPARE(manager->keys(), keys);
    QCOMPARE(storedSaltValue(), stored);

    const auto settings = openSettings();
    QCOMPARE(SecurityConfiguration(settings.get()).salt(), stored.mid(8));
}

void TestSecurityManager::badStoredSaltIsReplaced_data()
{
    QTest::addColumn<int>("storedSize");
    QTest::newRow("prefix only (missing)") << 8;
    QTest::newRow("salt of 1") << 9;
    QTest::newRow("salt of 15") << 23;
    QTest::newRow("salt of 17") << 25;
}

void TestSecurityManager::badStoredSaltIsReplaced()
{
    QFETCH(int, storedSize);
    const QByteArray bad(storedSize, 'z');
    openSettings()->setValue(SecuritySaltKey, QString::fromLatin1(bad.toBase64()));
    SecurityManager::instance()->setPhrase(phrase(1, "secret"));
    const QByteArray stored = storedSaltValue();
    QCOMPARE(stored.size(), 24);
    QVERIFY(stored.mid(8) != bad.mid(8, 16));
    QCOMPARE(SecurityManager::instance()->keys(), SecurityManager::deriveKeys("secret", stored.mid(8)));
}

void TestSecurityManager::settingsWithoutSaltAndRemoval()
{
    auto settings = openSettings();
    SecurityConfiguration configuration(settings.get());
    QVERIFY(configuration.salt().isEmpty());
    configuration.setSalt("0123456789abcdef");
    const QByteArray first = settings->value(SecuritySaltKey).toByteArray();
    configuration.setSalt("0123456789abcdef");
    QVERIFY(settings->value(SecuritySaltKey).toByteArray() != first); // fresh leading bytes
    QCOMPARE(configuration.salt(), QByteArray("0123456789abcdef"));
    QCOMPARE(configuration.salt(16), QByteArray("0123456789abcdef"));
    configuration.setSalt(QByteArray());
    QVERIFY(!settings->contains(SecuritySaltKey));
    QCOMPARE(SecuritySaltKey, QStringLiteral("Security/Public/salt"));

    // Without a settings store nothing is kept, and a salt is still drawn.
    SecurityConfiguration none(nullptr);
    QCOMPARE(none.salt(16).size(), 16);
    QVERIFY(none.salt().isEmpty());
}

void TestSecurityManager::setKeysAnnouncesChangesOnly()
{
    SecurityManager *manager = SecurityManager::instance();
    QSignalSpy spy(manager, &SecurityManager::keysChanged);
    const Crypto::KeysPair pair{QByteArray(32, 'a'), QByteArray(32, 'b')};
    manager->setKeys(pair);
    manager->setKeys(pair);
    QCOMPARE(spy.count(), 1);
    manager->setKeys(Crypto::KeysPair());
    QCOMPARE(spy.count(), 2);
}

void TestSecurityManager::keysReachStoreAndDatabase()
{
    SecurityManager *manager = SecurityManager::instance();
    const QString folder = m_dir->filePath(QStringLiteral("Storage"));
    const QString databasePath = m_dir->filePath(QStringLiteral("Database/vesto.1.0.db"));
    QVERIFY(QDir().mkpath(QFileInfo(databasePath).absolutePath()));

    auto login = [&](const QByteArray &secret, std::unique_ptr<Storage> &store, DatabaseAccessManager &database) {
        store = std::make_unique<Storage>(folder, QStringLiteral("storage"));
        // As the session routes the announcement.
        connect(manager, &SecurityManager::keysChanged, store.get(), [&store, &database](const Crypto::KeysPair &k) {
            store->setKeys(k);
            database.setEncryptionKey(k.first);
        });
        manager->setPhrase(phrase(1, secret));
        store->restore();
        return database.open(databasePath);
    };

    {
        std::unique_ptr<Storage> store;
        DatabaseAccessManager database;
        QVERIFY(login("secret", store, database));
        QCOMPARE(database.encryptionKey(), manager->keys().first);
        QVERIFY(store->setData("k", "v"));
        store->save();
        database.close();
        manager->setPhrase(SecurityPhrase());
    }
    QFile file(databasePath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.read(16).startsWith("SQLite format 3"));
    file.close();

    {
        std::unique_ptr<Storage> store;
        DatabaseAccessManager database;
        QVERIFY(login("secret", store, database));
        QCOMPARE(store->data("k"), QByteArray("v"));
        database.close();
        manager->setPhrase(SecurityPhrase());
    }
}

VESTO_TEST_GUILESS_MAIN(TestSecurityManager)
#include "tst_securitymanager.moc"
