// What the session's data services tell it, against the test PBX: changed
// user profiles reload the call-handling rules, an up-to-date mailbox is
// told on, and removing the current user from the directory ends the
// login.

#include "sessionfixture.h"

#include "session/cstamanagerobject.h"

#include "app/base/api/apiinfohandler.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

// Answers over the loopback links take longer on a loaded machine.
constexpr int LinkTimeoutMs = 30000;

class TestProfile : public UserProfileService
{
public:
    bool isReady() const override { return ready; }
    bool isFeatureEnabled(quint32 feature) const override { return (features & feature) == feature; }
    void restore() override {}
    void reset() override {}
    bool ready = true;
    quint32 features = 0;
};

class FakeBuddyGroups : public BuddyGroupSynchronizer
{
public:
    bool isReady() const override { return false; }
    void restoreData() override {}
    void resetData() override { ++resets; }
    int resets = 0;
};

// A session-driven manager that records what the session asks of it.
class RecordingManager : public CstaManagerObject
{
public:
    RecordingManager(CstaSession *session, QStringList *calls, const QString &name)
        : CstaManagerObject(session)
        , m_calls(calls)
        , m_name(name)
    {
    }
    void loadLocal() override { m_calls->append(m_name + ".loadLocal"); }
    void loadServerInfo() override { m_calls->append(m_name + ".loadServerInfo"); }
    void loadKiv() override
    {
        m_calls->append(m_name + ".loadKiv");
        notify(true);
    }
    void clear() override {}
    void clearKiv() override {}
    void connectCallbacks(_CSTACallbacks &) override {}

private:
    QStringList *m_calls;
    QString m_name;
};

} // namespace

class TestSessionWiring : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void changedProfilesReloadTheRules_data();
    void changedProfilesReloadTheRules();
    void upToDateMailboxIsToldOn_data();
    void upToDateMailboxIsToldOn();
    void removingTheCurrentUserEndsTheLogin();
    void monitorReadyLoadsTheManagers();
    void speedDialRenameAndRemoval();
    void functionsHandedToManagers();
    void lostLinkResetsTheBuddyGroups_data();
    void lostLinkResetsTheBuddyGroups();
    void removingAnotherUserKeepsTheLogin();

private:
    // Logs in; the profile service reports its load; waits for the data.
    bool loginWithProfile()
    {
        const int loads = countOf(QStringLiteral("dataLoadFinished"));
        if (!m_session->loginManager()->login(details()) || !waitFor(QStringLiteral("loggedIn"), countOf("loggedIn") + 1))
            return false;
        m_session->profileLoaded();
        return waitFor(QStringLiteral("dataLoadFinished"), loads + 1);
    }

    std::unique_ptr<MessageRecorder> m_messages;
    TestProfile m_profile;
};

void TestSessionWiring::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    m_profile = TestProfile();
    scriptPeer();
    m_peer->answer("ChrGetList", "<ChrGetListResponse totalCount=\"0\"></ChrGetListResponse>");
    createSession();
    m_session->setUserProfileService(&m_profile);
    m_log.record(m_session.get(), &CstaSession::callHandlingChanged, "callHandlingChanged");
    m_log.record(m_session.get(), &CstaSession::mailBoxUpToDateChanged, "mailBoxUpToDateChanged");
}

void TestSessionWiring::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

void TestSessionWiring::changedProfilesReloadTheRules_data()
{
    QTest::addColumn<bool>("ready");
    QTest::addColumn<quint32>("features");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("rules allowed") << true << quint32(UserProfileService::CallHandlingRules) << 1
                                   << QStringList({"callHandlingChanged(true)"});
    QTest::newRow("rules not allowed") << true << quint32(UserProfileService::Softphone) << 0
                                       << QStringList({"callHandlingChanged(true)"});
    QTest::newRow("profiles not loaded") << false << quint32(UserProfileService::CallHandlingRules) << 0
                                         << QStringList();
}

