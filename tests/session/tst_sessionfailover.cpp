// The session's failover handler over a redundant pair of test PBX nodes:
// the home node on 127.0.0.1 names the paired node on 127.0.0.2 (same
// port, each with a certificate of its own); the session keeps a
// background login there and moves its own login when the paired node
// commands it.

#include "sessionfixture.h"

#include "connection/failover/kivfailoverconfiguration.h"
#include "connection/failover/kivfailoverhandler.h"
#include "connection/failover/kivfailoverlistener.h"
#include "connection/login/kivpairedloginmanager.h"

#include "app/base/profile/profiledetails.h"

#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace SessionTest;

namespace {

// Answers over the loopback links take longer on a loaded machine.
constexpr int LinkTimeoutMs = 30000;

const char *const PairedHost = "127.0.0.2";

std::string pairedNodeEvent(const std::string &host, int delay)
{
    return "<PairedNodeChangedEvent><fqdn>" + host + "</fqdn><delay>" + std::to_string(delay)
           + "</delay></PairedNodeChangedEvent>";
}

bool anyContains(const std::vector<TestPbxPeer::Frame> &frames, const std::string &text)
{
    for (const TestPbxPeer::Frame &frame : frames)
        if (frame.document.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

class TestSessionFailover : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backgroundLoginFollowsTheSessionLogin();
    void switchCommandMovesTheSessionLogin();

private:
    std::unique_ptr<TestPbxPeer> m_paired;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestSessionFailover::init()
{
    QVERIFY(startPeer());
    TestPbxPeer::Options options;
    options.address = PairedHost;
    options.port = m_peer->port();
    options.certificates.ipAddresses = {PairedHost};
    m_paired.reset(new TestPbxPeer(options));
    QVERIFY(m_paired->start());

    // The client trusts the roots of both nodes.
    m_folder.reset(new QTemporaryDir);
    const QString roots = m_folder->filePath(QStringLiteral("roots.pem"));
    QFile out(roots);
    QVERIFY(out.open(QIODevice::WriteOnly));
    for (const TestPbxPeer *node : {m_peer.get(), m_paired.get()}) {
        QFile in(QString::fromStdString(node->rootCertificateFile()));
        QVERIFY(in.open(QIODevice::ReadOnly));
        out.write(in.readAll());
    }
    out.close();
    CstaTlsSettings settings;
    settings.useSystemRoots = false;
    settings.extraRootCertificatesFile = roots.toStdString();
    Connector::setDefaultTlsSettings(settings);

    KivFailoverConfiguration(profileKey()).setURL(QString());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    // Both nodes answer a whole login and data load; the home node names
    // the paired one.
    std::swap(m_peer, m_paired);
    scriptPeer("residency=\"Failover\"");
    std::swap(m_peer, m_paired);
    scriptPeer(std::string("residency=\"Home\" pairedNode=\"") + PairedHost + "\" switchoverDelay=\"5\"");
    createSession();
    m_log.record(m_session->failoverHandler(), &KivFailoverHandler::loginWithFailoverAboutToBeInvoked,
                 "failoverAboutToBeInvoked");
    m_log.record(m_session->failoverHandler(), &KivFailoverHandler::loginWithFailover, "failover");
    m_log.record(m_session->failoverHandler(), &ReadyQObject::readyDidChange, "failoverReady");
}

void TestSessionFailover::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    m_paired.reset();
    stopPeer();
    m_folder.reset();
    KivFailoverConfiguration(profileKey()).setURL(QString());
}

void TestSessionFailover::backgroundLoginFollowsTheSessionLogin()
{
    KivFailoverHandler *handler = m_session->failoverHandler();
    QVERIFY(handler);
    QVERIFY(!handler->isReady());

    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("failoverReady(true)"));
    QCOMPARE(handler->pairedManager()->loginDetails().url, StrongShortUrl(PairedHost, quint16(m_peer->port())));
    QVERIFY(anyContains(m_paired->receivedWithRoot("loginRequest"), "loginType=\"Paired\""));
    QCOMPARE(handler->listener()->failover().toString(), QStringLiteral("127.0.0.2&5"));
    QCOMPARE(KivFailoverConfiguration(profileKey()).url(), QString(PairedHost));

    // The home node's paired-node events reach the listener through the
    // session's callback table.
    m_peer->pushEvent(pairedNodeEvent(PairedHost, 9));
    QTRY_COMPARE_WITH_TIMEOUT(handler->listener()->failover().timeout, qint64(9), LinkTimeoutMs);

    // The session's logout ends the background login.
    m_session->loginManager()->logout();
    QVERIFY(waitFor("loggedOut"));
    QVERIFY(waitFor("failoverReady(false)"));
    QTRY_COMPARE_WITH_TIMEOUT(m_paired->receivedWithRoot("logout").size(), std::size_t(1), LinkTimeoutMs);
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionFailover::switchCommandMovesTheSessionLogin()
{
    // The test peer serves one link at a time and sends to its newest: its
    // logout event for the background login's logout could reach the
    // session's new link after the switch. Here the paired node takes that
    // logout without an event; the client ends the background link itself.
    m_paired->answerWith("logout", [](const TestPbxPeer::Frame &) { return std::string(); });
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("failoverReady(true)"));
    m_log.clear();

    m_paired->pushEvent("<command type=\"Comehere\" rule=\"Now\" id=\"7\"/>");
    QTRY_VERIFY_WITH_TIMEOUT(anyContains(m_paired->receivedWithRoot("commandAck"), "id=\"7\""), LinkTimeoutMs);
    QVERIFY(waitFor("loggedIn"));
    QCOMPARE(m_log.only({"loggedOut", "failover(", "failoverAbout", "loggedIn"}),
             (QStringList {"loggedOut(Failover)", "failoverAboutToBeInvoked", "failover(true)", "loggedIn()"}));
    QCOMPARE(m_session->loginManager()->loginDetails().url, StrongShortUrl(PairedHost, quint16(m_peer->port())));
    // The session's data now comes from the paired node.
    QTRY_VERIFY_WITH_TIMEOUT(!m_paired->receivedWithRoot("MonitorStart").empty(), LinkTimeoutMs);
    QVERIFY(m_log.allOnThread(thread()));
}

VESTO_TEST_GUILESS_MAIN(TestSessionFailover)
#include "tst_sessionfailover.moc"
