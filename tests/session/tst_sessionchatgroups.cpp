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

// The call log's store: calls with the groups; party writes recorded.
// A directory list that becomes ready only when told.
class ListManager : public AbstractItemManager
{
public:
    void restoreLocal() override {}
    void restore() override {}
    void resetOnConnectionLost() override {}
    void reset() override {}
    CSTACallbacksConnector *callbacksConnector() const override { return nullptr; }
    QAbstractItemModel *model() const override { return nullptr; }
};

class FakeBuddyGroups : public BuddyGroupSynchronizer
{
public:
    bool isReady() const override { return restores > 0; }
    void restoreData() override { ++restores; }
    void resetData() override {}
    int restores = 0;
};

class GroupCallLogStore : public CallLogStore
{
public:
    CallLogRecords calls() const override { return stored; }
    void addCalls(const CallLogRecords &) override {}
    void updateCalls(const CallLogRecords &) override {}
    void removeCallsOlder(qint64) override {}
    void removeCalls(const QStringList &) override {}
    void updateCallParty(const QString &oldId, const QString &id, PartyType, const QString &) override
    {
        QMutexLocker locker(&mutex);
        writes.append("move " + oldId + " " + id);
    }
    void updateCallsPartyName(PartyType, const QString &partyId, const QString &name) override
    {
        QMutexLocker locker(&mutex);
        writes.append("name " + partyId + " " + name);
    }
    void updateCallsPartyType(const QString &, PartyType) override {}
    void removeCallsForParty(const QString &partyId) override
    {
        QMutexLocker locker(&mutex);
        writes.append("remove " + partyId);
    }
    void clearCallsCADTemplateID(const QString &templateId) override
    {
        QMutexLocker locker(&mutex);
        clearedTemplates << templateId;
    }
    QStringList clearedTemplates;

    mutable QMutex mutex;
    CallLogRecords stored;
    QStringList writes;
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

QStringList groupIdsOf(const ChatGroups &groups)
{
    QStringList ids;
    for (const ChatGroup &g : groups)
        ids.append(g.id);
    return ids;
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
    void createdGroupJoinsTheListAndRequestsItsMembers();
    void failedCreationIsDropped();
    void requestsThatChangeNothingAreNotSent_data();
    void requestsThatChangeNothingAreNotSent();
    void favoriteAndMuteFollowTheAnswer();
    void ownerEventMovesTheOwnerMark();
    void buddyGroupsWaitForWhatTheyName();
    void groupScreenSharing();

private:
    void scriptGroups();

    std::unique_ptr<MessageRecorder> m_messages;
    MemoryGroupStore m_store;
    GroupCallLogStore m_callLogStore;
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
    m_callLogStore.writes.clear();
    m_callLogStore.stored.clear();
    for (const QString &id : {QStringLiteral("g1"), QStringLiteral("g2")}) {
        CallLogRecord record;
        record.id = "r-" + id;
        record.startTime = 1000;
        record.partyId = id;
        record.partyType = PartyType::ChatGroup;
        record.partyName = id;
        record.partyNumber = "*9" + id;
        m_callLogStore.stored.append(record);
    }
    m_session->setCallLogStore(&m_callLogStore);
    m_log.record(groups, &CstaGroupManager::synchronized, "synchronized");
    m_log.record(groups, &CstaGroupManager::nameChanged, "nameChanged");
    m_log.record(groups, &CstaGroupManager::deleted, "deleted");
    m_log.record(groups, &CstaGroupManager::memberAdded, "memberAdded");
    m_log.record(groups, &CstaGroupManager::memberRemoved, "memberRemoved");
    m_log.record(groups, &CstaGroupManager::groupAdded, "groupAdded");
    m_log.record(groups, &CstaGroupManager::favoriteChanged, "favoriteChanged");
    m_log.record(groups, &CstaGroupManager::muteChanged, "muteChanged");
    m_log.record(groups, &CstaGroupManager::ownerChanged, "ownerChanged");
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
    // Without a conference server the deleted groups' calls go with them;
    // the renamed group's calls took its new name at the merge.
    QVERIFY(m_session->callLog().isEmpty());
    {
        QMutexLocker locker(&m_callLogStore.mutex);
        QCOMPARE(m_callLogStore.writes, (QStringList {"name g1 New name", "remove g2", "remove g1"}));
    }
    QVERIFY(m_session->chatGroupManager()->members().isEmpty());
}

// The PBX gives the new group its id in the answer; the group joins the
// list then, and its members are asked for one by one, the user left out.
void TestSessionChatGroups::createdGroupJoinsTheListAndRequestsItsMembers()
{
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("synchronized(true)"));
    m_peer->answer("AddImGroup", "<AddImGroupResponse><groupId>g5</groupId></AddImGroupResponse>");
    m_peer->answer("AddUserImGroup", "<AddUserImGroupResponse/>");
    CstaGroupManager *manager = m_session->chatGroupManager();
    manager->add(QStringLiteral("Team"), false, {"u-alice", "u-carol", "u-dave"});
    QCOMPARE(groupIdsOf(manager->groups()).contains("g5"), false); // nothing before the answer
    QTRY_COMPARE(m_peer->receivedWithRoot("AddUserImGroup").size(), std::size_t(2));
    const auto create = m_peer->receivedWithRoot("AddImGroup");
    QCOMPARE(create.size(), std::size_t(1));
    QCOMPARE(requestValue(create.at(0), "ownerId"), QStringLiteral("u-alice"));
    QCOMPARE(requestValue(create.at(0), "name"), QStringLiteral("Team"));
    QCOMPARE(requestValue(create.at(0), "private"), QStringLiteral("false"));
    const auto members = m_peer->receivedWithRoot("AddUserImGroup");
    QCOMPARE(requestValue(members.at(0), "userId"), QStringLiteral("u-carol"));
    QCOMPARE(requestValue(members.at(1), "userId"), QStringLiteral("u-dave"));
    QCOMPARE(requestValue(members.at(1), "groupId"), QStringLiteral("g5"));
    QTRY_COMPARE(countOf("groupAdded"), 1);
    QCOMPARE(groupIdsOf(manager->groups()), (QStringList {"g1", "g2", "g5"}));
    QCOMPARE(manager->pendingCount(), 0);
    QVERIFY(m_store.writes.contains("add g5"));
    QVERIFY(m_log.allOnThread(thread()));
}

