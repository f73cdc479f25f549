// Call-centre agent, call-group member, web chat and queue monitor events.

#include "csta/events/agentevents.h"
#include "csta/events/callgroupevents.h"
#include "csta/events/queuemonitorevent.h"
#include "csta/events/webchatevents.h"
#include "csta/messages/messagelimits.h"

#include "support/testmain.h"

class TestCstaAgentEvents : public QObject
{
    Q_OBJECT

private slots:
    void loginChange_data();
    void loginChange();
    void agentInfos();
    void roleAddedUpdatedDeleted();
    void forcedLogout();
    void status_data();
    void status();
    void groupMembers();
    void webChat();
    void queueMonitor();
};

void TestCstaAgentEvents::loginChange_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<int>("roles");
    const QByteArray three = "<agentStateEntry><roleId>1</roleId></agentStateEntry><agentStateEntry><roleId>2</roleId>"
                             "</agentStateEntry><agentStateEntry><roleId>3</roleId></agentStateEntry>";
    QTest::newRow("count 2 of 3") << QByteArray("<AgentLoginChangeEvent rowCount=\"2\">" + three + "</AgentLoginChangeEvent>")
                                  << true << 2;
    QTest::newRow("no count") << QByteArray("<AgentLoginChangeEvent>" + three + "</AgentLoginChangeEvent>") << true << 0;
    QTest::newRow("huge count is capped") << QByteArray("<AgentLoginChangeEvent rowCount=\"99999999\">" + three +
                                                        "</AgentLoginChangeEvent>")
                                          << true << 3 + kMaxPaddedRecords;
    QTest::newRow("not xml: dropped") << QByteArray("<<") << false << 0;
}

void TestCstaAgentEvents::loginChange()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, parsed);
    QFETCH(int, roles);
    AgentLoginChangedEvent event;
    QCOMPARE(event.parse(document.toStdString()), parsed);
    QCOMPARE(int(event.params.roles.size()), roles);
}

void TestCstaAgentEvents::agentInfos()
{
    AgentInfosEvent event;
    QVERIFY(event.parse("<AgentsInfoEvent rowCount=\"2\"><agentInfo><roleId>r</roleId><priority>7</priority>"
                        "<autoRecordingAccess>full</autoRecordingAccess></agentInfo><agentInfo><priority>x</priority>"
                        "<autoRecordingAccess>FULL</autoRecordingAccess></agentInfo></AgentsInfoEvent>"));
    QCOMPARE(int(event.params.agentInfos.size()), 2);
    const AgentInfo& a = event.params.agentInfos[0];
    QVERIFY(a.enabled && a.mailboxAccess && a.recordingAccess && a.canCall);
    QVERIFY(!a.isSupervisor && !a.canChat);
    QCOMPARE(a.priority, 7);
    QCOMPARE(a.autoRecordingAccess, AutoRecordingFull);
    QCOMPARE(event.params.agentInfos[1].priority, 0);
    QCOMPARE(event.params.agentInfos[1].autoRecordingAccess, AutoRecordingNone);
}

void TestCstaAgentEvents::roleAddedUpdatedDeleted()
{
    AgentRoleAddedEvent added;
    QVERIFY(added.parse("<AgentAddEvent><roleId>r7</roleId><roleName>Sales</roleName><canChat>true</canChat>"
                        "</AgentAddEvent>"));
    QCOMPARE(added.params.role.roleId, std::string("r7"));
    QCOMPARE(added.params.agentInfo.roleId, std::string("r7"));
    QVERIFY(added.params.agentInfo.canChat);
    QVERIFY(!AgentRoleAddedEvent().parse("garbage"));
    AgentInfoUpdatedEvent updated;
    QVERIFY(updated.parse("<AgentUpdateEvent><roleId>r7</roleId><enabled>false</enabled></AgentUpdateEvent>"));
    QVERIFY(!updated.params.agentInfo.enabled);
    AgentRoleDeletedEvent deleted;
    QVERIFY(deleted.parse("<AgentDeleteEvent><roleId>r7</roleId></AgentDeleteEvent>"));
    QCOMPARE(deleted.params.roleId, std::string("r7"));
}

