// Saved passwords: encrypted in the profile's settings with the key in the
// keychain, read back, replaced and removed; bad or missing pieces read as
// no password; without a keychain nothing is saved and nothing leaks.

#include "app/base/password/localpassword.h"
#include "app/base/settings/settings.h"
#include "storage/crypto/aes.h"
#include "storage/crypto/blockmode.h"
#include "storage/keychain/keychainpasswordscache.h"
#include "storage/keychain/memorykeychainpasswords.h"
#include "storage/keychain/secretservicekeychainpasswords.h"

#include "support/testmain.h"

#include <QDirIterator>
#include <QtTest>

namespace {

const QString Canary = QStringLiteral("Secr3t-Canary-\u00e4\u00f6");

// The memory keychain, counting what reaches it.
class CountingKeychain : public MemoryKeychainPasswords
{
public:
    KeychainPasswordResult getPassword(const QString &service, const QString &account) const override
    {
        ++reads;
        return MemoryKeychainPasswords::getPassword(service, account);
    }
    KeychainResult setPassword(const QString &service, const KeychainPasswordCredentials &credentials) override
    {
        ++writes;
        lastService = service;
        lastCredentials = credentials;
        return MemoryKeychainPasswords::setPassword(service, credentials);
    }

    mutable int reads = 0;
    int writes = 0;
    QString lastService;
    KeychainPasswordCredentials lastCredentials;
};

QStringList g_messages;

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages << text;
}

} // namespace

class TestLocalPassword : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTripAndStoredForm_data();
    void roundTripAndStoredForm();
    void samePasswordIsWrittenOnce();
    void replaceAndRemove();
    void incompleteProfileTouchesNothing_data();
    void incompleteProfileTouchesNothing();
    void damagedEntriesReadAsNone_data();
    void damagedEntriesReadAsNone();
    void missingKeychainEntryIsLogged();
    void removingNothingIsSilent();
    void noKeychainSavesNothing();

private:
    CountingKeychain *m_keychain = nullptr; // Owned by the global keychain.
    QtMessageHandler m_previous = nullptr;
};

void TestLocalPassword::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationName(QStringLiteral("vesto"));
}

void TestLocalPassword::init()
{
    m_keychain = new CountingKeychain;
    KeychainGlobalPasswords::instance()->setSourcePasswords(m_keychain, true);
    g_messages.clear();
    m_previous = qInstallMessageHandler(recordMessage);
}

void TestLocalPassword::cleanup()
{
    qInstallMessageHandler(m_previous);
    for (const QString &message : qAsConst(g_messages))
        QVERIFY2(!message.contains(Canary), qPrintable(message));
}

void TestLocalPassword::roundTripAndStoredForm_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("settingsKey");

    QTest::newRow("PBX login") << int(LocalPasswordType::PbxLogin) << "VESTO" << "Credentials/password";
    QTest::newRow("CRM") << int(LocalPasswordType::CRM) << "VESTO_CRM" << "Credentials/CRM/password";
}

void TestLocalPassword::roundTripAndStoredForm()
{
    QFETCH(int, type);
    QFETCH(QString, service);
    QFETCH(QString, settingsKey);

    const ProfileDetails profile(QStringLiteral("alice"), QStringLiteral("pbx1"));
    LocalPassword password(LocalPasswordType(type), profile);
    password.setPassword(Canary);
    QCOMPARE(password.getPassword(), Canary);
    QCOMPARE(LocalPassword(LocalPasswordType(type), profile).getPassword(), Canary);

    const QByteArray stored = Settings(QStringLiteral("alice/pbx1")).value(settingsKey).toByteArray();
    QCOMPARE(stored.at(0), char(1));
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(1));
    QCOMPARE(stored.mid(1), sealed.toBase64());
    QVERIFY(sealed.size() >= 32);
    QCOMPARE(sealed.size() % 16, 0);
    QVERIFY(!stored.contains(Canary.toUtf8()));

    QCOMPARE(m_keychain->lastService, service);
    QCOMPARE(m_keychain->lastCredentials.account, QStringLiteral("alice_pbx1"));
    QCOMPARE(QByteArray::fromBase64(m_keychain->lastCredentials.password).size(), 32);
    QCOMPARE(m_keychain->lastCredentials.password.size(), 44);

    // The other type of the same profile is untouched.
    const LocalPasswordType other = LocalPasswordType(1 - type);
    QVERIFY(LocalPassword(other, profile).getPassword().isEmpty());
}

