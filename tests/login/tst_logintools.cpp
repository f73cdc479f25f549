// What the login remembers: the last login and the histories, the
// profile's options, the preferred login mode, and the remembered password,
// which goes only through the keychain layer.

#include "login/loginconfiguration.h"
#include "login/logintools.h"

#include "app/base/error/errorbridge.h"
#include "app/base/password/localpassword.h"
#include "storage/keychain/keychainpasswordscache.h"
#include "storage/keychain/memorykeychainpasswords.h"
#include "storage/keychain/secretservicekeychainpasswords.h"

#include "support/testmain.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString Canary = QStringLiteral("Secr3t-Login-Canary");

// Every file under the test's folders that holds the text.
QStringList filesHolding(const QString &text)
{
    QStringList found;
    for (const auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation}) {
        QDirIterator it(QStandardPaths::writableLocation(location), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                found.append(file.fileName());
        }
    }
    return found;
}

LoginDetails alice(const QString &password = QString())
{
    LoginDetails details;
    details.loginName = QStringLiteral("alice");
    details.url = StrongShortUrl(QStringLiteral("pbx"), DefaultKivPort);
    details.password = password;
    return details;
}

} // namespace

Q_DECLARE_METATYPE(QSet<LoginMode>)

class TestLoginTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void preferredLoginMode_data();
    void preferredLoginMode();
    void historyPutsTheLastFirstOnce();
    void savedDetailsComeBack();
    void passwordWithoutKeychainFailsVisibly();
};

void TestLoginTools::initTestCase()
{
    qRegisterMetaType<CategoryError>();
}

void TestLoginTools::init()
{
    KeychainGlobalPasswords::instance()->setSourcePasswords(new MemoryKeychainPasswords, true);
    LoginConfiguration configuration;
    for (const QString &key : {LoginConfigurationKeys::UserName, LoginConfigurationKeys::Host,
                               LoginConfigurationKeys::UserNameHistory, LoginConfigurationKeys::HostHistory})
        configuration.remove(key);
    LoginProfileConfiguration(alice()).remove(QStringLiteral("Login"));
}

void TestLoginTools::preferredLoginMode_data()
{
    QTest::addColumn<QSet<LoginMode>>("modes");
    QTest::addColumn<LoginMode>("preferred");
    QTest::newRow("none") << QSet<LoginMode>() << LoginMode::Password;
    QTest::newRow("all") << QSet<LoginMode> {LoginMode::LDAP, LoginMode::Password, LoginMode::SSOSAML}
                         << LoginMode::SSOSAML;
    QTest::newRow("password and LDAP") << QSet<LoginMode> {LoginMode::LDAP, LoginMode::Password}
                                       << LoginMode::Password;
    QTest::newRow("LDAP") << QSet<LoginMode> {LoginMode::LDAP} << LoginMode::LDAP;
}

void TestLoginTools::preferredLoginMode()
{
    QFETCH(QSet<LoginMode>, modes);
    QFETCH(LoginMode, preferred);
    QCOMPARE(LoginTools::preferredLoginMode(modes), preferred);
}

void TestLoginTools::historyPutsTheLastFirstOnce()
{
    for (int i = 0; i < 12; ++i) {
        LoginDetails details = alice();
        details.loginName = QStringLiteral("user%1").arg(i);
        LoginTools::saveHistory(details);
    }
    LoginTools::saveHistory(alice());
    LoginDetails again = alice();
    again.loginName = QStringLiteral("user5");
    LoginTools::saveHistory(again);

    const LoginConfiguration configuration;
    const QStringList users = configuration.userNameHistory();
    QCOMPARE(users.size(), LoginConfigurationKeys::MaxHistory);
    QCOMPARE(users.first(), QStringLiteral("user5"));
    QCOMPARE(users.at(1), QStringLiteral("alice"));
    QCOMPARE(users.count(QStringLiteral("user5")), 1);
    QCOMPARE(configuration.hostHistory(), QStringList {QStringLiteral("pbx")});
}

void TestLoginTools::savedDetailsComeBack()
{
    LoginDetails details = alice(Canary);
    details.options |= LoginOption::SavePassword;
    LoginTools::saveDetails(details);

    const LoginDetails restored = LoginTools::restoreDetails();
    QCOMPARE(restored.loginName, QStringLiteral("alice"));
    QCOMPARE(restored.url.host, QStringLiteral("pbx"));
    QCOMPARE(restored.loginMode, LoginMode::Password);
    QVERIFY(restored.options.testFlag(LoginOption::SavePassword));
    QCOMPARE(restored.password, Canary);
    // Encrypted: the password is in no settings file.
    QVERIFY(filesHolding(Canary).isEmpty());

    // Saving turned off removes it.
    details.options &= ~LoginOptions(LoginOption::SavePassword);
    LoginTools::saveDetails(details);
    QVERIFY(LoginTools::restoreDetails().password.isEmpty());
}

void TestLoginTools::passwordWithoutKeychainFailsVisibly()
{
    // A Secret Service that cannot be reached.
    const QByteArray oldBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vesto-no-bus");
    KeychainGlobalPasswords::instance()->setSourcePasswords(new SecretServiceKeychainPasswords, true);
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    LoginDetails details = alice(Canary);
    details.options |= LoginOption::SavePassword;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("AccessDenied")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be saved")));
    LoginTools::saveOrRemovePassword(details);
    qputenv("DBUS_SESSION_BUS_ADDRESS", oldBus);

    QCOMPARE(errors.size(), 1);
    const QString text = errors.first().first().value<CategoryError>().text();
    QVERIFY(text.contains(QStringLiteral("could not be remembered")));
    QVERIFY(!text.contains(Canary));
    QVERIFY(filesHolding(Canary).isEmpty());
    QVERIFY(LoginTools::restoreDetails(QStringLiteral("alice"), QStringLiteral("pbx")).password.isEmpty());
}

VESTO_TEST_MAIN(TestLoginTools)
#include "tst_logintools.moc"
