// The session's login, data load with readiness and its forced end, logout
// and a lost link, against the test PBX.

#include "sessionfixture.h"

#include "session/dataloadtimer.h"

#include "app/base/settings/settings.h"

#include "storage/database/databaseaccessmanager.h"
#include "storage/localdatapaths.h"
#include "storage/security/securitymanager.h"

#include "connection/kiv/abstractitemmanager.h"

#include "support/testmain.h"

namespace {

// A data manager that restores when asked and becomes ready only when told.
class ManualManager : public AbstractItemManager
{
public:
    void restoreLocal() override { calls.append("restoreLocal"); }
    void restore() override { calls.append("restore"); }
    void resetOnConnectionLost() override { calls.append("resetOnConnectionLost"); }
    void reset() override
    {
        calls.append("reset");
        setReadyType(ReadyType::NotReady);
    }
    CSTACallbacksConnector *callbacksConnector() const override { return nullptr; }
    QAbstractItemModel *model() const override { return nullptr; }
    QStringList calls;
};

} // namespace

#include <QFile>

using namespace SessionTest;

class TestSessionLogin : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginLoadsTheDataInOrder();
    void withheldListIsForcedByTheTimer();
    void pluggedManagerHoldsTheLoad_data();
    void pluggedManagerHoldsTheLoad();
    void securityPhraseChoice_data();
    void securityPhraseChoice();
    void fallbackPhraseIsASetting();
    void loginErrorKeepsTheProfile();
    void logoutClearsAndClosesTheDatabase();
    void linkDroppedMidLoad();
    void destroyedWhileLoggedInLogsOut();
    void noSecretInAnyLogLine();
    void notificationRuleEvents();
    void mailboxLimitsAndUpdateOffer();
    void passwordOperations();

private:
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestSessionLogin::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    scriptPeer();
    createSession();
}