void TestCstaAgentEvents::forcedLogout()
{
    AgentForceLogoutEvent none;
    QVERIFY(none.parse("<AgentForcedLogoutEvent><groupNames>Sales,Support</groupNames></AgentForcedLogoutEvent>"));
    QCOMPARE(none.params.reason, AgentForcedLogoutNone);
    QCOMPARE(none.params.groupNames, std::string("Sales,Support"));
    AgentForceLogoutEvent supervisor;
    QVERIFY(supervisor.parse("<AgentForcedLogoutEvent><reason>supervisor</reason></AgentForcedLogoutEvent>"));
    QCOMPARE(supervisor.params.reason, AgentForcedLogoutSupervisor);
}

void TestCstaAgentEvents::status_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("ready") << 0 << QByteArray("AgentReadyEvent") << QByteArray("Available");
    QTest::newRow("not ready") << 1 << QByteArray("AgentNotReadyEvent") << QByteArray("NotAvaliable");
    QTest::newRow("logged off") << 2 << QByteArray("AgentLoggedOffEvent") << QByteArray("LoggedOut");
    QTest::newRow("busy") << 3 << QByteArray("AgentBusyEvent") << QByteArray("Busy");
    QTest::newRow("wrap up") << 4 << QByteArray("AgentWorkingAfterCallEvent") << QByteArray("WrapUp");
    QTest::newRow("active") << 5 << QByteArray("AgentActiveEvent") << QByteArray("Active");
    QTest::newRow("on the phone") << 6 << QByteArray("AgentOnThePhoneEvent") << QByteArray("OnThePhone");
}

void TestCstaAgentEvents::status()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, root);
    QFETCH(QByteArray, status);
    const std::string doc = "<" + root.toStdString() + "><monitorCrossRefID>m</monitorCrossRefID><agentDevice>"
                            "<deviceIdentifier>201</deviceIdentifier></agentDevice></" + root.toStdString() + ">";
    std::unique_ptr<AgentStatusEvent> e;
    switch (kind) {
    case 0: e.reset(new AgentReadyEvent); break;
    case 1: e.reset(new AgentNotReadyEvent); break;
    case 2: e.reset(new AgentLoggedOffEvent); break;
    case 3: e.reset(new AgentBusyEvent); break;
    case 4: e.reset(new AgentWorkingAfterCallEvent); break;
    case 5: e.reset(new AgentActiveEvent); break;
    default: e.reset(new AgentOnThePhoneEvent); break;
    }
    QVERIFY(e->parse(doc));
    QCOMPARE(QByteArray::fromStdString(e->params.status), status);
    QCOMPARE(e->params.agentDevice, std::string("201"));
    QCOMPARE(e->params.monitorCrossRefID, std::string("m"));
    QVERIFY(!e->parse("not xml"));
}

void TestCstaAgentEvents::groupMembers()
{
    CallGroupMembersEvent added;
    QVERIFY(added.parse("<CallGroupMembersAddedEvent><x><groupId>g</groupId></x><Agents><Agent><userId>u</userId>"
                        "<priority>3</priority><isSupervisor>true</isSupervisor></Agent><Agent/></Agents>"
                        "</CallGroupMembersAddedEvent>"));
    QCOMPARE(added.params.groupId, std::string("g"));
    QCOMPARE(int(added.params.members.size()), 2);
    QCOMPARE(added.params.members[0].priority, 3);
    QVERIFY(added.params.members[0].isSupervisor);
    QVERIFY(!added.params.members[0].canCall);
    CallGroupMembersEvent noGroup;
    QVERIFY(!noGroup.parse("<CallGroupMembersAddedEvent><Agents><Agent/></Agents></CallGroupMembersAddedEvent>"));
    CallGroupMembersDeletedEvent deleted;
    QVERIFY(deleted.parse("<CallGroupMembersDeletedEvent><groupId>g</groupId><Agents><Agent/><Agent><userId>a</userId>"
                          "<userId>b</userId></Agent></Agents></CallGroupMembersDeletedEvent>"));
    QCOMPARE(int(deleted.params.members.size()), 2);
    CallGroupMembersStatusEvent status;
    QVERIFY(status.parse("<CallGroupMembersStatusChangedEvent><groupId>g</groupId><Agents><Agent><userId>u</userId>"
                         "<loggedIn>true</loggedIn></Agent></Agents></CallGroupMembersStatusChangedEvent>"));
    QVERIFY(status.params.members.at(0).loggedIn);
    QVERIFY(!CallGroupMembersStatusEvent().parse("x"));
}

