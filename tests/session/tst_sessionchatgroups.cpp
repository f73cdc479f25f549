// The user's chat groups against the test PBX: the local copy, the PBX's
// groups and members in pages, the merge and the group events.

#include "sessionfixture.h"

#include "session/cstagroupmanager.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

class MemoryGroupStore : public ChatGroupStore
{
public:
    ChatGroups chatGroups() const override { return groups; }
    ChatGroupMembers chatGroupMembers() const override { return members; }
    void addChatGroups(const ChatGroups &added) override
    {
        for (const ChatGroup &group : added)
            writes.append("add " + group.id);
    }
    void updateChatGroup(const ChatGroup &group) override { writes.append("update " + group.id); }
    void removeChatGroup(const QString &id) override { writes.append("remove " + id); }
    void addChatGroupMember(const ChatGroupMember &member) override
    {
        writes.append("add member " + member.id + "@" + member.groupId);
    }
    void updateChatGroupMember(const ChatGroupMember &member) override
    {
        writes.append("update member " + member.id + "@" + member.groupId);
    }
    void removeChatGroupMember(const QString &id, const QString &groupId) override
    {
        writes.append("remove member " + id + "@" + groupId);
    }
    void addChatGroupsWithMembers(const ChatGroups &, const ChatGroupMembers &) override { writes.append("partial"); }

    ChatGroups groups;
    ChatGroupMembers members;
    QStringList writes; // written on the worker thread under the session mutex; read after the merge
};

ChatGroup group(const QString &id, const QString &name)
{
    ChatGroup out;
    out.id = id;
    out.name = name;
    out.ownerId = QStringLiteral("u-bob");
    out.type = ChatGroup::Public;
    return out;
}

ChatGroupMember member(const QString &id, const QString &groupId)
{
    ChatGroupMember out;
    out.id = id;
    out.groupId = groupId;
    out.name = id;
    return out;
}

std::string groupXml(const std::string &id, const std::string &name)
{
    return "<ImGroup><groupId>" + id + "</groupId><ownerId>u-bob</ownerId><name>" + name
           + "</name><private>false</private></ImGroup>";
}

} // namespace

class TestSessionChatGroups : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pagedLoadIsMergedOnce();
    void groupEvents();

private:
    void scriptGroups();

    std::unique_ptr<MessageRecorder> m_messages;
    MemoryGroupStore m_store;
};

void TestSessionChatGroups::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    scriptPeer();
    scriptGroups();
    createSession();
    m_store = MemoryGroupStore();
    // Stored from the last run: g1 under its old name with a member who has
    // left since, and g9, which is gone.
    m_store.groups = {group("g1", "Old name"), group("g9", "Gone")};
    m_store.members = {member("u-alice", "g1"), member("u-carol", "g1"), member("u-bob", "g9")};
    CstaGroupManager *groups = m_session->chatGroupManager();
    groups->setStore(&m_store);
    m_log.record(groups, &CstaGroupManager::synchronized, "synchronized");
    m_log.record(groups, &CstaGroupManager::nameChanged, "nameChanged");
    m_log.record(groups, &CstaGroupManager::deleted, "deleted");
    m_log.record(groups, &CstaGroupManager::memberAdded, "memberAdded");
    m_log.record(groups, &CstaGroupManager::memberRemoved, "memberRemoved");
}

void TestSessionChatGroups::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(4000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

// The groups come in two pages; each group's members in one.
void TestSessionChatGroups::scriptGroups()
{
    TestPbxPeer *peer = m_peer.get();
    peer->answerWith("GetImGroups", [peer](const TestPbxPeer::Frame &) {
        const std::string user = "u-alice";
        peer->pushEvent("<ImGroupsEvent rowCount=\"1\" totalCount=\"2\" userId=\"" + user + "\">"
                        + groupXml("g1", "New name") + "</ImGroupsEvent>");
        peer->pushEvent("<ImGroupsEvent rowCount=\"1\" totalCount=\"2\" userId=\"" + user + "\">"
                        + groupXml("g2", "Second") + "</ImGroupsEvent>");
        return std::string("<GetImGroupsResponse/>");
    });
    peer->answerWith("GetImGroupUsers", [peer](const TestPbxPeer::Frame &frame) {
        const std::string id = requestValue(frame, QStringLiteral("groupId")).toStdString();
        const std::string users = "<userId userName=\"Alice\" userType=\"User\">u-alice</userId>"
                                  "<userId userName=\"Bob\" userType=\"User\">u-bob</userId>";
        peer->pushEvent("<ImGroupUsersEvent rowCount=\"2\" totalCount=\"2\" groupId=\"" + id + "\">" + users
                        + "</ImGroupUsersEvent>");
        return std::string("<GetImGroupUsersResponse/>");
    });
}

void TestSessionChatGroups::pagedLoadIsMergedOnce()
{
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("synchronized(true)"));
    CstaGroupManager *manager = m_session->chatGroupManager();
    const ChatGroups groups = manager->groups();
    QStringList ids;
    for (const ChatGroup &g : groups)
        ids.append(g.id + ":" + g.name);
    // The stored g1 takes the PBX's name in place; no second g1.
    QCOMPARE(ids, (QStringList {"g1:New name", "g2:Second"}));
    QVERIFY(m_log.entries.contains("nameChanged(g1, New name)"));
    QVERIFY(m_log.entries.contains("deleted(g9)"));
    QStringList members;
    for (const ChatGroupMember &m : manager->members())
        members.append(m.id + "@" + m.groupId);
    members.sort();
    QCOMPARE(members, (QStringList {"u-alice@g1", "u-alice@g2", "u-bob@g1", "u-bob@g2"}));
    QVERIFY(m_log.entries.contains("memberRemoved(u-carol, g1, 1)"));
    QVERIFY(m_store.writes.contains("add g2"));
    QVERIFY(m_store.writes.contains("remove g9"));
    QCOMPARE(m_peer->receivedWithRoot("GetImGroupUsers").size(), std::size_t(2));
    QVERIFY(manager->isMeMember("g2"));
    QVERIFY(m_log.allOnThread(thread()));
}

void TestSessionChatGroups::groupEvents()
{
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("synchronized(true)"));
    m_log.clear();
    m_peer->pushEvent("<ImGroupUserRemoved><groupId>g1</groupId><userId>u-bob</userId></ImGroupUserRemoved>");
    QVERIFY(waitFor("memberRemoved(u-bob, g1, 1)"));
    // The user left g2: the group is gone for the user.
    m_peer->pushEvent("<ImGroupUserRemoved><groupId>g2</groupId><userId>u-alice</userId></ImGroupUserRemoved>");
    QVERIFY(waitFor("deleted(g2)"));
    m_peer->pushEvent("<ImGroupRemoved><groupId>g1</groupId></ImGroupRemoved>");
    QVERIFY(waitFor("deleted(g1)"));
    QVERIFY(m_session->chatGroupManager()->groups().isEmpty());
    QVERIFY(m_session->chatGroupManager()->members().isEmpty());
}

VESTO_TEST_GUILESS_MAIN(TestSessionChatGroups)
#include "tst_sessionchatgroups.moc"