// A refused creation is reported and leaves no pending entry behind: the
// invoke id comes round again and must not meet a stale group.
void TestSessionChatGroups::failedCreationIsDropped()
{
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("synchronized(true)"));
    m_peer->answer("AddImGroup",
                   "<CSTAErrorCode><privateErrorCode>Too many groups</privateErrorCode></CSTAErrorCode>");
    CstaGroupManager *manager = m_session->chatGroupManager();
    manager->add(QStringLiteral("Team"), true, {"u-carol"});
    QVERIFY(waitFor("errorOccurred(Too many groups)"));
    QCOMPARE(manager->pendingCount(), 0);
    QCOMPARE(groupIdsOf(manager->groups()), (QStringList {"g1", "g2"}));
    QCOMPARE(countOf("groupAdded"), 0);
    QVERIFY(m_peer->receivedWithRoot("AddUserImGroup").empty());
}

void TestSessionChatGroups::requestsThatChangeNothingAreNotSent_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("root"); // the request's root; empty: nothing is sent
    QTest::newRow("rename to the same name") << "setName g1 New name" << "";
    QTest::newRow("rename") << "setName g1 Renamed" << "UpdateImGroup";
    QTest::newRow("rename unknown group") << "setName g7 Renamed" << "";
    QTest::newRow("owner already") << "changeOwner g1 u-bob" << "";
    QTest::newRow("owner") << "changeOwner g1 u-alice" << "ChangeGroupOwner";
    QTest::newRow("public stays public") << "changePrivacy g1 0" << "";
    QTest::newRow("public to private") << "changePrivacy g1 1" << "UpdateImGroup";
    QTest::newRow("remove unknown group") << "remove g7" << "";
    QTest::newRow("remove non-member") << "removeMember g1 u-carol" << "";
    QTest::newRow("remove member") << "removeMember g1 u-bob" << "RemoveUserImGroup";
    QTest::newRow("favourite already off") << "setFavorite g1 0" << "";
    QTest::newRow("mute already off") << "muteNotifications g1 0" << "";
    QTest::newRow("member already in") << "addMembers g1 u-bob" << "";
    QTest::newRow("new member") << "addMembers g1 u-carol" << "AddUserImGroup";
}

