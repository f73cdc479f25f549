// The user's agent roles against the test PBX: learned from the agent
// state, logged in and out, and followed through the PBX's events.

#include "sessionfixture.h"

#include "app/base/settings/settings.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

std::string role(const std::string &id, const std::string &ext, const std::string &name, bool on)
{
    return "<agentStateEntry><roleId>" + id + "</roleId><roleExt>" + ext + "</roleExt><roleName>" + name
           + "</roleName><loggedOnState>" + (on ? "true" : "false")
           + "</loggedOnState><loginAvailable>true</loginAvailable><roleType>acd</roleType></agentStateEntry>";
}

const std::string TwoRoles = role("r1", "701", "Sales", true) + role("r2", "702", "Support", false);

std::string membersEvent(const char *root, const std::string &group, std::initializer_list<std::string> agents,
                         const std::string &extra = std::string())
{
    std::string out = std::string("<") + root + "><groupId>" + group + "</groupId><Agents>";
    for (const std::string &agent : agents)
        out += "<Agent><userId>" + agent + "</userId>" + extra + "</Agent>";
    return out + "</Agents></" + root + ">";
}

} // namespace

class TestSessionAgents : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rolesFromTheAgentState();
    void agentLogin_data();
    void agentLogin();
    void loginChangesFollowTheHistory();
    void rolesAddedAndDeleted();
    void forcedLogoutStopsAtAnUnknownName();
    void callThroughARoleNamesTheRole();
    void membersOfEveryRoleEndTheLoad();
    void membersAreKeyedByTheirPair();
    void leavingARoleDropsItsOtherMembers();
    void ownMembershipSetsTheRolesMedia();

private:
    bool loginWithRoles();

    std::unique_ptr<MessageRecorder> m_messages;
};

void TestSessionAgents::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    scriptPeer();
    m_peer->answer("GetAgentState", agentStateAnswer(TwoRoles, 2));
    m_peer->answer("SetAgentState", "<SetAgentStateResponse/>");
    createSession();
    CstaSession *s = m_session.get();
    m_log.record(s, &CstaSession::agentRoleAdded, "agentRoleAdded");
    m_log.record(s, &CstaSession::agentRoleDeleted, "agentRoleDeleted");
    m_log.record(s, &CstaSession::agentRoleForcedLogout, "forcedLogout");
    m_log.record(s, &CstaSession::agentRolesLoginStateChanged, "loginStateChanged");
}