void TestSessionLogin::cleanup()
{
    if (QTest::currentTestFailed())
    {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        for (const auto &frame : m_peer->received())
            fprintf(stderr, "peer got: %s\n", frame.document.substr(0, 300).c_str());
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

void TestSessionLogin::loginLoadsTheDataInOrder()
{
    QVERIFY(loginAndLoad());
    QCOMPARE(m_log.only({"loggedIn", "agentRolesChanged", "opened", "dataLoadStarted", "notificationChanged",
                         "dataLoadFinished"}),
             (QStringList {"loggedIn()", "agentRolesChanged(true)", "opened", "dataLoadStarted",
                           "notificationChanged(true)", "dataLoadFinished"}));
    QVERIFY(m_log.allOnThread(thread()));
    // The monitor runs for the user's extension, asked after the agent state.
    const auto frames = m_peer->received();
    int agentState = -1, monitor = -1;
    for (int i = 0; i < int(frames.size()); ++i) {
        const std::string root = TestPbxPeer::rootName(frames[i].document);
        if (root == "GetAgentState" && agentState < 0)
            agentState = i;
        if (root == "MonitorStart" && monitor < 0)
            monitor = i;
    }
    QVERIFY(agentState >= 0 && monitor > agentState);
    QVERIFY(QString::fromStdString(frames[monitor].document).contains(QStringLiteral(">201<")));
    QVERIFY(m_session->monitorHandler()->isReady());
    QVERIFY(m_session->isDataReceived());
    // The calls of the PBX were asked for (API 25) and announced.
    QVERIFY(!m_peer->receivedWithRoot("GetSessions").empty());
    QTRY_VERIFY(m_log.entries.contains("callsChanged(true)"));

    // The profile's encrypted database is open, inside the profile folder.
    QVERIFY(m_session->databaseAccessManager()->isOpen());
    QCOMPARE(LocalDataPaths::profileName(), loginName() + QStringLiteral("_127.0.0.1"));
    QCOMPARE(Settings::defaultProfileKey(), profileKey());
    QDir databaseFolder(LocalDataPaths::path(LocalDataLocation::ProfileDatabase));
    const QStringList files = databaseFolder.entryList({"*.db"}, QDir::Files);
    QVERIFY2(!files.isEmpty(), qPrintable(databaseFolder.path()));
    QFile file(databaseFolder.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.read(16).startsWith("SQLite format 3"));

    // A second readiness check after the load emits nothing more.
    m_session->markDataReceived();
    QCoreApplication::processEvents();
    QCOMPARE(m_log.entries.count("dataLoadFinished"), 1);
}

void TestSessionLogin::withheldListIsForcedByTheTimer()
{
    m_peer->withhold("VmNtfGetList");
    DataLoadTimer timer(m_session.get(), 2000);
    QCOMPARE(timer.interval(), 2000);
    QVERIFY(m_session->loginManager()->login(details()));
    QVERIFY(waitFor("dataLoadStarted"));
    QVERIFY(timer.isActive());
    QVERIFY(!m_log.entries.contains("dataLoadFinished"));
    QVERIFY(waitFor("dataLoadFinished"));
    QVERIFY(m_messages->contains("markDataReceived() ntf not received!"));
    // Only the missing list is forced.
    QVERIFY(!m_messages->contains("markDataReceived() agent state not received!"));
    QVERIFY(!m_messages->contains("markDataReceived() chr not received!"));
    QCOMPARE(m_log.only({"notificationChanged"}), (QStringList {"notificationChanged(true)"}));
    QVERIFY(!timer.isActive());
    QCOMPARE(m_log.entries.count("dataLoadFinished"), 1);
}

void TestSessionLogin::pluggedManagerHoldsTheLoad_data()
{
    QTest::addColumn<bool>("forced");
    QTest::newRow("manager becomes ready") << false;
    QTest::newRow("timer forces it") << true;
}

void TestSessionLogin::pluggedManagerHoldsTheLoad()
{
    QFETCH(bool, forced);
    auto *locations = new ManualManager;
    m_session->installItemManager(CstaSession::ItemManager::Location, locations);
    QCOMPARE(locations->parent(), m_session.get());
    QVERIFY(m_session->loginManager()->login(details()));
    QVERIFY(waitFor("notificationChanged(true)"));
    QVERIFY(!m_log.entries.contains("dataLoadFinished"));
    if (forced) {
        m_session->markDataReceived();
        QVERIFY(m_messages->contains("markDataReceived() locations not received!"));
        QCOMPARE(locations->readyType(), ReadyType::Local);
    } else {
        locations->setReadyType(ReadyType::Loaded);
    }
    QVERIFY(waitFor("dataLoadFinished"));
    QCOMPARE(m_log.entries.count("dataLoadFinished"), 1);
    m_session->loginManager()->logout();
    QVERIFY(waitFor("loggedOut(Normal)"));
    QVERIFY(locations->calls.contains("reset"));
}

void TestSessionLogin::securityPhraseChoice_data()
{
    QTest::addColumn<QByteArray>("pbxKey");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("phrase");
    QTest::newRow("password wins") << QByteArray("key") << QByteArray("pw") << 2 << QByteArray("pw");
    QTest::newRow("pbx key without password") << QByteArray("key") << QByteArray() << 1 << QByteArray("key");
    QTest::newRow("neither: fallback") << QByteArray() << QByteArray() << 1
                                       << QByteArray("kT7#vQm2&Lp9*Wz4^Hr8!Nd3%Bs6@Jy1");
}

void TestSessionLogin::securityPhraseChoice()
{
    QFETCH(QByteArray, pbxKey);
    QFETCH(QByteArray, password);
    QFETCH(int, kind);
    QFETCH(QByteArray, phrase);
    const SecurityPhrase chosen = CstaSession::securityPhraseFromAny(pbxKey, password);
    QCOMPARE(chosen.kind, kind);
    QCOMPARE(chosen.phrase, phrase);
}

void TestSessionLogin::fallbackPhraseIsASetting()
{
    QCOMPARE(CstaSession::fallbackSecurityPhrase().size(), 32);
    {
        Settings settings(Settings::ApplicationScope);
        settings.setValue(QStringLiteral("Security/fallbackPhrase"), QByteArray("another-phrase"));
    }
    QCOMPARE(CstaSession::securityPhraseFromAny(QByteArray(), QByteArray()).phrase, QByteArray("another-phrase"));
    {
        Settings settings(Settings::ApplicationScope);
        settings.remove(QStringLiteral("Security/fallbackPhrase"));
    }
}

void TestSessionLogin::loginErrorKeepsTheProfile()
{
    const QString profileBefore = LocalDataPaths::profileName();
    m_peer->clearScript();
    VestoTest::answerLogins(*m_peer, VestoTest::loginFailure(2));
    QVERIFY(m_session->loginManager()->login(details()));
    QVERIFY(waitFor("loggedIn(InvalidCredentials, Invalid username or password)"));
    QCOMPARE(LocalDataPaths::profileName(), profileBefore);
    QVERIFY(!m_session->databaseAccessManager()->isOpen());
    QVERIFY(m_peer->receivedWithRoot("GetAgentState").empty());
}

void TestSessionLogin::logoutClearsAndClosesTheDatabase()
{
    QVERIFY(loginAndLoad());
    m_log.clear();
    m_session->loginManager()->logout();
    QVERIFY(waitFor("loggedOut(Normal)"));
    QVERIFY(!m_session->databaseAccessManager()->isOpen());
    QVERIFY(!m_session->monitorHandler()->isReady());
    QVERIFY(!m_session->isDataReceived());
    // The keys were dropped with the user's data.
    QCOMPARE(SecurityManager::instance()->phrase().kind, 0);
    QVERIFY(m_log.entries.contains("agentRolesChanged(false)"));
    QVERIFY(m_log.entries.contains("callsChanged(false)"));
    QVERIFY(m_log.allOnThread(thread()));
    // The monitor was stopped before the logout went out.
    QVERIFY(!m_peer->receivedWithRoot("MonitorStop").empty());
}

void TestSessionLogin::linkDroppedMidLoad()
{
    m_peer->withhold("VmNtfGetList");
    QVERIFY(m_session->loginManager()->login(details()));
    QVERIFY(waitFor("dataLoadStarted"));
    m_peer->dropLink();
    QVERIFY(waitFor("loggedOut(ConnectionLost)"));
    // The load ended without its data; the lists of the PBX are gone.
    QVERIFY(m_log.entries.contains("dataLoadFinished"));
    QVERIFY(!m_session->isDataReceived());
    QVERIFY(!m_session->monitorHandler()->isReady());
    QVERIFY(m_log.entries.contains("notificationChanged(false)"));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionLogin::destroyedWhileLoggedInLogsOut()
{
    QVERIFY(loginAndLoad());
    m_session.reset();
    // The peer records frames on its own thread.
    QTRY_VERIFY_WITH_TIMEOUT(!m_peer->receivedWithRoot("logout").empty(), 10000);
}

void TestSessionLogin::noSecretInAnyLogLine()
{
    QVERIFY(loginAndLoad());
    m_session.reset();
    const QString files = logFilesText();
    for (const QString &secret : {Password, ClientKey}) {
        QVERIFY2(!m_messages->lines().join('\n').contains(secret), qPrintable(secret));
        QVERIFY2(!files.contains(secret), qPrintable(secret));
    }
}

void TestSessionLogin::notificationRuleEvents()
{
    const auto rule = [](const char *root, const char *name, const char *enabled, int number) {
        return std::string("<") + root + "><VmNtfRule><ruleId>n1</ruleId><number>" + std::to_string(number)
               + "</number><name>" + name + "</name><VmNtf><Enabled>" + enabled + "</Enabled></VmNtf></VmNtfRule></"
               + root + ">";
    };
    QVERIFY(loginAndLoad());
    CstaSession *s = m_session.get();
    m_log.record(s, &CstaSession::notificationRuleAdded, "added");
    m_log.record(s, &CstaSession::notificationRuleNameChanged, "name");
    m_log.record(s, &CstaSession::notificationRuleEnableChanged, "enabled");
    m_log.record(s, &CstaSession::notificationRulesNumbersChanged, "numbers");
    m_log.record(s, &CstaSession::notificationRuleChanged, "changed");
    m_log.record(s, &CstaSession::notificationRuleDeleted, "deleted");
    m_peer->pushEvent(rule("VmNtfAdded", "Urgent", "true", 1));
    QVERIFY(waitFor("added(n1)"));
    m_peer->pushEvent(rule("VmNtfAdded", "Urgent", "true", 1));
    QTRY_VERIFY(m_messages->contains("notificationRuleAddedAsync() id(n1) exists!"));
    m_peer->pushEvent(rule("VmNtfUpdated", "Very urgent", "false", 1));
    QVERIFY(waitFor("enabled(n1, false)"));
    m_peer->pushEvent("<VmNtfDeleted><ruleId>n1</ruleId></VmNtfDeleted>");
    QVERIFY(waitFor("deleted(n1)"));
    // Only what changed is announced: no number, no properties.
    QCOMPARE(m_log.only({"added", "name", "enabled", "numbers", "changed", "deleted"}),
             (QStringList {"added(n1)", "name(n1, Very urgent)", "enabled(n1, false)", "deleted(n1)"}));
    QVERIFY(m_session->notificationRules().isEmpty());
}

void TestSessionLogin::passwordOperations()
{
    QVERIFY(loginAndLoad());
    // Without the PBX's password rules a proposal is good at once.
    ApiInfoHandler::instance()->setFeature(ApiFeature::PasswordRules, false);
    QSignalSpy validated(m_session.get(), &CstaSession::validatePasswordResult);
    m_session->validatePassword(QStringLiteral("n3w-pass"));
    QCOMPARE(validated.count(), 1);
    QCOMPARE(validated.at(0).at(0).toString(), QStringLiteral("n3w-pass"));
    QCOMPARE(validated.at(0).at(1).value<PasswordQuality>(), PasswordQuality::Acceptable);
    QVERIFY(m_peer->receivedWithRoot("ValidatePassword").empty());

    // A change goes out regardless; a refusal is a login error, shown at once.
    m_peer->answer("ChangePassword",
                   "<CSTAErrorCode><privateErrorCode>Old password mismatch</privateErrorCode></CSTAErrorCode>");
    QSignalSpy result(m_session.get(), &CstaSession::changePasswordResult);
    QSignalSpy errors(m_session.get(), &CstaSession::errorOccurred);
    m_session->changePassword(Password, QStringLiteral("n3w-pass"));
    QVERIFY(result.wait(30000));
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QTRY_COMPARE(errors.count(), 1);
    const CategoryError error = errors.at(0).at(0).value<CategoryError>();
    QCOMPARE(int(error.type()), int(CategoryErrorType::Login));
    QCOMPARE(error.text(), QStringLiteral("Old password mismatch"));
    QCOMPARE(m_peer->receivedWithRoot("ChangePassword").size(), std::size_t(1));
    for (const QString &secret : {Password, QStringLiteral("n3w-pass")})
        QVERIFY2(!m_messages->lines().join('\n').contains(secret), qPrintable(secret));
}

// The PBX's mailbox caps and client-update offer pass on as values.
void TestSessionLogin::mailboxLimitsAndUpdateOffer()
{
    QVERIFY(loginAndLoad());
    QList<MailboxLimits> limits;
    QList<UpdateData> offers;
    connect(m_session.get(), &CstaSession::mailBoxLimitsChanged, this,
            [&limits](const MailboxLimits &l) { limits << l; });
    connect(m_session.get(), &CstaSession::updateDataChanged, this, [&offers](const UpdateData &d) { offers << d; });
    m_peer->pushEvent("<MailboxLimitEvent ownerId=\"u-alice\"><limitMsgCount>50</limitMsgCount><limitMsgLen>180"
                      "</limitMsgLen><limitMailBoxSize>3600</limitMailBoxSize><limitGreetingLen>60</limitGreetingLen>"
                      "<faxLimit>10</faxLimit><maxPagesPerFax>5</maxPagesPerFax><maxPagesTotal>40</maxPagesTotal>"
                      "</MailboxLimitEvent>");
    QTRY_COMPARE_WITH_TIMEOUT(limits.size(), 1, 30000);
    QCOMPARE(limits[0].toString(), QStringLiteral("fax(maxPagesPerFax(5) maxPagesTotal(40) count(10)) "
                                                  "voicemail(mailBoxSize(3600) length(180) count(50)) "
                                                  "greeting(length(60)) ownerId(u-alice)"));
    m_peer->pushEvent("<UpdateInfoEvent><version>9.1</version><url>https://updates.example.test/v9.1</url>"
                      "<mode>ForceAtStart</mode><description>Fixes</description></UpdateInfoEvent>");
    QTRY_COMPARE_WITH_TIMEOUT(offers.size(), 1, 30000);
    QCOMPARE(offers[0].version, QStringLiteral("9.1"));
    QCOMPARE(offers[0].url, QStringLiteral("https://updates.example.test/v9.1"));
    QCOMPARE(offers[0].description, QStringLiteral("Fixes"));
    QCOMPARE(offers[0].modes.size(), 1);
    QVERIFY(!offers[0].isEmpty());
}

VESTO_TEST_GUILESS_MAIN(TestSessionLogin)
#include "tst_sessionlogin.moc"
