// Failover between the two nodes of a redundant PBX pair: two test PBX
// nodes on 127.0.0.1 and 127.0.0.2 at the same port, each with a
// certificate of its own, trusted through the same TLS checks as every PBX
// link. The regular login works on the first node; the failover handler
// keeps its background login on the node the first one names.

#include "loginfixture.h"

#include "connection/failover/kivfailoverconfiguration.h"
#include "connection/failover/kivfailoverhandler.h"
#include "connection/failover/kivfailoverlistener.h"
#include "connection/login/kivpairedloginmanager.h"
#include "connection/login/kivredundantsystemloginlistener.h"
#include "connection/login/kivregularloginmanager.h"
#include "connection/relogin/kivreloginhandler.h"

#include "app/base/profile/profiledetails.h"

#include "support/testmain.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace ConnectionTest;
using namespace VestoTest;

namespace {

// Logins over the loopback links take longer on a loaded machine.
constexpr int LinkTimeoutMs = 30000;


const char *const PairedHost = "127.0.0.2";

std::string homeLoginNaming(const std::string &pairedNode, const std::string &residency = "Home")
{
    return loginSuccess("apiversion=\"25\" ext=\"201\" residency=\"" + residency + "\" pairedNode=\"" + pairedNode
                        + "\" switchoverDelay=\"5\"");
}

std::string pairedNodeEvent(const std::string &host, int delay)
{
    return "<PairedNodeChangedEvent><fqdn>" + host + "</fqdn><delay>" + std::to_string(delay)
           + "</delay></PairedNodeChangedEvent>";
}

std::string command(const std::string &type, const std::string &rule, int id)
{
    return "<command type=\"" + type + "\" rule=\"" + rule + "\" id=\"" + std::to_string(id) + "\"/>";
}

bool anyContains(const std::vector<TestPbxPeer::Frame> &frames, const std::string &text)
{
    for (const TestPbxPeer::Frame &frame : frames)
        if (frame.document.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace

class TestFailover : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backgroundLoginFollowsThePairedNode();
    void pairedNodeEventBeforeTheLoginResultIsIgnored();
    void switchCommandMovesTheWorkingLogin();
    void otherCommandsAreIgnored_data();
    void otherCommandsAreIgnored();
    void pairedLoginWaitsForTheRegularLogin();
    void failedPairedLoginIsRetriedUntilTheRegularLoginEnds_data();
    void failedPairedLoginIsRetriedUntilTheRegularLoginEnds();
    void restoreLoginUsesTheStoredNode_data();
    void restoreLoginUsesTheStoredNode();
    void redundantListenerReadsTheResidency_data();
    void redundantListenerReadsTheResidency();
    void pairedNodeGetsTheSameTlsChecks();
    void handlerEndsTheBackgroundLinkFirst();
    void regularManagerGoneFirst();

private:
    bool startNode(std::unique_ptr<TestPbxPeer> &node, const std::string &address, int port,
                   const std::string &issuerOrganisation = "Corvale");
    void loginHome(const std::string &pairedNode = PairedHost);
    StrongShortUrl url(const QString &host) const { return StrongShortUrl(host, quint16(m_home->port())); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestPbxPeer> m_home;
    std::unique_ptr<TestPbxPeer> m_paired;
    CstaTlsSettings m_previousTls;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<KivRegularLoginManager> m_regular;
    std::unique_ptr<KivFailoverHandler> m_handler;
    std::unique_ptr<KivCallbacksConnector> m_callbacks;
    SignalLog m_log;
};

bool TestFailover::startNode(std::unique_ptr<TestPbxPeer> &node, const std::string &address, int port,
                             const std::string &issuerOrganisation)
{
    TestPbxPeer::Options options;
    options.certificates.issuerOrganisation = issuerOrganisation;
    options.address = address;
    options.port = port;
    options.certificates.ipAddresses = {address};
    node.reset(new TestPbxPeer(options));
    return node->start();
}

void TestFailover::init()
{
    registerKivConnectionTypes();
    Settings::setDefaultProfileKey(ProfileDetails(testUser(), QStringLiteral("127.0.0.1")).getKey());
    KivFailoverConfiguration().setURL(QString());
    QVERIFY(startNode(m_home, "127.0.0.1", 0));
    QVERIFY(startNode(m_paired, PairedHost, m_home->port()));

    // Each node has its own issuing root; the client trusts both.
    m_folder.reset(new QTemporaryDir);
    const QString roots = m_folder->filePath(QStringLiteral("roots.pem"));
    QFile out(roots);
    QVERIFY(out.open(QIODevice::WriteOnly));
    for (const auto *node : {m_home.get(), m_paired.get()}) {
        QFile in(QString::fromStdString(node->rootCertificateFile()));
        QVERIFY(in.open(QIODevice::ReadOnly));
        out.write(in.readAll());
    }
    out.close();
    m_previousTls = Connector::defaultTlsSettings();
    CstaTlsSettings settings;
    settings.useSystemRoots = false;
    settings.extraRootCertificatesFile = roots.toStdString();
    Connector::setDefaultTlsSettings(settings);

    m_messages.reset(new MessageRecorder);
    m_wrapper.reset(new CstaWrapper(_CSTACallbacks()));
    m_regular.reset(new KivRegularLoginManager(m_wrapper.get()));
    m_handler.reset(new KivFailoverHandler(m_regular.get()));
    m_callbacks.reset(new KivCallbacksConnector(m_wrapper.get()));
    m_callbacks->installConnector(m_regular->callbacksConnector());
    m_callbacks->installConnector(m_handler->listener()->callbacksConnector());
    m_callbacks->setConnectionListener(m_regular->connectionListener());

    m_log.clear();
    m_log.record(m_regular.get(), &KivAbstractLoginManager::loggedIn, "loggedIn");
    m_log.record(m_regular.get(), &KivAbstractLoginManager::loggedOut, "loggedOut");
    m_log.record(m_handler.get(), &KivFailoverHandler::loginWithFailoverAboutToBeInvoked, "failoverAboutToBeInvoked");
    m_log.record(m_handler.get(), &KivFailoverHandler::loginWithFailover, "failover");
    answerLogoutWith(*m_home, "normal");
    answerLogoutWith(*m_paired, "normal");
}

void TestFailover::cleanup()
{
    m_handler.reset();
    m_callbacks.reset();
    m_regular.reset();
    m_wrapper.reset();
    m_messages.reset();
    Connector::setDefaultTlsSettings(m_previousTls);
    m_paired.reset();
    m_home.reset();
    m_folder.reset();
    Settings::setDefaultProfileKey(QString());
}

void TestFailover::loginHome(const std::string &pairedNode)
{
    answerLogins(*m_home, homeLoginNaming(pairedNode));
    QVERIFY(m_regular->login(peerDetails(url("127.0.0.1"))));
    QTRY_VERIFY_WITH_TIMEOUT(m_regular->isLoggedIn(), LinkTimeoutMs);
}

void TestFailover::backgroundLoginFollowsThePairedNode()
{
    answerLogins(*m_paired, loginSuccess());
    loginHome();
    QTRY_VERIFY_WITH_TIMEOUT(m_handler->isReady(), LinkTimeoutMs);
    KivPairedLoginManager *paired = m_handler->pairedManager();
    QCOMPARE(paired->loginDetails().url, url(PairedHost));
    QCOMPARE(paired->loginDetails().loginName, testUser());
    const auto requests = m_paired->receivedWithRoot("loginRequest");
    QCOMPARE(requests.size(), std::size_t(1));
    QVERIFY(anyContains(requests, "loginType=\"Paired\""));
    QCOMPARE(m_home->receivedWithRoot("loginRequest").size(), std::size_t(1));
    QCOMPARE(m_handler->listener()->failover().toString(), QStringLiteral("127.0.0.2&5"));
    // The paired node is remembered in the profile of the login.
    QCOMPARE(KivFailoverConfiguration().url(), QString(PairedHost));

    // The same node again (a new delay) keeps the background login.
    m_home->pushEvent(pairedNodeEvent(PairedHost, 9));
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains("failoverChanged: url(127.0.0.2), timeout(9)"), LinkTimeoutMs);
    QCOMPARE(m_handler->listener()->failover().timeout, qint64(9));
    QVERIFY(m_handler->isReady());
    QCOMPARE(m_paired->receivedWithRoot("loginRequest").size(), std::size_t(1));

    // No paired node any more: the background login ends and the stored
    // node is forgotten.
    m_home->pushEvent(pairedNodeEvent("", 0));
    QTRY_VERIFY_WITH_TIMEOUT(!m_handler->isReady(), LinkTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_paired->receivedWithRoot("logout").size(), std::size_t(1), LinkTimeoutMs);
    QVERIFY(!KivFailoverConfiguration().contains(KivFailoverConfigurationKeys::URL));
    QVERIFY(m_regular->isLoggedIn());
}

void TestFailover::pairedNodeEventBeforeTheLoginResultIsIgnored()
{
    answerLogins(*m_paired, loginSuccess());
    TestPbxPeer *home = m_home.get();
    m_home->answerWith("loginRequest", [home](const TestPbxPeer::Frame &) {
        home->pushEvent(pairedNodeEvent("127.0.0.9", 3));
        return homeLoginNaming(PairedHost);
    });
    QVERIFY(m_regular->login(peerDetails(url("127.0.0.1"))));
    QTRY_VERIFY_WITH_TIMEOUT(m_handler->isReady(), LinkTimeoutMs);
    QCOMPARE(m_handler->listener()->failover().toString(), QStringLiteral("127.0.0.2&5"));
    QVERIFY(!m_messages->contains("url(127.0.0.9)"));
}

void TestFailover::switchCommandMovesTheWorkingLogin()
{
    // The test peer serves one link at a time and sends to its newest: its
    // logout event for the background login's logout could reach the working
    // login's new link after the switch. Here the paired node takes that
    // logout without an event; the client ends the background link itself.
    m_paired->answerWith("logout", [](const TestPbxPeer::Frame &) { return std::string(); });
    answerLogins(*m_paired, homeLoginNaming("", "Failover"));
    KivRedundantSystemLoginListener redundant;
    redundant.setLoginManager(m_regular.get());
    QSignalSpy redundantChanged(&redundant, &KivRedundantSystemLoginListener::loggedInChanged);
    loginHome();
    QTRY_VERIFY_WITH_TIMEOUT(m_handler->isReady(), LinkTimeoutMs);
    QVERIFY(!redundant.isLoggedIn());
    m_log.clear();

    m_paired->pushEvent(command("Comehere", "Now", 7));
    QTRY_COMPARE_WITH_TIMEOUT(m_paired->receivedWithRoot("commandAck").size(), std::size_t(1), LinkTimeoutMs);
    QVERIFY(anyContains(m_paired->receivedWithRoot("commandAck"), "id=\"7\""));
    QTRY_VERIFY_WITH_TIMEOUT(m_regular->isLoggedIn() && m_regular->loginDetails().url == url(PairedHost), LinkTimeoutMs);
    QVERIFY(m_regular->loginDetails().options.testFlag(LoginOption::Forced));
    QCOMPARE(m_log.only({"loggedOut", "failover", "loggedIn"}),
             (QStringList {"loggedOut(Failover)", "failoverAboutToBeInvoked", "failover(true)", "loggedIn()"}));
    const auto requests = m_paired->receivedWithRoot("loginRequest");
    QCOMPARE(requests.size(), std::size_t(2));
    QVERIFY(requests.back().document.find("loginType=\"Paired\"") == std::string::npos);
    QVERIFY(requests.back().document.find("forced=\"true\"") != std::string::npos);
    QVERIFY(redundant.isLoggedIn());
    QCOMPARE(redundantChanged.count(), 1);
}

void TestFailover::otherCommandsAreIgnored_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("rule");
    QTest::newRow("switch, unknown rule") << "Comehere" << "Later";
    QTest::newRow("unknown type, at once") << "Stay" << "Now";
}

void TestFailover::otherCommandsAreIgnored()
{
    QFETCH(QString, type);
    QFETCH(QString, rule);
    answerLogins(*m_paired, loginSuccess());
    loginHome();
    QTRY_VERIFY_WITH_TIMEOUT(m_handler->isReady(), LinkTimeoutMs);
    m_paired->pushEvent(command(type.toStdString(), rule.toStdString(), 8));
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains("KivFailoverHandlerPrivate::failoverCommand: id(8)"), LinkTimeoutMs);
    QVERIFY(m_paired->receivedWithRoot("commandAck").empty());
    QVERIFY(m_regular->isLoggedIn());
    QCOMPARE(m_regular->loginDetails().url, url("127.0.0.1"));
    QVERIFY(m_handler->isReady());
}