// Each operation is checked against the lists: a request that would change
// nothing, or names what is not there, never reaches the PBX.
void TestSessionChatGroups::requestsThatChangeNothingAreNotSent()
{
    QFETCH(QString, operation);
    QFETCH(QString, root);
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("synchronized(true)"));
    const std::vector<std::string> roots {"UpdateImGroup", "ChangeGroupOwner", "RemoveImGroup", "RemoveUserImGroup",
                                          "SetImGroupBuddy", "ChangeGroupNtf", "AddUserImGroup"};
    for (const std::string &name : roots)
        m_peer->answer(name, "<" + name + "Response/>");
    CstaGroupManager *manager = m_session->chatGroupManager();
    const QStringList words = operation.split(' ');
    const QString verb = words.at(0);
    const QString group = words.at(1);
    const QString value = words.mid(2).join(' ');
    if (verb == "setName")
        manager->setName(group, value);
    else if (verb == "changeOwner")
        manager->changeOwner(group, value);
    else if (verb == "changePrivacy")
        manager->changePrivacy(group, value == "1");
    else if (verb == "remove")
        manager->remove(group);
    else if (verb == "removeMember")
        manager->removeMember(group, value);
    else if (verb == "setFavorite")
        manager->setFavorite(group, value == "1");
    else if (verb == "muteNotifications")
        manager->muteNotifications(group, value == "1");
    else if (verb == "addMembers")
        manager->addMembers(group, {value});
    // A marker request that always goes out: requests leave in order, so
    // anything sent before it has arrived when it has.
    manager->remove(QStringLiteral("g2"));
    QTRY_COMPARE(m_peer->receivedWithRoot("RemoveImGroup").size(), std::size_t(1));
    std::size_t sent = 0;
    for (const std::string &name : roots)
        sent += m_peer->receivedWithRoot(name).size();
    QCOMPARE(sent, std::size_t(root.isEmpty() ? 1 : 2));
    if (!root.isEmpty())
        QCOMPARE(m_peer->receivedWithRoot(root.toStdString()).size(), std::size_t(root == "RemoveImGroup" ? 2 : 1));
    // Sending changes nothing locally.
    QCOMPARE(groupIdsOf(manager->groups()), (QStringList {"g1", "g2"}));
}

// Favourite and mute take the flag the answer carries; muting asks the PBX
// to stop notifying.
void TestSessionChatGroups::favoriteAndMuteFollowTheAnswer()
{
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("synchronized(true)"));
    m_peer->answer("SetImGroupBuddy",
                   "<SetImGroupBuddyResponse><groupId>g1</groupId><buddy>true</buddy></SetImGroupBuddyResponse>");
    m_peer->answer("ChangeGroupNtf",
                   "<ChangeGroupNtfResponse><groupId>g2</groupId><notify>false</notify></ChangeGroupNtfResponse>");
    CstaGroupManager *manager = m_session->chatGroupManager();
    manager->setFavorite(QStringLiteral("g1"), true);
    QVERIFY(waitFor("favoriteChanged(g1, true)"));
    manager->muteNotifications(QStringLiteral("g2"), true);
    QVERIFY(waitFor("muteChanged(g2, true)"));
    QCOMPARE(requestValue(m_peer->receivedWithRoot("ChangeGroupNtf").at(0), "notify"), QStringLiteral("false"));
    const ChatGroups groups = manager->groups();
    QVERIFY(groups.at(0).favorited);
    QVERIFY(groups.at(1).muteNtf);
    QVERIFY(m_store.writes.contains("update g1"));
    QVERIFY(m_log.allOnThread(thread()));
}

// A new owner from the PBX moves the owner mark between the members.
void TestSessionChatGroups::ownerEventMovesTheOwnerMark()
{
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("synchronized(true)"));
    m_peer->pushEvent("<ImGroupUpdated><groupId>g1</groupId><ownerId>u-alice</ownerId><name>New name</name>"
                      "<private>false</private></ImGroupUpdated>");
    QVERIFY(waitFor("ownerChanged(g1, u-alice)"));
    QStringList owners;
    for (const ChatGroupMember &m : m_session->chatGroupManager()->members())
        if (m.owner)
            owners.append(m.id + "@" + m.groupId);
    owners.sort();
    QCOMPARE(owners, (QStringList {"u-alice@g1", "u-bob@g2"}));
    QVERIFY(m_store.writes.contains("update member u-bob@g1"));
}