void TestCstaAgentEvents::webChat()
{
    WcGroupsRepliesEvent replies;
    QVERIFY(replies.parse("<WcGroupsRepliesEvent groupId=\"5\"><WcReply name=\"a\" text=\"A\"/><WcReply name=\"b\"/>"
                          "<WcReply name=\"c\" text=\"C\"/></WcGroupsRepliesEvent>"));
    QCOMPARE(replies.params.groupId, std::string("5"));
    QCOMPARE(int(replies.params.replies.size()), 3);
    QVERIFY(replies.params.replies[1].text.empty());
    QVERIFY(!WcGroupsRepliesEvent().parse("x"));
    WcUserEvent added("WcUserAdded");
    QVERIFY(added.parse("<WcUserAdded userId=\"u\" name=\"N\" roomId=\"r\" extension=\"201\"/>"));
    QCOMPARE(added.params.extension, std::string("201"));
    WcUserEvent other("extWebUserRemoved");
    QVERIFY(other.parse("<WcUserAdded userId=\"u\"/>"));
    QVERIFY(other.params.userId.empty());
}

void TestCstaAgentEvents::queueMonitor()
{
    QueueMonitorUpdateEvent event;
    QVERIFY(event.parse("<QueueMonitorGroupSessionsUpdate><groupId>q</groupId><currentBoxTime>1700000000</currentBoxTime>"
                        "<sessionsOrder><call><sessionId>b</sessionId></call><call><sessionId>a</sessionId></call>"
                        "</sessionsOrder><updateData><addedCalls><call><sessionId>a</sessionId><callPriority>2"
                        "</callPriority><startTime>1699999990</startTime><callerPhone>555</callerPhone></call>"
                        "</addedCalls><updatedCalls><call><sessionId>b</sessionId><isQcb>true</isQcb><callerPhone>x"
                        "</callerPhone></call></updatedCalls><removedCalls><call><sessionId>c</sessionId></call>"
                        "</removedCalls></updateData></QueueMonitorGroupSessionsUpdate>"));
    const QueueMonitorChanges& c = event.params;
    QCOMPARE(c.currentBoxTime, std::int64_t(1700000000));
    QCOMPARE(c.sessionsOrder, (std::vector<std::string>{"b", "a"}));
    QCOMPARE(int(c.added.size()), 1);
    QCOMPARE(c.added[0].details.startTime, std::int64_t(1699999990));
    QCOMPARE(c.added[0].callPriority, 2);
    QVERIFY(c.updated.at(0).isQcb);
    QCOMPARE(c.removed, (std::vector<std::string>{"c"}));
    QVERIFY(!QueueMonitorUpdateEvent().parse("<QueueMonitorGroupSessionsUpdate><updateData/>"
                                             "</QueueMonitorGroupSessionsUpdate>"));
    QVERIFY(!QueueMonitorUpdateEvent().parse("<QueueMonitorGroupSessionsUpdate><groupId>q</groupId><updateData>"
                                             "<removedCalls><call/></removedCalls></updateData>"
                                             "</QueueMonitorGroupSessionsUpdate>"));
}

VESTO_TEST_GUILESS_MAIN(TestCstaAgentEvents)
#include "tst_cstaagentevents.moc"
