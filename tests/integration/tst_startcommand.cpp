// A smoke run of the start command: the local PBX program as its own
// process, and the client program started the way scripts/run.sh starts it
// (its own settings folder that trusts the PBX's issuer, login arguments)
// on the X server of xvfb-run. Once a window titled "Vesto User: …" exists
// on the screen, the screen is grabbed and checked loosely.

#include "../pbx/localpbx.h"
#include "guiscreenshot.h"

#include "support/testmain.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using PbxTest::LocalPbx;

namespace {

constexpr int kWait = 60000;

// The titles of the windows on the X server, from xwininfo.
QString windowTree()
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished(10000))
        return QString();
    return QString::fromUtf8(xwininfo.readAllStandardOutput());
}

} // namespace

class TestStartCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startCommandOpensTheMainWindow();

private:
    LocalPbx m_pbx;
    QTemporaryDir m_folder;
    QProcess m_client;
};

void TestStartCommand::initTestCase()
{
    QVERIFY(QProcess::execute(QStringLiteral("xwininfo"), {QStringLiteral("-version")}) == 0
            || QProcess::execute(QStringLiteral("xwininfo"), {QStringLiteral("-root")}) == 0);
    QString error;
    QVERIFY2(m_pbx.start(&error), qPrintable(error));
    QVERIFY(m_folder.isValid());
    // What scripts/run.sh writes for each ready-made user.
    const QString config = m_folder.path() + QStringLiteral("/config");
    QVERIFY(QDir().mkpath(config + QStringLiteral("/Corvale")));
    QFile file(config + QStringLiteral("/Corvale/vesto.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[Tls]\nextraRootCertificatesFile=%1\nissuerOrganization=Corvale\n"
                              "[Network]\nwebCommandPort=%2\n")
                   .arg(m_pbx.issuerFile())
                   .arg(m_pbx.webPort())
                   .toUtf8());
}

void TestStartCommand::cleanup()
{
    if (m_client.state() != QProcess::NotRunning) {
        m_client.terminate();
        if (!m_client.waitForFinished(20000))
            m_client.kill();
    }
}

void TestStartCommand::startCommandOpensTheMainWindow()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.path() + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_folder.path() + QStringLiteral("/data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_client.setProcessEnvironment(environment);
    m_client.setProgram(QStringLiteral(VESTO_CLIENT_PROGRAM));
    m_client.setArguments({QStringLiteral("new"), QStringLiteral("n=alice"), QStringLiteral("p=alice-pass"),
                           QStringLiteral("u=127.0.0.1:%1").arg(m_pbx.port())});
    m_client.setProcessChannelMode(QProcess::SeparateChannels);
    m_client.start();
    QVERIFY(m_client.waitForStarted(10000));

    QTRY_VERIFY_WITH_TIMEOUT(windowTree().contains(QStringLiteral("\"Vesto User: alice")), kWait);
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QImage image = screen->grabWindow(0).toImage();
    QVERIFY(image.save(GuiShots::folder() + QStringLiteral("/start-command.png")));
    const QString problem = GuiShots::checkImage(image, QSize(800, 600));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    m_client.terminate();
    QVERIFY(m_client.waitForFinished(20000));
    const QString output = QString::fromLocal8Bit(m_client.readAllStandardOutput());
    QVERIFY2(output.contains(QStringLiteral("vesto: logged in as alice")), qPrintable(output));
    // The password given on the command line never reaches the output.
    QVERIFY(!output.contains(QStringLiteral("alice-pass")));
}

// Needs an X server (xvfb-run): without one the test reports itself skipped.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stdout, "SKIP: no X server (run under xvfb-run)\n");
        return 77;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    VestoTest::TemporaryProfile profile;
    if (!profile.isValid())
        return 2;
    QApplication app(argc, argv);
    TestStartCommand test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startcommand.moc"
