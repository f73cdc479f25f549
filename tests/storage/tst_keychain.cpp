// Keychain passwords: the error table, the cache and the facades over an
// in-memory keychain, and the Secret Service layer against a real
// gnome-keyring started on a private session bus for this test.

#include "storage/keychain/keychainpasswordscache.h"
#include "storage/keychain/keychainpasswordsservice.h"
#include "storage/keychain/memorykeychainpasswords.h"

#include "support/testmain.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#undef signals
#include <libsecret/secret.h>
#define signals Q_SIGNALS

#include <memory>

Q_DECLARE_METATYPE(KeychainErrorType)

namespace QTest {
template<>
char *toString(const KeychainErrorType &type)
{
    return qstrdup(qPrintable(keychainErrorTypeName(type)));
}
template<>
char *toString(const KeychainError &error)
{
    return qstrdup(qPrintable(error.toString()));
}
} // namespace QTest

namespace {

// Set in the child process that checks the keychain without a Secret Service.
const char ProbeVariable[] = "VESTO_KEYCHAIN_PROBE_NO_SERVICE";
const QByteArray Canary("plaintext-canary-7f3a9");

// Counts the reads that reach the store below it.
class CountingPasswords : public KeychainPasswordsProxy
{
public:
    using KeychainPasswordsProxy::KeychainPasswordsProxy;
    KeychainPasswordResult getPassword(const QString &service, const QString &account) const override
    {
        ++reads;
        return KeychainPasswordsProxy::getPassword(service, account);
    }
    mutable int reads = 0;
};

int storedItemCount(const QString &service, const QString &account)
{
    GHashTable *attributes = g_hash_table_new(g_str_hash, g_str_equal);
    const QByteArray s = service.toUtf8(), a = account.toUtf8();
    g_hash_table_insert(attributes, const_cast<char *>("service"), const_cast<char *>(s.constData()));
    g_hash_table_insert(attributes, const_cast<char *>("account"), const_cast<char *>(a.constData()));
    GError *error = nullptr;
    GList *items = secret_service_search_sync(nullptr, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(attributes);
    if (error) {
        g_error_free(error);
        return -1;
    }
    const int count = int(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    return count;
}

} // namespace

class TestKeychain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void errorTable_data();
    void errorTable();
    void errorText();
    void proxyWithoutSource();
    void cacheKeepsReadsAndFailures();
    void cacheFollowsWritesAndRemovals();
    void cacheClearedOnNewSource();
    void standardServiceUsesGlobalInstance();

    void secretServiceRoundTrip();
    void secretServiceKeepsServicesApart();
    void noSecretServiceMeansNoPlaintext();
    void probeWithoutSecretService();

private:
    bool isProbe() const { return qEnvironmentVariableIsSet(ProbeVariable); }
    bool secretServiceRunning();

    QTemporaryDir m_busDir{QDir::tempPath() + QStringLiteral("/vkc-XXXXXX")};
    QProcess m_bus;
    QProcess m_keyring;
};

bool TestKeychain::secretServiceRunning()
{
    QProcess ask;
    ask.start(QStringLiteral("dbus-send"),
              {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
               QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
               QStringLiteral("string:org.freedesktop.secrets")});
    if (!ask.waitForFinished(3000)) {
        ask.kill();
        ask.waitForFinished(1000);
        return false;
    }
    return ask.readAllStandardOutput().contains("boolean true");
}

void TestKeychain::initTestCase()
{
    if (isProbe())
        return;
    QVERIFY(m_busDir.isValid());
    for (const char *tool : {"dbus-daemon", "dbus-send", "gnome-keyring-daemon"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps.sh").arg(QLatin1String(tool))));

    // A private session bus that can start nothing by itself, so only the
    // keyring below answers as the Secret Service.
    const QString config = m_busDir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>\n"
                              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>\n"
                              "</busconfig>\n")
                   .arg(m_busDir.path())
                   .toUtf8());
    file.close();
    m_bus.setProcessChannelMode(QProcess::SeparateChannels);
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    QVERIFY(m_bus.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
    const QByteArray address = m_bus.readLine().trimmed();
    QVERIFY(address.startsWith("unix:"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    // gnome-keyring unlocks (creating it when missing) the login keyring of
    // the temporary profile with the empty password given on stdin.
    m_keyring.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--unlock"), QStringLiteral("--components=secrets"), QStringLiteral("--foreground")});
    QVERIFY(m_keyring.waitForStarted(5000));
    m_keyring.write("\n");
    m_keyring.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(secretServiceRunning(), 15000);
}

void TestKeychain::cleanupTestCase()
{
    for (QProcess *process : {&m_keyring, &m_bus}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}

void TestKeychain::errorTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<KeychainErrorType>("type");
    using T = KeychainErrorType;
    QTest::newRow("-25308") << -25308 << "User interaction is not allowed" << T::AccessDenied;
    QTest::newRow("-25300") << -25300 << "The specified item could not be found in the keychain" << T::NotFound;
    QTest::newRow("-25299") << -25299 << "The specified item already exists in the keychain" << T::Generic;
    QTest::newRow("-25293") << -25293 << "The user name or passphrase you entered is not correct" << T::AccessDenied;
    QTest::newRow("-25291") << -25291 << "No keychain is available. You may need to restart your computer"
                            << T::AccessDenied;
    QTest::newRow("-67808") << -67808 << "A cryptographic verification failure has occurred" << T::AccessDenied;
    QTest::newRow("-26275") << -26275 << "Unable to decode the provided data" << T::Generic;
    QTest::newRow("-2070") << -2070 << "An internal component failed" << T::Generic;
    QTest::newRow("-909") << -909 << "Bad parameter or invalid state for operation" << T::Generic;
    QTest::newRow("-128") << -128 << "User canceled the operation" << T::AccessDeniedByUser;
    QTest::newRow("-108") << -108 << "Failed to allocate memory" << T::Generic;
    QTest::newRow("-50") << -50 << "Invalid parameters passed to a function" << T::Generic;
    QTest::newRow("-49") << -49 << "Already open with with write permission" << T::Generic;
    QTest::newRow("-36") << -36 << "I/O error" << T::Generic;
    QTest::newRow("-4") << -4 << "Function or operation not implemented" << T::Generic;
    QTest::newRow("-1") << -1 << "Unknown error" << T::Generic;
    QTest::newRow("12345") << 12345 << "Unknown error" << T::Generic;
}

void TestKeychain::errorTable()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(KeychainErrorType, type);
    const KeychainError error = KeychainError::fromStatus(status);
    QCOMPARE(error.text(), text);
    QCOMPARE(error.type(), type);
}

void TestKeychain::errorText()
{
    QCOMPARE(KeychainError::fromStatus(-25300).toString(),
             QStringLiteral("NotFound, The specified item could not be found in the keychain"));
    QCOMPARE(KeychainError(QString(), KeychainErrorType::AccessDeniedByUser).toString(),
             QStringLiteral("AccessDeniedByUser"));
    QCOMPARE(KeychainError(QStringLiteral("text"), KeychainErrorType(99)).toString(), QStringLiteral("text"));
}

void TestKeychain::proxyWithoutSource()
{
    KeychainPasswordsProxy proxy;
    const KeychainPasswordResult read = proxy.getPassword("s", "a");
    QVERIFY(read.hasValue());
    QVERIFY(read.value().isEmpty());
    QVERIFY(proxy.setPassword("s", {"a", QString(), "p"}).hasValue());
    QVERIFY(proxy.removePassword("s", "a").hasValue());
}

void TestKeychain::cacheKeepsReadsAndFailures()
{
    auto *counting = new CountingPasswords(new MemoryKeychainPasswords);
    KeychainPasswordsCache cache(counting);

    const KeychainPasswordResult missing = cache.getPassword("Vesto", "alice");
    QCOMPARE(missing.errorOr(KeychainError()).type(), KeychainErrorType::NotFound);
    QCOMPARE(missing.error().text(), QStringLiteral("The specified item could not be found in the keychain"));
    QCOMPARE(cache.getPassword("Vesto", "alice").error(), missing.error());
    QCOMPARE(counting->reads, 1); // the failure is remembered

    QVERIFY(cache.setPassword("Vesto", {"alice", QString(), "k1"}).hasValue());
    QCOMPARE(cache.getPassword("Vesto", "alice").value(), QByteArray("k1"));
    QCOMPARE(counting->reads, 1); // answered from the write

    QCOMPARE(cache.getPassword("Vesto_CRM", "alice").error().type(), KeychainErrorType::NotFound);
    QCOMPARE(counting->reads, 2); // another service is another item
}

void TestKeychain::cacheFollowsWritesAndRemovals()
{
    auto *memory = new MemoryKeychainPasswords;
    auto *counting = new CountingPasswords(memory);
    KeychainPasswordsCache cache(counting);

    QVERIFY(cache.setPassword("Vesto", {"bob", QString(), "old"}).hasValue());
    QVERIFY(cache.setPassword("Vesto", {"bob", QString(), "new"}).hasValue());
    QCOMPARE(memory->count(), 1);
    QCOMPARE(cache.getPassword("Vesto", "bob").value(), QByteArray("new"));

    // Removing a missing item fails and keeps a cached value of that pair.
    QVERIFY(memory->removePassword("Vesto", "bob").hasValue()); // gone behind the cache's back
    const KeychainResult removal = cache.removePassword("Vesto", "bob");
    QCOMPARE(removal.errorOr(KeychainError()).type(), KeychainErrorType::NotFound);
    QCOMPARE(cache.getPassword("Vesto", "bob").value(), QByteArray("new"));

    QVERIFY(cache.setPassword("Vesto", {"bob", QString(), "again"}).hasValue());
    QVERIFY(cache.removePassword("Vesto", "bob").hasValue());
    const int before = counting->reads;
    QCOMPARE(cache.getPassword("Vesto", "bob").error().type(), KeychainErrorType::NotFound);
    QCOMPARE(counting->reads, before + 1); // the removal dropped the entry
}

void TestKeychain::cacheClearedOnNewSource()
{
    auto *first = new MemoryKeychainPasswords;
    KeychainPasswordsCache cache(first);
    QVERIFY(cache.setPassword("Vesto", {"carol", QString(), "one"}).hasValue());
    auto *second = new MemoryKeychainPasswords;
    QVERIFY(second->setPassword("Vesto", {"carol", QString(), "two"}).hasValue());
    cache.setSourcePasswords(second);
    QCOMPARE(cache.getPassword("Vesto", "carol").value(), QByteArray("two"));
}

void TestKeychain::standardServiceUsesGlobalInstance()
{
    if (isProbe())
        return;
    KeychainGlobalPasswords *global = KeychainGlobalPasswords::instance();
    QVERIFY(global->sourcePasswords()); // the system keychain
    global->setSourcePasswords(new MemoryKeychainPasswords);

    KeychainPasswordsStandardService login(QStringLiteral("Vesto"));
    KeychainPasswordsStandardService crm(QStringLiteral("Vesto_CRM"));
    QVERIFY(login.setPassword({"dave", QString(), "login-key"}).hasValue());
    QCOMPARE(login.getPassword("dave").value(), QByteArray("login-key"));
    QCOMPARE(crm.getPassword("dave").error().type(), KeychainErrorType::NotFound);
    QCOMPARE(global->getPassword("Vesto", "dave").value(), QByteArray("login-key"));
    QVERIFY(login.removePassword("dave").hasValue());
    QCOMPARE(login.getPassword("dave").error().type(), KeychainErrorType::NotFound);

    global->setSourcePasswords(KeychainPasswords::createNative());
}

void TestKeychain::secretServiceRoundTrip()
{
    std::unique_ptr<KeychainPasswords> keychain(KeychainPasswords::createNative());
    const QString service = QStringLiteral("Vesto");
    const QString account = QStringLiteral("erin@pbx.example");

    const KeychainPasswordResult missing = keychain->getPassword(service, account);
    QVERIFY(!missing.hasValue());
    QCOMPARE(missing.error().type(), KeychainErrorType::NotFound);

    // Binary keys survive as they are: zero bytes and high bytes included.
    const QByteArray key = QByteArray::fromHex("00ff10807f0001fe") + QByteArray(24, '\x9c');
    QVERIFY(keychain->setPassword(service, {account, QStringLiteral("Vesto login key"), key}).hasValue());
    QCOMPARE(keychain->getPassword(service, account).value().toHex(), key.toHex());
    QCOMPARE(storedItemCount(service, account), 1);

    // Changing it keeps one item.
    QVERIFY(keychain->setPassword(service, {account, QString(), "second"}).hasValue());
    QCOMPARE(keychain->getPassword(service, account).value(), QByteArray("second"));
    QCOMPARE(storedItemCount(service, account), 1);

    QVERIFY(keychain->removePassword(service, account).hasValue());
    QCOMPARE(storedItemCount(service, account), 0);
    QCOMPARE(keychain->getPassword(service, account).error().type(), KeychainErrorType::NotFound);
    const KeychainResult again = keychain->removePassword(service, account);
    QVERIFY(!again.hasValue());
    QCOMPARE(again.error().type(), KeychainErrorType::NotFound);
}

void TestKeychain::secretServiceKeepsServicesApart()
{
    std::unique_ptr<KeychainPasswords> keychain(KeychainPasswords::createNative());
    QVERIFY(keychain->setPassword("Vesto", {"frank", QString(), "login"}).hasValue());
    QVERIFY(keychain->setPassword("Vesto_CRM", {"frank", QString(), "crm"}).hasValue());
    QVERIFY(keychain->setPassword("Vesto", {"frank2", QString(), "other"}).hasValue());
    QCOMPARE(keychain->getPassword("Vesto", "frank").value(), QByteArray("login"));
    QCOMPARE(keychain->getPassword("Vesto_CRM", "frank").value(), QByteArray("crm"));
    QVERIFY(keychain->removePassword("Vesto_CRM", "frank").hasValue());
    QCOMPARE(keychain->getPassword("Vesto", "frank").value(), QByteArray("login"));
    QVERIFY(keychain->removePassword("Vesto", "frank").hasValue());
    QVERIFY(keychain->removePassword("Vesto", "frank2").hasValue());
}

void TestKeychain::noSecretServiceMeansNoPlaintext()
{
    if (isProbe())
        return;
    // A fresh process whose session bus leads nowhere.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ProbeVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + m_busDir.filePath(QStringLiteral("no-bus-here")));
    environment.remove(QStringLiteral("DISPLAY"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("probeWithoutSecretService")});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestKeychain::probeWithoutSecretService()"), output.constData());
    QVERIFY(!output.contains(Canary));
}

void TestKeychain::probeWithoutSecretService()
{
    if (!isProbe())
        return; // runs in the child started above
    KeychainPasswordsStandardService service(QStringLiteral("Vesto"));
    const KeychainResult stored = service.setPassword({"grace", QString(), Canary});
    QVERIFY(!stored.hasValue());
    QCOMPARE(stored.error().type(), KeychainErrorType::AccessDenied);
    QCOMPARE(stored.error().text(), QStringLiteral("No keychain is available. You may need to restart your computer"));
    QVERIFY(!stored.error().toString().contains(QString::fromLatin1(Canary)));

    const KeychainPasswordResult read = service.getPassword("grace");
    QVERIFY(!read.hasValue());
    QCOMPARE(read.error().type(), KeychainErrorType::AccessDenied);
    QCOMPARE(service.getPassword("grace").error(), read.error());

    // Nothing anywhere in the profile holds the password in the clear.
    const QString root = QFileInfo(QDir::homePath()).absolutePath();
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            QVERIFY2(!file.readAll().contains(Canary), qPrintable(file.fileName()));
    }
}

VESTO_TEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
