// The program as a user starts it: the local PBX runs as its own process on
// free ports, and the client program runs against it with a settings
// folder of its own, logs in from the command line, says so on standard
// output with the session opened and loading its data, checks the PBX's
// certificate as its settings say, keeps one instance per user and quits in
// order.

#include "pbx/localpbx.h"

#include "support/testmain.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One run of the client program with its own configuration and data
// folders (shared by the instances started from the same Client).
class Client
{
public:
    explicit Client(const QTemporaryDir &folder)
        : m_config(folder.path() + QStringLiteral("/config"))
        , m_data(folder.path() + QStringLiteral("/data"))
    {
    }

    // Writes the TLS settings of the application scope.
    void trust(const QString &rootsFile, const QString &organization)
    {
        QDir().mkpath(m_config + QStringLiteral("/Corvale"));
        QFile file(m_config + QStringLiteral("/Corvale/vesto.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString text = QStringLiteral("[Tls]\n");
        if (!rootsFile.isEmpty())
            text += QStringLiteral("extraRootCertificatesFile=%1\n").arg(rootsFile);
        if (!organization.isEmpty())
            text += QStringLiteral("issuerOrganization=%1\n").arg(organization);
        file.write(text.toUtf8());
    }

    std::unique_ptr<QProcess> start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->setProgram(QStringLiteral(VESTO_CLIENT_PROGRAM));
        process->setArguments(arguments);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start();
        return process;
    }

    // Everything the program wrote into its application log.
    QByteArray log() const
    {
        QByteArray all;
        QDirIterator it(m_data, {QStringLiteral("*.xolog")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

private:
    QString m_config;
    QString m_data;
};

// Collects a process's standard output as it arrives.
class Output
{
public:
    explicit Output(QProcess *process)
    {
        QObject::connect(process, &QProcess::readyReadStandardOutput,
                         [this, process] { m_text += process->readAllStandardOutput(); });
    }
    bool contains(const QByteArray &text) const { return m_text.contains(text); }
    QByteArray text() const { return m_text; }

private:
    QByteArray m_text;
};

QString server(const PbxTest::LocalPbx &pbx)
{
    return QStringLiteral("u=127.0.0.1:%1").arg(pbx.port());
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void logsInFromTheCommandLine_data();
    void logsInFromTheCommandLine();
    void certificateChecksStayOn_data();
    void certificateChecksStayOn();
    void lostPbxIsReported();
    void secondStartHandsItsRequestToTheFirst();
    void withoutLoginDetailsItSaysWhatIsMissing();

private:
    std::unique_ptr<PbxTest::LocalPbx> m_pbx;
};

void TestStartup::initTestCase()
{
    m_pbx = std::make_unique<PbxTest::LocalPbx>();
    QString error;
    QVERIFY2(m_pbx->start(&error), qPrintable(error));
}

void TestStartup::cleanupTestCase()
{
    m_pbx.reset();
}

void TestStartup::logsInFromTheCommandLine_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("alice") << "alice" << "alice-pass" << QByteArray("vesto: logged in as alice at 127.0.0.1:");
    QTest::newRow("bruno") << "bruno" << "bruno-pass" << QByteArray("vesto: logged in as bruno at 127.0.0.1:");
    QTest::newRow("wrong password") << "alice" << "not-her-pass" << QByteArray("vesto: error: ");
}

void TestStartup::logsInFromTheCommandLine()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QByteArray, said);

    QTemporaryDir folder;
    Client client(folder);
    client.trust(m_pbx->issuerFile(), QStringLiteral("Corvale"));
    std::unique_ptr<QProcess> process =
        client.start({QStringLiteral("n=") + user, QStringLiteral("p=") + password, server(*m_pbx)});
    Output output(process.get());
    QVERIFY(process->waitForStarted(10000));
    QTRY_VERIFY2_WITH_TIMEOUT(output.contains(said), output.text().constData(), 30000);
    QVERIFY(output.contains("vesto: connecting to 127.0.0.1:"));
    const bool loggedIn = said.contains("logged in");
    QCOMPARE(output.contains("logged in as"), loggedIn);
    if (loggedIn) {
        // The session opens and starts loading the user's data.
        QTRY_VERIFY2_WITH_TIMEOUT(output.contains("vesto: loading data"), output.text().constData(), 30000);
        QVERIFY(output.contains("vesto: the session is open"));
        QTRY_VERIFY2_WITH_TIMEOUT(output.contains("vesto: data loaded"), output.text().constData(), 30000);
    }

    // SIGTERM quits in order: the login ends and the log is closed.
    process->terminate();
    QVERIFY(process->waitForFinished(20000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(process->exitCode(), 0);
    if (loggedIn) {
        QVERIFY2(output.contains("vesto: logged out"), output.text().constData());
        // One load, told once: clearing the data at the logout is no load.
        QCOMPARE(output.text().count("vesto: data loaded"), 1);
    }

    const QByteArray log = client.log();
    QVERIFY(log.contains("[app] start. Args("));
    QVERIFY(log.contains("p=******"));
    QVERIFY(log.contains("[app] exit"));
    QVERIFY2(!log.contains(password.toUtf8()), "the password reached the log");
}

void TestStartup::certificateChecksStayOn_data()
{
    QTest::addColumn<bool>("trustIssuer");
    QTest::addColumn<QString>("organization");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("issuer trusted, organisation matches") << true << "Corvale" << true;
    QTest::newRow("organisation by default") << true << "" << true;
    QTest::newRow("another organisation expected") << true << "Someone Else" << false;
    QTest::newRow("issuer not trusted") << false << "Corvale" << false;
}

void TestStartup::certificateChecksStayOn()
{
    QFETCH(bool, trustIssuer);
    QFETCH(QString, organization);
    QFETCH(bool, loggedIn);

    QTemporaryDir folder;
    Client client(folder);
    client.trust(trustIssuer ? m_pbx->issuerFile() : QString(), organization);
    std::unique_ptr<QProcess> process =
        client.start({QStringLiteral("n=alice"), QStringLiteral("p=alice-pass"), server(*m_pbx)});
    Output output(process.get());
    QVERIFY(process->waitForStarted(10000));
    const QByteArray end = loggedIn ? QByteArray("vesto: logged in as alice") : QByteArray("vesto: error: ");
    QTRY_VERIFY2_WITH_TIMEOUT(output.contains(end), output.text().constData(), 30000);
    QCOMPARE(output.contains("logged in as"), loggedIn);
    process->terminate();
    QVERIFY(process->waitForFinished(20000));
}

void TestStartup::lostPbxIsReported()
{
    PbxTest::LocalPbx pbx;
    QString error;
    QVERIFY2(pbx.start(&error), qPrintable(error));
    QTemporaryDir folder;
    Client client(folder);
    client.trust(pbx.issuerFile(), QStringLiteral("Corvale"));
    std::unique_ptr<QProcess> process =
        client.start({QStringLiteral("n=alice"), QStringLiteral("p=alice-pass"), server(pbx)});
    Output output(process.get());
    QVERIFY(process->waitForStarted(10000));
    QTRY_VERIFY2_WITH_TIMEOUT(output.contains("vesto: logged in as alice"), output.text().constData(), 30000);

    pbx.stop();
    QTRY_VERIFY2_WITH_TIMEOUT(output.contains("vesto: the connection to the PBX is lost; trying again"),
                              output.text().constData(), 30000);
    process->terminate();
    QVERIFY(process->waitForFinished(20000));
    QCOMPARE(process->exitCode(), 0);
}

void TestStartup::secondStartHandsItsRequestToTheFirst()
{
    QTemporaryDir folder;
    Client client(folder);
    client.trust(m_pbx->issuerFile(), QStringLiteral("Corvale"));
    std::unique_ptr<QProcess> first =
        client.start({QStringLiteral("n=erin"), QStringLiteral("p=erin-pass"), server(*m_pbx)});
    Output firstOutput(first.get());
    QVERIFY(first->waitForStarted(10000));
    QTRY_VERIFY2_WITH_TIMEOUT(firstOutput.contains("vesto: logged in as erin"), firstOutput.text().constData(),
                              30000);

    // The same user starts again with "exit": the second process hands the
    // request over and ends; the first one quits in order.
    std::unique_ptr<QProcess> second = client.start({QStringLiteral("exit")});
    Output secondOutput(second.get());
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(secondOutput.contains("already running"), secondOutput.text().constData());
    QVERIFY(!secondOutput.contains("connecting"));

    QVERIFY(first->waitForFinished(20000));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    QVERIFY2(firstOutput.contains("vesto: logged out"), firstOutput.text().constData());
}

void TestStartup::withoutLoginDetailsItSaysWhatIsMissing()
{
    QTemporaryDir folder;
    Client client(folder);
    std::unique_ptr<QProcess> process = client.start({QStringLiteral("n=alice")});
    Output output(process.get());
    QVERIFY(process->waitForStarted(10000));
    QTRY_VERIFY2_WITH_TIMEOUT(output.contains("vesto: cannot log in without password, host"),
                              output.text().constData(), 20000);
    QVERIFY(!output.contains("connecting"));
    process->terminate();
    QVERIFY(process->waitForFinished(20000));
    QCOMPARE(process->exitCode(), 0);
}

VESTO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