void TestFailover::pairedLoginWaitsForTheRegularLogin()
{
    answerLogins(*m_paired, loginSuccess());
    QVERIFY(!m_handler->pairedManager()->login(peerDetails(url(PairedHost))));
    QVERIFY(m_messages->contains("KivPairedLoginManager::login: regular login should be first"));
    QVERIFY(!m_handler->switchLogin());
    QCOMPARE(m_paired->connectionCount(), 0);
    QVERIFY(m_log.entries.isEmpty());
}

void TestFailover::failedPairedLoginIsRetriedUntilTheRegularLoginEnds_data()
{
    QTest::addColumn<bool>("nodeDown");
    QTest::newRow("refused") << false;
    QTest::newRow("node down") << true;
}

void TestFailover::failedPairedLoginIsRetriedUntilTheRegularLoginEnds()
{
    QFETCH(bool, nodeDown);
    if (nodeDown)
        m_paired.reset();
    else
        answerLogins(*m_paired, loginFailure(2));
    answerLogoutWith(*m_home, "normal");
    KivPairedLoginManager *paired = m_handler->pairedManager();
    QSignalSpy failed(paired->loginFailedListener(), &KivLoginFailedListener::loginFailed);
    loginHome();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, LinkTimeoutMs);
    QVERIFY(paired->loginFailedListener()->lastError());
    QCOMPARE(paired->loginFailedListener()->lastError()->code == LoginErrorType::NoConnection, nodeDown);
    QTRY_VERIFY_WITH_TIMEOUT(paired->reloginHandler()->isRunning(), LinkTimeoutMs);
    QVERIFY(!m_handler->availability()->isAvailable());

    m_regular->logout();
    QTRY_VERIFY_WITH_TIMEOUT(!m_regular->isLoggedIn(), LinkTimeoutMs);
    QVERIFY(!paired->reloginHandler()->isRunning());
    QVERIFY(m_handler->availability()->isAvailable());
}