void TestLocalPassword::samePasswordIsWrittenOnce()
{
    LocalPassword password(LocalPasswordType::PbxLogin, ProfileDetails(QStringLiteral("alice"), QStringLiteral("pbx1")));
    password.setPassword(Canary);
    const QByteArray stored = Settings(QStringLiteral("alice/pbx1")).value(QStringLiteral("Credentials/password")).toByteArray();
    password.setPassword(Canary);
    QCOMPARE(m_keychain->writes, 1);
    QCOMPARE(Settings(QStringLiteral("alice/pbx1")).value(QStringLiteral("Credentials/password")).toByteArray(), stored);
}

void TestLocalPassword::replaceAndRemove()
{
    const ProfileDetails alice(QStringLiteral("alice"), QStringLiteral("pbx1"));
    const ProfileDetails bob(QStringLiteral("bob"), QStringLiteral("pbx1"));
    LocalPassword(LocalPasswordType::PbxLogin, bob).setPassword(QStringLiteral("bobs"));

    LocalPassword password(LocalPasswordType::PbxLogin, alice);
    password.setPassword(QStringLiteral("first"));
    const QByteArray firstKey = m_keychain->lastCredentials.password;
    password.setPassword(QStringLiteral("second"));
    QVERIFY(m_keychain->lastCredentials.password != firstKey);
    QCOMPARE(password.getPassword(), QStringLiteral("second"));

    // An empty password removes nothing.
    password.setPassword(QString());
    QCOMPARE(password.getPassword(), QStringLiteral("second"));

    password.removePassword();
    QVERIFY(password.getPassword().isEmpty());
    QVERIFY(!Settings(alice.getKey()).contains(QStringLiteral("Credentials/password")));
    QCOMPARE(LocalPassword(LocalPasswordType::PbxLogin, bob).getPassword(), QStringLiteral("bobs"));
}

void TestLocalPassword::incompleteProfileTouchesNothing_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("host");
    QTest::newRow("no host") << "alice" << "";
    QTest::newRow("no login") << "" << "pbx1";
}

void TestLocalPassword::incompleteProfileTouchesNothing()
{
    QFETCH(QString, login);
    QFETCH(QString, host);
    LocalPassword password(LocalPasswordType::PbxLogin, ProfileDetails(login, host));
    password.setPassword(Canary);
    QVERIFY(password.getPassword().isEmpty());
    password.removePassword();
    QCOMPARE(m_keychain->reads, 0);
    QCOMPARE(m_keychain->writes, 0);
    QVERIFY(g_messages.isEmpty());
}

void TestLocalPassword::damagedEntriesReadAsNone_data()
{
    QTest::addColumn<QByteArray>("replacement"); // new settings entry; empty: keep
    QTest::addColumn<QByteArray>("keychainKey"); // new keychain data; empty: keep
    QTest::addColumn<QString>("warning");        // empty: none expected

    const QByteArray otherKey = QByteArray(32, 'k').toBase64();
    QTest::newRow("newer version") << QByteArray("\x02") + QByteArray(48, 'A') << QByteArray() << "";
    QTest::newRow("version only") << QByteArray("\x01") << QByteArray() << "";
    QTest::newRow("vector only") << QByteArray("\x01") + QByteArray(16, 'v').toBase64() << QByteArray()
                                 << "LocalPassword::getPassword: invalid data";
    QTest::newRow("cut ciphertext") << QByteArray("\x01") + QByteArray(40, 'c').toBase64() << QByteArray()
                                    << "LocalPassword::getPassword: invalid data";
    // A block that decrypts under the keychain's key to zero bytes: no valid
    // padding, as with a key that does not belong to the entry.
    const QByteArray zeroIv(16, '\0');
    const Crypto::AES cipher(Crypto::CBC(zeroIv), QByteArray(32, 'k'), Crypto::NoPadding);
    const QByteArray block = cipher.encrypt(QByteArray(16, '\0')).value();
    QTest::newRow("wrong key") << QByteArray("\x01") + (zeroIv + block).toBase64() << otherKey
                               << "LocalPassword::getPassword: invalid data";
    QTest::newRow("short key") << QByteArray() << QByteArray(16, 'k').toBase64()
                               << "LocalPassword::getPassword: invalid data";
}