void TestSessionWiring::changedProfilesReloadTheRules()
{
    QFETCH(bool, ready);
    QFETCH(quint32, features);
    QFETCH(int, requests);
    QFETCH(QStringList, reported);

    m_profile.features = features;
    QVERIFY(loginWithProfile());
    const std::size_t before = m_peer->receivedWithRoot("ChrGetList").size();
    m_log.clear();

    m_profile.ready = ready;
    m_session->userProfilesChanged();
    // A reload from a loaded profile that allows the rules comes last over
    // the same link: whatever the change above sent is answered before it.
    m_profile.ready = true;
    m_profile.features = UserProfileService::CallHandlingRules;
    m_session->userProfilesChanged();
    const QStringList expected = reported + QStringList({"callHandlingChanged(true)"});
    QTRY_COMPARE_WITH_TIMEOUT(m_log.only({"callHandlingChanged"}).size(), expected.size(), LinkTimeoutMs);
    QCOMPARE(m_log.only({"callHandlingChanged"}), expected);
    QCOMPARE(m_peer->receivedWithRoot("ChrGetList").size(), before + std::size_t(requests) + 1);
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionWiring::upToDateMailboxIsToldOn_data()
{
    QTest::addColumn<bool>("storageInfo");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QStringList>("reported");

    QTest::newRow("ready, storage known") << true << true << QStringList({"mailBoxUpToDateChanged(g-7)"});
    QTest::newRow("not ready") << true << false << QStringList();
    QTest::newRow("PBX without storage information") << false << true << QStringList();
}

void TestSessionWiring::upToDateMailboxIsToldOn()
{
    QFETCH(bool, storageInfo);
    QFETCH(bool, ready);
    QFETCH(QStringList, reported);

    QVERIFY(loginWithProfile());
    ApiInfo info = ApiInfoHandler::instance()->info();
    if (storageInfo)
        info.features.insert(ApiFeature::MailboxStorageInfo);
    else
        info.features.remove(ApiFeature::MailboxStorageInfo);
    ApiInfoHandler::instance()->setInfo(info);
    m_log.clear();

    m_session->mailFaxReadyChanged(QStringLiteral("g-7"), ready);
    QCOMPARE(m_log.only({"mailBoxUpToDateChanged"}), reported);
}

void TestSessionWiring::removingTheCurrentUserEndsTheLogin()
{
    QVERIFY(loginWithProfile());
    m_log.clear();

    m_session->usersRemoved({QStringLiteral("u-bob"), QStringLiteral("u-alice")});
    // The error is told at once; the login ends after the handler.
    QCOMPARE(m_log.only({"errorOccurred"}).size(), 1);
    QVERIFY(m_log.only({"errorOccurred"}).first().contains(
        QStringLiteral("Your account has been inactivated by System Administrator")));
    QVERIFY(m_session->loginManager()->isLoggedIn());
    QVERIFY(m_messages->contains("UserModelChangeListener::usersRemoved: current user deleted"));

    QVERIFY(waitFor("loggedOut"));
    QCOMPARE(m_log.only({"loggedOut"}), QStringList({"loggedOut(Disconnect)"}));
    QTRY_COMPARE_WITH_TIMEOUT(m_peer->receivedWithRoot("logout").size(), std::size_t(1), LinkTimeoutMs);
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionWiring::removingAnotherUserKeepsTheLogin()
{
    QVERIFY(loginWithProfile());
    m_log.clear();
    m_session->usersRemoved({QStringLiteral("u-bob")});
    QCoreApplication::processEvents();
    QVERIFY(m_log.only({"errorOccurred", "loggedOut"}).isEmpty());
    QVERIFY(m_session->loginManager()->isLoggedIn());
}

// The conference manager asks its server information first; the other
// managers load at once; the chat groups wait for the directory.
void TestSessionWiring::monitorReadyLoadsTheManagers()
{
    QStringList calls;
    m_session->installManagerObject(CstaSession::ManagerObject::Conference,
                                    new RecordingManager(m_session.get(), &calls, "conference"));
    m_session->installManagerObject(CstaSession::ManagerObject::SpeedDial,
                                    new RecordingManager(m_session.get(), &calls, "speedDial"));
    QVERIFY(loginWithProfile());
    QCOMPARE(calls.filter(QStringLiteral(".load")).filter(QRegularExpression(QStringLiteral("ServerInfo|Kiv"))),
             QStringList({"conference.loadServerInfo", "conference.loadKiv", "speedDial.loadKiv"}));
    QVERIFY(m_log.allOnThread(thread()));
}

// A chat whose party is renamed takes the new name; a removed party's
// chat goes.
void TestSessionWiring::speedDialRenameAndRemoval()
{
    BobDirectory directory;
    m_session->setChatPartyDirectory(&directory);
    m_log.record(m_session.get(), &CstaSession::speedDialNameChanged, "speedDialNameChanged");
    m_log.record(m_session.get(), &CstaSession::messageAdded, "messageAdded");
    QVERIFY(loginWithProfile());
    const std::string time = std::to_string(QDateTime::currentSecsSinceEpoch() - 60);
    m_peer->pushEvent("<message msgId=\"7\" persistId=\"p2\" from=\"u-bob\" name=\"Bob\" toRecipId=\"u-alice\" "
                      "recipType=\"User\" packetType=\"PTC_TEXT\" delivered=\"true\" seen=\"false\"><text timestamp=\""
                      + time + "\">hello</text></message>");
    QVERIFY(waitFor("messageAdded"));
    m_log.clear();

    m_session->speeDialUpdated(QString(), QStringLiteral("Nobody"));
    QVERIFY(m_messages->contains("speeDialUpdated() contact is empty!"));
    m_session->speeDialUpdated(QStringLiteral("u-bob"), QStringLiteral("Robert"));
    QCOMPARE(m_log.only({"speedDialNameChanged"}), QStringList({"speedDialNameChanged(u-bob, Robert)"}));
    QCOMPARE(m_session->messages().size(), 1);
    QCOMPARE(m_session->messages().first().chatName, QStringLiteral("Robert"));
    m_session->speeDialUpdated(QStringLiteral("u-nobody"), QStringLiteral("Robert"));
    QCOMPARE(m_log.only({"speedDialNameChanged"}).size(), 1);

    m_session->speeDialRemoved({QStringLiteral("u-bob")});
    QTRY_VERIFY_WITH_TIMEOUT(m_session->messages().isEmpty(), LinkTimeoutMs);
    QVERIFY(m_log.allOnThread(thread()));
    m_session->setChatPartyDirectory(nullptr);
}

void TestSessionWiring::functionsHandedToManagers()
{
    m_log.record(m_session.get(), &CstaSession::makeCallRequested, "makeCallRequested");
    const std::function<bool()> test = m_session->deviceTest();
    const std::function<void(const QString &)> call = m_session->callRequest();
    QVERIFY(loginWithProfile());
    m_log.clear();

    QVERIFY(!test());
    QCOMPARE(m_log.only({"errorOccurred"}).size(), 1);
    QVERIFY(bindDesk());
    QVERIFY(test());
    QCOMPARE(m_log.only({"errorOccurred"}).size(), 1);

    call(QStringLiteral("300"));
    QCOMPARE(m_log.only({"makeCallRequested"}), QStringList({"makeCallRequested(300, )"}));
    QVERIFY(m_log.allOnThread(thread()));

    // Held past the session's end they do nothing.
    m_session.reset();
    QVERIFY(!test());
    call(QStringLiteral("301"));
}

void TestSessionWiring::lostLinkResetsTheBuddyGroups_data()
{
    QTest::addColumn<bool>("lost");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("resets");

    QTest::newRow("link lost") << true << "loggedOut(ConnectionLost)" << 1;
    QTest::newRow("logout") << false << "loggedOut(Normal)" << 0;
}

void TestSessionWiring::lostLinkResetsTheBuddyGroups()
{
    QFETCH(bool, lost);
    QFETCH(QString, reason);
    QFETCH(int, resets);

    FakeBuddyGroups buddies;
    m_session->setBuddyGroupSynchronizer(&buddies);
    QVERIFY(loginWithProfile());
    if (lost)
        m_peer->dropLink();
    else
        m_session->loginManager()->logout();
    QVERIFY(waitFor("loggedOut"));
    QCOMPARE(m_log.only({"loggedOut"}), QStringList({reason}));
    QCoreApplication::processEvents();
    QTRY_COMPARE_WITH_TIMEOUT(buddies.resets, resets, LinkTimeoutMs);
    QCoreApplication::processEvents();
    QCOMPARE(buddies.resets, resets);
    m_session->setBuddyGroupSynchronizer(nullptr);
}

VESTO_TEST_GUILESS_MAIN(TestSessionWiring)
#include "tst_sessionwiring.moc"