void TestFailover::restoreLoginUsesTheStoredNode_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("restored");
    QTest::newRow("stored paired node") << PairedHost << "s3cret-pass" << true;
    QTest::newRow("nothing stored") << "" << "s3cret-pass" << false;
    QTest::newRow("stored node is the failed one") << "127.0.0.1" << "s3cret-pass" << false;
    QTest::newRow("no password") << PairedHost << "" << false;
}

void TestFailover::restoreLoginUsesTheStoredNode()
{
    QFETCH(QString, stored);
    QFETCH(QString, password);
    QFETCH(bool, restored);
    KivFailoverConfiguration(ProfileDetails(testUser(), QStringLiteral("127.0.0.1")).getKey()).setURL(stored);
    answerLogins(*m_paired, loginSuccess());
    QCOMPARE(m_handler->restoreLogin(peerDetails(url("127.0.0.1"), password)), restored);
    if (!restored) {
        QVERIFY(m_log.entries.isEmpty());
        QCOMPARE(m_paired->connectionCount(), 0);
        return;
    }
    QCOMPARE(m_log.entries, (QStringList {"failoverAboutToBeInvoked", "failover(true)"}));
    QTRY_VERIFY_WITH_TIMEOUT(m_regular->isLoggedIn(), LinkTimeoutMs);
    QCOMPARE(m_regular->loginDetails().url, url(PairedHost));
    QCOMPARE(m_home->connectionCount(), 0);
}