void TestLocalPassword::damagedEntriesReadAsNone()
{
    QFETCH(QByteArray, replacement);
    QFETCH(QByteArray, keychainKey);
    QFETCH(QString, warning);

    const ProfileDetails profile(QStringLiteral("alice"), QStringLiteral("pbx1"));
    LocalPassword password(LocalPasswordType::PbxLogin, profile);
    password.setPassword(Canary);
    if (!replacement.isEmpty())
        Settings(profile.getKey()).setValue(QStringLiteral("Credentials/password"), replacement);
    if (!keychainKey.isEmpty())
        KeychainGlobalPasswords::instance()->setPassword(QStringLiteral("VESTO"),
                                                         {profile.getName(), QString(), keychainKey});
    g_messages.clear();
    const QString read = password.getPassword();
    QVERIFY2(read.isEmpty(), qPrintable(g_messages.join('|')));
    if (warning.isEmpty())
        QVERIFY(g_messages.isEmpty());
    else
        QCOMPARE(g_messages, QStringList{warning});
}

void TestLocalPassword::missingKeychainEntryIsLogged()
{
    const ProfileDetails profile(QStringLiteral("alice"), QStringLiteral("pbx1"));
    LocalPassword password(LocalPasswordType::PbxLogin, profile);
    password.setPassword(Canary);
    KeychainGlobalPasswords::instance()->removePassword(QStringLiteral("VESTO"), profile.getName());
    g_messages.clear();
    QVERIFY(password.getPassword().isEmpty());
    QCOMPARE(g_messages.size(), 1);
    QVERIFY2(g_messages.first().startsWith(QStringLiteral("LocalPassword::getPassword: NotFound")),
             qPrintable(g_messages.first()));
}

void TestLocalPassword::removingNothingIsSilent()
{
    LocalPassword(LocalPasswordType::CRM, ProfileDetails(QStringLiteral("alice"), QStringLiteral("pbx1"))).removePassword();
    QVERIFY(g_messages.isEmpty());
}

void TestLocalPassword::noKeychainSavesNothing()
{
    // A Secret Service that cannot be reached.
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vesto-no-bus");
    KeychainGlobalPasswords::instance()->setSourcePasswords(new SecretServiceKeychainPasswords, true);
    m_keychain = nullptr;

    const ProfileDetails profile(QStringLiteral("dave"), QStringLiteral("pbx9"));
    LocalPassword password(LocalPasswordType::PbxLogin, profile);
    password.setPassword(Canary);
    qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);

    QVERIFY2(g_messages.size() == 1, qPrintable(g_messages.join('|')));
    QVERIFY2(g_messages.first().startsWith(QStringLiteral("LocalPassword::setPassword: AccessDenied")),
             qPrintable(g_messages.first()));
    QVERIFY(!Settings(profile.getKey()).contains(QStringLiteral("Credentials/password")));

    // Nothing below the temporary home holds the password.
    const QString root = QFileInfo(QDir::homePath()).absolutePath();
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            QVERIFY2(!content.contains(Canary.toUtf8()), qPrintable(file.fileName()));
        }
    }
}

VESTO_TEST_GUILESS_MAIN(TestLocalPassword)
#include "tst_localpassword.moc"