// The buddy groups are restored once: when the users and personal contacts
// are loaded from the PBX and the chat groups agree with it.
void TestSessionChatGroups::buddyGroupsWaitForWhatTheyName()
{
    auto *users = new ListManager;
    auto *contacts = new ListManager;
    m_session->installItemManager(CstaSession::ItemManager::User, users);
    m_session->installItemManager(CstaSession::ItemManager::PersonalContact, contacts);
    FakeBuddyGroups buddies;
    m_session->setBuddyGroupSynchronizer(&buddies);
    QVERIFY(m_session->loginManager()->login(details()));
    QVERIFY(waitFor("loggedIn", 1, 30000));
    // The chat groups wait for the directory; here they are asked at once.
    m_session->chatGroupManager()->loadKiv();
    QVERIFY(waitFor("synchronized(true)", 1, 30000));
    QCOMPARE(buddies.restores, 0);

    users->setReadyType(ReadyType::Local);
    contacts->setReadyType(ReadyType::Loaded);
    QCOMPARE(buddies.restores, 0);
    users->setReadyType(ReadyType::Loaded);
    QCOMPARE(buddies.restores, 1);
    m_session->loadBuddyGroupsIfRelatedDataReady();
    contacts->setReadyType(ReadyType::Loaded);
    QCOMPARE(buddies.restores, 1);
    m_session->setBuddyGroupSynchronizer(nullptr);
}

// A group's screen sharing is one record of the session, named after the
// presenter; its end removes it, telling the PBX the user left when the
// user was watching.
void TestSessionChatGroups::groupScreenSharing()
{
    m_peer->answer("ScreenSharingJoined", "<ScreenSharingJoinedResponse/>");
    m_peer->answer("ScreenSharingLeft", "<ScreenSharingLeftResponse/>");
    QVERIFY(loginAndLoad());
    QVERIFY(waitFor("synchronized(true)"));
    ApiInfoHandler::instance()->setFeature(ApiFeature::ScreenSharing, true);
    QList<ScreenShare> added;
    connect(m_session.get(), &CstaSession::screenSharingAdded, this,
            [&added](const ScreenShare &share) { added << share; });
    m_log.record(m_session.get(), &CstaSession::screenSharingRemoved, "screenSharingRemoved");
    const std::string start = "<ImGroupStartScreenSharingEvent><groupId>g1</groupId><sessionId>s-g1</sessionId>"
                              "<presenterId>u-bob</presenterId><webParams><pipelineId>room-g</pipelineId>"
                              "<endpointId>ep</endpointId></webParams></ImGroupStartScreenSharingEvent>";
    m_peer->pushEvent(start);
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, 30000);
    QCOMPARE(added[0].party.id, QStringLiteral("g1"));
    QCOMPARE(added[0].party.type, PartyType::ChatGroup);
    QCOMPARE(added[0].presenterName, QStringLiteral("Bob"));
    QVERIFY(!added[0].running);
    m_peer->pushEvent(start);
    m_peer->pushEvent("<ImGroupStartScreenSharingEvent><groupId>g-none</groupId><sessionId>s-x</sessionId>"
                      "<presenterId>u-bob</presenterId></ImGroupStartScreenSharingEvent>");
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("screenSharingStartedAsync() no group with id(g-none)!")),
                             30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_messages->contains(QStringLiteral("screenSharingStartedAsync() session({id(s-g1)")),
                             30000);

    m_session->setScreenSharingRunning(QStringLiteral("s-g1"), added[0].party, true);
    QCOMPARE(waitForRequests("ScreenSharingJoined", 1, 30000).size(), std::size_t(1));
    m_peer->pushEvent("<ImGroupStopScreenSharingEvent><groupId>g1</groupId><sessionId>s-g1</sessionId>"
                      "</ImGroupStopScreenSharingEvent>");
    QVERIFY(waitFor("screenSharingRemoved(s-g1)", 1, 30000));
    const auto left = waitForRequests("ScreenSharingLeft", 1, 30000);
    QCOMPARE(requestValue(left[0], QStringLiteral("sessionId")), QStringLiteral("s-g1"));
    QCOMPARE(added.size(), 1);
    QVERIFY(m_session->screenShares().isEmpty());
    QVERIFY(m_log.allOnThread(thread()));
}

VESTO_TEST_GUILESS_MAIN(TestSessionChatGroups)
#include "tst_sessionchatgroups.moc"