void TestFailover::redundantListenerReadsTheResidency_data()
{
    QTest::addColumn<QString>("residency");
    QTest::addColumn<bool>("away");
    QTest::newRow("home") << "Home" << false;
    QTest::newRow("foreign") << "Foreign" << true;
    QTest::newRow("failover") << "Failover" << true;
}

void TestFailover::redundantListenerReadsTheResidency()
{
    QFETCH(QString, residency);
    QFETCH(bool, away);
    KivRedundantSystemLoginListener before;
    before.setLoginManager(m_regular.get());
    answerLogins(*m_home, homeLoginNaming("", residency.toStdString()));
    QVERIFY(m_regular->login(peerDetails(url("127.0.0.1"))));
    QTRY_VERIFY_WITH_TIMEOUT(m_regular->isLoggedIn(), LinkTimeoutMs);
    QCOMPARE(before.isLoggedIn(), away);
    // Set after the login: the state is read from the result in hand.
    KivRedundantSystemLoginListener after;
    QSignalSpy afterChanged(&after, &KivRedundantSystemLoginListener::loggedInChanged);
    after.setLoginManager(m_regular.get());
    QCOMPARE(after.isLoggedIn(), away);
    QCOMPARE(afterChanged.count(), away ? 1 : 0);

    m_regular->logout();
    QTRY_VERIFY_WITH_TIMEOUT(!m_regular->isLoggedIn(), LinkTimeoutMs);
    QVERIFY(!before.isLoggedIn());
    QVERIFY(!after.isLoggedIn());
    m_regular.reset();
    QCOMPARE(after.loginManager(), nullptr);
}