void TestSessionAgents::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(4000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

// The members of the roles are not followed yet: the timer ends the load.
bool TestSessionAgents::loginWithRoles()
{
    if (!m_session->loginManager()->login(details()) || !waitFor("notificationChanged(true)"))
        return false;
    m_session->markDataReceived();
    return waitFor("dataLoadFinished");
}

void TestSessionAgents::rolesFromTheAgentState()
{
    QVERIFY(m_session->loginManager()->login(details()));
    QVERIFY(waitFor("notificationChanged(true)"));
    const AgentRoles roles = m_session->agentRoles();
    QCOMPARE(roles.size(), 2);
    QCOMPARE(roles.at(0).id, QStringLiteral("r1"));
    QCOMPARE(roles.at(0).ext, QStringLiteral("701"));
    QVERIFY(roles.at(0).login.testFlag(AgentLogin::On));
    QVERIFY(!roles.at(1).login.testFlag(AgentLogin::On));
    QVERIFY(roles.at(1).login.testFlag(AgentLogin::Available));
    // With roles, the load waits for their members.
    QVERIFY(!m_log.entries.contains("dataLoadFinished"));
    m_session->markDataReceived();
    QVERIFY(m_messages->contains("markDataReceived() agents not received!"));
    QVERIFY(!m_messages->contains("markDataReceived() agent state not received!"));
    QVERIFY(waitFor("dataLoadFinished"));
    QCOMPARE(m_log.entries.count("dataLoadFinished"), 1);
}

void TestSessionAgents::agentLogin_data()
{
    QTest::addColumn<QStringList>("requested");
    QTest::addColumn<QStringList>("expected"); // "state:ext" per request, in order
    QTest::newRow("switch roles") << QStringList {"r2"} << QStringList {"loggedOn:702", "loggedOff:701"};
    QTest::newRow("roles already on: nothing") << QStringList {"r1"} << QStringList {};
    QTest::newRow("none: out of every role") << QStringList {} << QStringList {"loggedOff:701"};
    QTest::newRow("unknown ids are not sent") << QStringList {"r1", "r9"} << QStringList {};
}

void TestSessionAgents::agentLogin()
{
    QFETCH(QStringList, requested);
    QFETCH(QStringList, expected);
    QVERIFY(loginWithRoles());
    m_session->agentLogin(QSet<QString>(requested.begin(), requested.end()));
    const auto frames = waitForRequests("SetAgentState", std::size_t(expected.size()), expected.isEmpty() ? 300 : 10000);
    QStringList sent;
    for (const auto &frame : frames)
        sent.append(requestValue(frame, QStringLiteral("requestedAgentState")) + QLatin1Char(':')
                    + requestValue(frame, QStringLiteral("group")));
    QCOMPARE(sent, expected);
    if (requested.contains("r9"))
        QVERIFY(m_messages->contains("setAgentState() no role with id(r9)!"));
}

void TestSessionAgents::loginChangesFollowTheHistory()
{
    QVERIFY(loginWithRoles());
    m_peer->pushEvent("<AgentLoginChangeEvent rowCount=\"2\">" + role("r1", "701", "Sales", false)
                      + role("r2", "702", "Support", true) + "</AgentLoginChangeEvent>");
    QVERIFY(waitFor("loginStateChanged"));
    const AgentRoles roles = m_session->agentRoles();
    QVERIFY(!roles.at(0).login.testFlag(AgentLogin::On));
    QVERIFY(roles.at(1).login.testFlag(AgentLogin::On));
    QTRY_COMPARE(Settings(profileKey()).value("AgentLogin/history").toStringList(),
                 QStringList {"r2"});
    // The same flags again: an empty change, the history untouched.
    m_log.clear();
    m_peer->pushEvent("<AgentLoginChangeEvent rowCount=\"1\">" + role("r2", "702", "Support", true)
                      + "</AgentLoginChangeEvent>");
    QVERIFY(waitFor("loginStateChanged"));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionAgents::rolesAddedAndDeleted()
{
    QVERIFY(loginWithRoles());
    m_peer->pushEvent("<AgentAddEvent><roleId>r3</roleId><roleExt>703</roleExt><roleName>Billing</roleName>"
                      "<loggedOnState>false</loggedOnState><loginAvailable>true</loginAvailable>"
                      "<roleType>acd</roleType></AgentAddEvent>");
    QVERIFY(waitFor("agentRoleAdded"));
    QCOMPARE(m_session->agentRoles().size(), 3);
    // A second one with the same id changes nothing.
    m_peer->pushEvent("<AgentAddEvent><roleId>r3</roleId><roleExt>703</roleExt><roleName>Billing</roleName>"
                      "</AgentAddEvent>");
    QTRY_VERIFY(m_messages->contains("\trole with id(r3) exist!"));
    QCOMPARE(m_session->agentRoles().size(), 3);
    m_peer->pushEvent("<AgentDeleteEvent><roleId>r1</roleId></AgentDeleteEvent>");
    QVERIFY(waitFor("agentRoleDeleted(r1)"));
    QCOMPARE(m_session->agentRoles().size(), 2);
    m_peer->pushEvent("<AgentDeleteEvent><roleId>r1</roleId></AgentDeleteEvent>");
    QTRY_VERIFY(m_messages->contains("\tno role with id(r1)!"));
}

void TestSessionAgents::forcedLogoutStopsAtAnUnknownName()
{
    QVERIFY(loginWithRoles());
    m_peer->pushEvent("<AgentForcedLogoutEvent><groupNames>Sales,,Support</groupNames><reason>supervisor</reason>"
                      "</AgentForcedLogoutEvent>");
    QTRY_VERIFY(m_messages->contains("agentForceLogoutAsync() no role with name()!"));
    QCOMPARE(m_log.only({"forcedLogout"}), QStringList {"forcedLogout(r1, 2)"});
}

void TestSessionAgents::callThroughARoleNamesTheRole()
{
    QVERIFY(loginWithRoles());
    QVERIFY(bindDesk());
    std::string delivered = deliveredEvent("c5", "305", Extension, false);
    delivered.insert(delivered.find("<cause>"), "<serviceExtension>702</serviceExtension>");
    m_peer->pushEvent(delivered);
    QVERIFY(waitFor("callAdded"));
    const CallInfo call = m_session->calls().first();
    QCOMPARE(call.groupId, QStringLiteral("r2"));
    QCOMPARE(call.groupName, QStringLiteral("Support"));
    QCOMPARE(int(call.partyType), int(PartyType::Agent));
    QCOMPARE(call.partyId, QStringLiteral("r2"));
}

void TestSessionAgents::membersOfEveryRoleEndTheLoad()
{
    m_log.record(m_session.get(), &CstaSession::agentRoleMembersReadyChanged, "membersReady");
    QVERIFY(m_session->loginManager()->login(details()));
    QVERIFY(waitFor("notificationChanged(true)"));
    m_peer->pushEvent(membersEvent("CallGroupMembersAddedEvent", "r1", {"u-alice", "bob"}));
    QTRY_COMPARE(m_session->agentRoleMembers().size(), 2);
    QVERIFY(!m_log.entries.contains("dataLoadFinished"));
    m_peer->pushEvent(membersEvent("CallGroupMembersAddedEvent", "r2", {"carol"}));
    QVERIFY(waitFor("dataLoadFinished"));
    QCOMPARE(m_log.entries.count("membersReady(true)"), 1);
    QVERIFY(!m_messages->contains("agents not received!"));
    // An updated member is merged; the same values again change nothing.
    QSignalSpy changed(m_session.get(), &CstaSession::agentRoleMembersChanged);
    m_peer->pushEvent(membersEvent("CallGroupMembersUpdatedEvent", "r1", {"bob"}, "<priority>5</priority>"));
    QVERIFY(changed.wait(30000));
    m_peer->pushEvent(membersEvent("CallGroupMembersUpdatedEvent", "r1", {"bob"}, "<priority>5</priority>"));
    QTRY_COMPARE(m_messages->count("update id(bob)") + m_messages->count("  skip id(bob)"), 2);
    QCOMPARE(changed.count(), 1);
}

void TestSessionAgents::membersAreKeyedByTheirPair()
{
    // "r1" + "xu" and "r1x" + "u" run together read the same.
    m_peer->answer("GetAgentState", agentStateAnswer(role("r1", "701", "Sales", true)
                                                         + role("r1x", "702", "Support", true), 2));
    QVERIFY(loginWithRoles());
    m_peer->pushEvent(membersEvent("CallGroupMembersAddedEvent", "r1", {"xu"}));
    m_peer->pushEvent(membersEvent("CallGroupMembersAddedEvent", "r1x", {"u"}));
    QTRY_COMPARE(m_session->agentRoleMembers().size(), 2);
    m_peer->pushEvent(membersEvent("CallGroupMembersDeletedEvent", "r1", {"xu"}));
    QTRY_COMPARE(m_session->agentRoleMembers().size(), 1);
    QCOMPARE(m_session->agentRoleMembers().first().id.groupId, QStringLiteral("r1x"));
}

void TestSessionAgents::leavingARoleDropsItsOtherMembers()
{
    QVERIFY(loginWithRoles());
    m_log.record(m_session.get(), &CstaSession::agentRoleMembersDeleted, "membersDeleted");
    m_log.record(m_session.get(), &CstaSession::agentLoginStatusChanged, "loginStatus");
    m_peer->pushEvent(membersEvent("CallGroupMembersAddedEvent", "r1", {"u-alice", "bob"}));
    m_peer->pushEvent(membersEvent("CallGroupMembersAddedEvent", "r2", {"carol"}));
    QTRY_COMPARE(m_session->agentRoleMembers().size(), 3);
    m_peer->pushEvent(membersEvent("CallGroupMembersStatusChangedEvent", "r1", {"u-alice"},
                                   "<loggedIn>true</loggedIn>"));
    QVERIFY(waitFor("loginStatus"));
    m_peer->pushEvent(membersEvent("CallGroupMembersStatusChangedEvent", "r1", {"u-alice"},
                                   "<loggedIn>false</loggedIn>"));
    QVERIFY(waitFor("membersDeleted"));
    // The user's own entry stays, logged out; the group's others are gone,
    // the other role's are not.
    const AgentRoleMembers members = m_session->agentRoleMembers();
    QCOMPARE(members.size(), 2);
    for (const AgentRoleMember &member : members) {
        QVERIFY(member.id.agentId != QLatin1String("bob"));
        QVERIFY(!member.loggedIn);
    }
    QCOMPARE(countOf("loginStatus"), 3);
}

namespace {

class MailboxStore : public AgentRoleMailboxStore
{
public:
    void removeLocalVoiceMails(const QString &roleId, bool recordings) override
    {
        removed << roleId + (recordings ? QStringLiteral(" recordings") : QStringLiteral(" voicemails"));
        threads << QThread::currentThread();
    }
    QStringList removed;
    QList<QThread *> threads;
};

} // namespace

// The PBX tells the user's own membership of each role; a medium the role
// no longer offers is announced and its local copies go.
void TestSessionAgents::ownMembershipSetsTheRolesMedia()
{
    MailboxStore store;
    m_session->setAgentRoleMailboxStore(&store);
    QVERIFY(loginWithRoles());
    CstaSession *s = m_session.get();
    m_log.record(s, &CstaSession::agentRoleVoiceMailAvailabilityChanged, "vm");
    m_log.record(s, &CstaSession::agentRoleRecordingOnDemandAvailabilityChanged, "recording");
    m_log.record(s, &CstaSession::agentRoleAutoRecordingFlagsChanged, "autoRecording");
    m_log.clear();
    m_peer->pushEvent("<AgentsInfoEvent rowCount=\"1\"><agentInfo><roleId>r1</roleId><isSupervisor>true</isSupervisor>"
                      "<mailboxAccess>true</mailboxAccess><recordingAccess>false</recordingAccess>"
                      "<canChat>true</canChat></agentInfo></AgentsInfoEvent>");
    QVERIFY(waitFor("recording(r1, false)", 1, 30000));
    QTRY_COMPARE_WITH_TIMEOUT(store.removed, QStringList({"r1 recordings"}), 30000);
    const AgentRoleMembers own = m_session->agentRoleMemberships();
    QCOMPARE(own.size(), 1);
    QCOMPARE(own.first().id.agentId, QStringLiteral("u-alice"));
    QVERIFY(own.first().isSupervisor);
    QCOMPARE(own.first().vm, 1);

    m_peer->pushEvent("<AgentUpdateEvent><roleId>r1</roleId><mailboxAccess>false</mailboxAccess>"
                      "<recordingAccess>false</recordingAccess></AgentUpdateEvent>");
    QVERIFY(waitFor("vm(r1, false)", 1, 30000));
    QTRY_COMPARE_WITH_TIMEOUT(store.removed, QStringList({"r1 recordings", "r1 voicemails"}), 30000);
    QCOMPARE(m_session->agentRoleMemberships().size(), 1);
    QVERIFY(!m_session->agentRoleMemberships().first().isSupervisor);
    // A role the user does not have changes nothing.
    m_peer->pushEvent("<AgentUpdateEvent><roleId>r9</roleId><mailboxAccess>false</mailboxAccess></AgentUpdateEvent>");
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("agentRoleInfoUpdatedAsync() roleId(r9)")), 30000);
    QCOMPARE(m_log.only({"vm", "recording"}), QStringList({"recording(r1, false)", "vm(r1, false)"}));
    QCOMPARE(store.threads, QList<QThread *>({thread(), thread()}));
    QVERIFY(m_log.allOnThread(thread()));
    m_session->setAgentRoleMailboxStore(nullptr);
}

VESTO_TEST_GUILESS_MAIN(TestSessionAgents)
#include "tst_sessionagents.moc"