void TestFailover::pairedNodeGetsTheSameTlsChecks()
{
    // The paired node's chain is trusted, but its issuer is not the
    // organisation the client checks.
    m_paired.reset();
    std::unique_ptr<TestPbxPeer> foreign;
    QVERIFY(startNode(foreign, PairedHost, m_home->port(), "Elsewhere"));
    QFile roots(QString::fromStdString(Connector::defaultTlsSettings().extraRootCertificatesFile));
    QVERIFY(roots.open(QIODevice::Append));
    QFile in(QString::fromStdString(foreign->rootCertificateFile()));
    QVERIFY(in.open(QIODevice::ReadOnly));
    roots.write(in.readAll());
    roots.close();
    answerLogins(*foreign, loginSuccess());

    KivPairedLoginManager *paired = m_handler->pairedManager();
    QSignalSpy failed(paired->loginFailedListener(), &KivLoginFailedListener::loginFailed);
    loginHome();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, LinkTimeoutMs);
    QVERIFY(!m_handler->isReady());
    QVERIFY(foreign->receivedWithRoot("loginRequest").empty());
}

void TestFailover::handlerEndsTheBackgroundLinkFirst()
{
    answerLogins(*m_paired, loginSuccess());
    loginHome();
    QTRY_VERIFY_WITH_TIMEOUT(m_handler->isReady(), LinkTimeoutMs);
    QVERIFY(m_regular->pairedManager());
    m_handler.reset();
    QCOMPARE(m_regular->pairedManager(), nullptr);
    QVERIFY(m_paired->waitForDisconnect(5000));
    // The working login is untouched and still ends cleanly.
    QVERIFY(m_regular->isLoggedIn());
    m_regular->logout();
    QTRY_VERIFY_WITH_TIMEOUT(!m_regular->isLoggedIn(), LinkTimeoutMs);
}

void TestFailover::regularManagerGoneFirst()
{
    KivPairedLoginManager *paired = m_handler->pairedManager();
    QCOMPARE(paired->regularManager(), m_regular.get());
    m_callbacks.reset();
    m_regular.reset();
    QCOMPARE(paired->regularManager(), nullptr);
    QVERIFY(!paired->login(peerDetails(url(PairedHost))));
    QVERIFY(m_messages->contains("KivPairedLoginManager::login: regular login should be first"));
    QVERIFY(!m_handler->switchLogin());
    QVERIFY(!m_handler->restoreLogin(peerDetails(url("127.0.0.1"))));
}

VESTO_TEST_GUILESS_MAIN(TestFailover)
#include "tst_failover.moc"
