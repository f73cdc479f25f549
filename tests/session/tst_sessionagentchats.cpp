// Agent chats in the session against the test PBX: the chunked load of a
// role's chats and how it merges with what is kept, the local chats of
// roles the user lost, answering, ending and re-offering chats, the
// participant events and the canned replies.

#include "sessionfixture.h"

#include "support/testmain.h"

#include <QMutex>
#include <QMutexLocker>

using namespace SessionTest;

namespace {

std::string role(const std::string &id, const std::string &name)
{
    return "<agentStateEntry><roleId>" + id + "</roleId><roleExt>70" + id.substr(1) + "</roleExt><roleName>" + name
           + "</roleName><loggedOnState>true</loggedOnState><loginAvailable>true</loginAvailable>"
             "<roleType>acd</roleType></agentStateEntry>";
}

// An attribute of a request's root.
int attribute(const TestPbxPeer::Frame &frame, const char *name)
{
    const QRegularExpression pattern(QStringLiteral("\\b%1=\"(\\d+)\"").arg(QLatin1String(name)));
    return pattern.match(QString::fromStdString(frame.document)).captured(1).toInt();
}

std::string roomRecord(const std::string &id, const std::string &name, long long connectTime = 1700000000)
{
    return "<room><id>" + id + "</id><name>" + name + "</name><connectTime>" + std::to_string(connectTime)
           + "</connectTime></room>";
}

std::string roomsAnswer(const std::string &rooms, int count, int total)
{
    return "<getImRoomsResponse count=\"" + std::to_string(count) + "\" totalCount=\"" + std::to_string(total) + "\">"
           + rooms + "</getImRoomsResponse>";
}

AgentChat chat(const QString &id, const QString &groupId, ChatRoomState state, AgentChatType type = AgentChatType::Web,
               const QString &sms = QString())
{
    AgentChat c;
    c.id = id;
    c.name = QStringLiteral("Visitor ") + id;
    c.state = state;
    c.timestamp = 1700000000;
    c.groupId = groupId;
    c.groupName = groupId == QLatin1String("r1") ? QStringLiteral("Sales") : QString();
    c.type = type;
    c.smsNumber = sms;
    c.uuid = AgentChat::createUuid(sms);
    return c;
}

// The local table of the tests: records every call; any thread.
class RecordingStore : public AgentChatStore
{
public:
    AgentChats chats(const QString &) const override
    {
        QMutexLocker locker(&m_lock);
        return stored;
    }
    void addChat(const AgentChat &c) override { note(QStringLiteral("addChat(%1)").arg(c.id)); }
    void addChats(const AgentChats &list) override
    {
        QStringList ids;
        for (const AgentChat &c : list)
            ids << c.id;
        note(QStringLiteral("addChats(%1)").arg(ids.join(QLatin1Char(','))));
    }
    void updateChat(const AgentChat &c) override { note(QStringLiteral("updateChat(%1)").arg(c.id)); }
    void removeChat(const QString &id) override { note(QStringLiteral("removeChat(%1)").arg(id)); }
    void removeChats(const QStringList &ids) override
    {
        note(QStringLiteral("removeChats(%1)").arg(ids.join(QLatin1Char(','))));
    }
    void reset()
    {
        QMutexLocker locker(&m_lock);
        stored.clear();
        m_calls.clear();
    }
    QStringList calls() const
    {
        QMutexLocker locker(&m_lock);
        return m_calls;
    }

    AgentChats stored;

private:
    void note(const QString &call)
    {
        QMutexLocker locker(&m_lock);
        m_calls << call;
    }
    mutable QMutex m_lock;
    QStringList m_calls;
};

// The local web chat table of the tests: only read.
class StoredWebChats : public WebChatStore
{
public:
    WebChats chats() const override { return stored; }
    void addChat(const WebChat &) override {}
    void addChats(const WebChats &) override {}
    void updateChat(const WebChat &) override {}
    void removeChats(const QStringList &) override {}

    WebChats stored;
};

} // namespace

class TestSessionAgentChats : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chunkedLoad_data();
    void chunkedLoad();
    void answerWithoutRecordsEndsTheLoad();
    void pagingEnds_data();
    void pagingEnds();
    void loadedListMergesWithTheKeptOne();
    void localChatsOfLostRolesGo();
    void answeringOfferedChats();
    void addUpdateOnlyReplacesPendingOrDisconnected();
    void endingTwiceForcesDisconnect();
    void participantEvents();
    void cannedReplies();
    void rolesBringAndTakeTheirChats();

    // Chats with external web users.
    void webChatsLoadedMergedAndFollowed();
    void webChatLinks();
    void storedWebChatsAndTheirColours();
    void webChatLink_data();
    void webChatLink();

private:
    bool start();
    QStringList events() const { return m_events; }
    QStringList ids() const;

    std::unique_ptr<MessageRecorder> m_messages;
    BobDirectory m_directory;
    RecordingStore m_store;
    StoredWebChats m_webStore;
    QStringList m_events;
};

void TestSessionAgentChats::init()
{
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    m_events.clear();
    m_store.reset();
    scriptPeer();
    m_peer->answer("GetAgentState", agentStateAnswer(role("r1", "Sales") + role("r2", "Support"), 2));
    m_peer->answer("messageAck", "<messageAckResponse/>");
    m_peer->answer("SetAgentState", "<SetAgentStateResponse/>");
    m_peer->answerWith("getImHistoryChunks", [](const TestPbxPeer::Frame &) { return std::string(); });
    createSession();
    ApiInfoHandler::instance()->setFeature(ApiFeature::AgentChats, true);
    CstaSession *s = m_session.get();
    s->setChatPartyDirectory(&m_directory);
    s->setAgentChatStore(&m_store);
    m_webStore.stored.clear();
    s->setWebChatStore(&m_webStore);
    const auto note = [this](const QString &text) { m_events << text; };
    connect(s, &CstaSession::agentChatAdded, this, [note](const AgentChat &c) { note("added:" + c.id); });
    connect(s, &CstaSession::agentChatsAdded, this, [note](const AgentChats &list) {
        QStringList ids;
        for (const AgentChat &c : list)
            ids << c.id;
        note("addedList:" + ids.join(','));
    });
    connect(s, &CstaSession::agentChatUpdated, this, [note](const AgentChat &c) {
        note(QStringLiteral("updated:%1:%2").arg(c.id, chatRoomStateName(c.state)));
    });
    connect(s, &CstaSession::agentChatDeleted, this, [note](const QString &id) { note("deleted:" + id); });
    connect(s, &CstaSession::agentChatsDeleted, this,
            [note](const QStringList &ids) { note("deletedList:" + ids.join(',')); });
    connect(s, &CstaSession::agentChatsChanged, this, [note](const AgentChats &list, bool ready) {
        note(QStringLiteral("changed:%1:%2").arg(list.size()).arg(int(ready)));
    });
    connect(s, &CstaSession::agentChatForceDisconnected, this, [note](const QString &id) { note("forced:" + id); });
    connect(s, &CstaSession::agentChatPartipantAdded, this,
            [note](const QString &chatId, const QString &userId) { note("joined:" + chatId + ":" + userId); });
    connect(s, &CstaSession::agentChatPartipantRemoved, this,
            [note](const QString &chatId, const QString &userId) { note("left:" + chatId + ":" + userId); });
    connect(s, &CstaSession::webChatAdded, this, [note](const WebChat &c) {
        note(QStringLiteral("webAdded:%1:%2").arg(c.id).arg(c.placeholderBG));
    });
    connect(s, &CstaSession::webChatsAdded, this, [note](const WebChats &list) {
        QStringList texts;
        for (const WebChat &c : list)
            texts << QStringLiteral("%1:%2").arg(c.id).arg(c.placeholderBG);
        note("webAddedList:" + texts.join(','));
    });
    connect(s, &CstaSession::webChatUpdated, this, [note](const WebChat &c) {
        note(QStringLiteral("webUpdated:%1:%2:%3:%4").arg(c.id, chatRoomStateName(c.state), c.extension).arg(c.placeholderBG));
    });
    connect(s, &CstaSession::webChatsChanged, this, [note](const WebChats &list, bool ready) {
        note(QStringLiteral("webChanged:%1:%2").arg(list.size()).arg(int(ready)));
    });
    connect(s, &CstaSession::webChatsDeleted, this,
            [note](const QStringList &ids) { note("webDeleted:" + ids.join(',')); });
    connect(s, &CstaSession::webChatExtensionChanged, this,
            [note](const QString &id, const QString &ext) { note("webExtension:" + id + ":" + ext); });
    connect(s, &CstaSession::privateChatUrlReceived, this, [note](const QString &link) { note("private:" + link); });
    connect(s, &CstaSession::groupChatUrlReceived, this,
            [note](const QString &groupId, const QString &link) { note("group:" + groupId + ":" + link); });
    connect(s, &CstaSession::agentChatRepliesChanged, this, [note](const QString &groupId, const AgentChatReplies &r) {
        QStringList texts;
        for (const AgentChatReply &reply : r)
            texts << reply.id + "=" + reply.description + "@" + reply.groupId;
        note("replies:" + groupId + ":" + texts.join('|'));
    });
}

void TestSessionAgentChats::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        fprintf(stderr, "events: %s\n", qPrintable(m_events.join(" ")));
    }
    m_session.reset();
    m_messages.reset();
    ApiInfoHandler::instance()->setFeature(ApiFeature::AgentChats, false);
    stopPeer();
}

bool TestSessionAgentChats::start()
{
    // With roles the load waits for their members, which these tests skip.
    if (!m_session->loginManager()->login(details()) || !waitFor("notificationChanged(true)"))
        return false;
    m_session->markDataReceived();
    if (!waitFor("dataLoadFinished"))
        return false;
    m_events.clear();
    return true;
}

QStringList TestSessionAgentChats::ids() const
{
    QStringList out;
    for (const AgentChat &c : m_session->agentChats())
        out << c.id;
    return out;
}

// Chunks: 50 first, then what the PBX answered, a tenth of the total for
// long lists, never more than 100 at once; every chat arrives once.
void TestSessionAgentChats::chunkedLoad_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("secondChunk");
    QTest::newRow("short list") << 120 << 50;
    QTest::newRow("300 of 50") << 300 << 50;
    QTest::newRow("600 of 50") << 600 << 60;
    QTest::newRow("2000 of 50: the cap") << 2000 << 100;
}

void TestSessionAgentChats::chunkedLoad()
{
    QFETCH(int, total);
    QFETCH(int, secondChunk);
    m_peer->answerWith("getImRooms", [total](const TestPbxPeer::Frame &request) {
        const int from = attribute(request, "fromIndex");
        const int size = attribute(request, "chunkSize");
        std::string rooms;
        int count = 0;
        for (int i = from; i < std::min(total, from + size); ++i, ++count)
            rooms += roomRecord("c" + std::to_string(i), "Visitor");
        return roomsAnswer(rooms, count, total);
    });
    QVERIFY(start());
    m_session->loadAgentChats(QStringLiteral("r1"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_events.filter(QStringLiteral("addedList:")).isEmpty(), 30000);
    QCOMPARE(m_session->agentChats().size(), total);
    const auto asked = m_peer->receivedWithRoot("getImRooms");
    QVERIFY(asked.size() >= 2);
    QCOMPARE(attribute(asked[0], "fromIndex"), 0);
    QCOMPARE(attribute(asked[0], "chunkSize"), 50);
    QCOMPARE(attribute(asked[1], "fromIndex"), 50);
    QCOMPARE(attribute(asked[1], "chunkSize"), secondChunk);
    QVERIFY(QString::fromStdString(asked[1].document).contains(QStringLiteral("groupId=\"r1\"")));
    // One announcement with every chat, in the PBX's order, of role r1.
    QCOMPARE(m_events.filter(QStringLiteral("addedList:")).size(), 1);
    const AgentChats chats = m_session->agentChats();
    QCOMPARE(chats.first().id, QStringLiteral("c0"));
    QCOMPARE(chats.last().id, QStringLiteral("c%1").arg(total - 1));
    QCOMPARE(chats.first().groupId, QStringLiteral("r1"));
    QCOMPARE(chats.first().groupName, QStringLiteral("Sales"));
    QCOMPARE(chats.first().state, ChatRoomState::Connected);
    QCOMPARE(chats.first().timestamp, qint64(1700000000));
    QTRY_VERIFY(m_store.calls().contains(QStringLiteral("addChats(") + ids().join(',') + ")"));
}

// A PBX that claims more chats than it sends: the answer without records
// ends the load instead of asking for the same chunk for ever.
void TestSessionAgentChats::answerWithoutRecordsEndsTheLoad()
{
    m_peer->answer("getImRooms", roomsAnswer(std::string(), 0, 10));
    m_peer->answer("GetWcGroupsReplies", "<GetWcGroupsReplies groupId=\"r1\"/>");
    QVERIFY(start());
    m_session->loadAgentChats(QStringLiteral("r1"));
    QTRY_VERIFY(m_messages->contains(QStringLiteral("loadAgentChatsAsync() groupId(r1) full history received")));
    // A later round trip: no second chunk was asked before it.
    m_session->loadAgentChatReplies(QStringLiteral("r1"));
    QTRY_VERIFY(!m_events.filter(QStringLiteral("replies:r1")).isEmpty());
    QCOMPARE(m_peer->receivedWithRoot("getImRooms").size(), std::size_t(1));
}

// However large a total the PBX claims, a load stops asking.
void TestSessionAgentChats::pagingEnds_data()
{
    QTest::addColumn<qint64>("next");
    QTest::addColumn<uint>("total");
    QTest::addColumn<int>("answered");
    QTest::addColumn<bool>("done");
    QTest::newRow("more to come") << qint64(50) << 120u << 50 << false;
    QTest::newRow("all there") << qint64(120) << 120u << 70 << true;
    QTest::newRow("no records") << qint64(50) << 120u << 0 << true;
    QTest::newRow("huge total") << qint64(100000) << 4000000000u << 100 << true;
    QTest::newRow("below the cap") << qint64(99900) << 4000000000u << 100 << false;
}

void TestSessionAgentChats::pagingEnds()
{
    QFETCH(qint64, next);
    QFETCH(uint, total);
    QFETCH(int, answered);
    QFETCH(bool, done);
    QCOMPARE(chatListLoadDone(quint64(next), total, std::size_t(answered)), done);
}

// Unchanged chats stay silent, changed ones are updated, missing ones of the
// role are deleted with their table rows, new ones added; another role's
// chats are never touched.
void TestSessionAgentChats::loadedListMergesWithTheKeptOne()
{
    AgentChat same = chat("a", "r1", ChatRoomState::Connected);
    same.name = QStringLiteral("Visitor");
    AgentChat renamed = chat("b", "r1", ChatRoomState::Connected);
    m_store.stored = {same, renamed, chat("gone", "r1", ChatRoomState::Connected),
                      chat("other", "r2", ChatRoomState::Connected)};
    m_peer->answer("getImRooms", roomsAnswer(roomRecord("a", "Visitor") + roomRecord("b", "New name")
                                                 + roomRecord("c", "Visitor"),
                                             3, 3));
    QVERIFY(start());
    QCOMPARE(ids(), QStringList({"a", "b", "gone", "other"}));
    m_session->loadAgentChats(QStringLiteral("r1"));
    QTRY_VERIFY(!m_events.filter(QStringLiteral("addedList:")).isEmpty());
    QCOMPARE(m_events, QStringList({"updated:b:Connected", "deletedList:gone", "addedList:c"}));
    QCOMPARE(ids(), QStringList({"a", "b", "other", "c"}));
    QCOMPARE(m_session->agentChats().at(1).name, QStringLiteral("New name"));
    QTRY_VERIFY(m_store.calls().contains(QStringLiteral("addChats(c)")));
    QCOMPARE(m_store.calls(), QStringList({"updateChat(b)", "removeChats(gone)", "addChats(c)"}));

    // The role has no chats any more: its chats go, the other role's stay
    // (the earlier load's list is not merged again).
    m_events.clear();
    m_peer->answer("getImRooms", roomsAnswer(std::string(), 0, 0));
    m_session->loadAgentChats(QStringLiteral("r1"));
    QTRY_VERIFY(!m_events.filter(QStringLiteral("deletedList:")).isEmpty());
    QCOMPARE(m_events, QStringList({"deletedList:a,b,c"}));
    QCOMPARE(ids(), QStringList({"other"}));
}

void TestSessionAgentChats::localChatsOfLostRolesGo()
{
    m_store.stored = {chat("kept", "r1", ChatRoomState::Connected), chat("lost", "r9", ChatRoomState::Connected)};
    // Loaded with the agent state.
    QVERIFY(start());
    QCOMPARE(ids(), QStringList({"kept"}));
    QCOMPARE(m_store.calls(), QStringList({"removeChats(lost)"}));

    m_store.stored << chat("lost2", "r9", ChatRoomState::Pending);
    m_session->loadLocalAgentChats();
    QTRY_COMPARE(m_events, QStringList({"deletedList:lost,lost2", "changed:1:1"}));
    QCOMPARE(ids(), QStringList({"kept"}));

    // Nothing to delete: only the list is announced.
    m_events.clear();
    m_store.stored = {chat("kept", "r1", ChatRoomState::Connected)};
    m_session->loadLocalAgentChats();
    QTRY_COMPARE(m_events, QStringList({"changed:1:1"}));
}

// The acknowledgement goes first, known chat or not; a declined web chat
// is forgotten with its row, a declined SMS chat stays disconnected.
void TestSessionAgentChats::answeringOfferedChats()
{
    m_peer->answerWith("getImRoomUsers", [](const TestPbxPeer::Frame &) {
        return std::string("<getImRoomUsersResponse roomId=\"acc\" count=\"1\"><user id=\"u-bob\" name=\"Bob\"/>"
                           "</getImRoomUsersResponse>");
    });
    m_peer->answer("getImRoomHistory", "<getImRoomHistoryResponse/>");
    QVERIFY(start());
    m_session->agentChatAddUpdate(chat("web", "r1", ChatRoomState::Waiting));
    m_session->agentChatAddUpdate(chat("sms", "r1", ChatRoomState::Waiting, AgentChatType::Sms, "+1555"));
    m_session->agentChatAddUpdate(chat("acc", "r1", ChatRoomState::Waiting));
    m_session->answerAgentChatRequest({QStringLiteral("web"), QStringLiteral("r1"), AgentChatType::Web}, false);
    m_session->answerAgentChatRequest({QStringLiteral("sms"), QStringLiteral("r1"), AgentChatType::Sms}, false);
    m_session->answerAgentChatRequest({QStringLiteral("nope"), QStringLiteral("r1"), AgentChatType::Web}, true);
    m_session->answerAgentChatRequest({QStringLiteral("acc"), QStringLiteral("r1"), AgentChatType::Web}, true);
    QVERIFY(m_messages->contains(QStringLiteral("answerAgentChatRequest() no such chat(nope)!")));
    const auto acks = waitForRequests("messageAck", 4);
    QCOMPARE(acks.size(), std::size_t(4));
    const QStringList expected = {"IMS_WC_DECLINED", "IMS_WC_DECLINED", "IMS_WC_ACCEPTED", "IMS_WC_ACCEPTED"};
    const QStringList rooms = {"web", "sms", "nope", "acc"};
    for (int i = 0; i < 4; ++i) {
        const QString text = QString::fromStdString(acks[i].document);
        QVERIFY2(text.contains(expected[i]) && text.contains(rooms[i]), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("r1")), qPrintable(text));
    }
    QCOMPARE(ids(), QStringList({"sms", "acc"}));
    QCOMPARE(m_session->agentChats().at(0).state, ChatRoomState::Disconnected);
    QVERIFY(m_store.calls().contains(QStringLiteral("removeChat(web)")));
    QVERIFY(!m_store.calls().contains(QStringLiteral("removeChat(sms)")));
    // The accepted chat is connected and asks for its participants.
    QCOMPARE(m_session->agentChats().at(1).state, ChatRoomState::Connected);
    QTRY_VERIFY(m_events.contains(QStringLiteral("joined:acc:u-bob")));
    QCOMPARE(m_peer->receivedWithRoot("getImRoomHistory").size(), std::size_t(1));
}

void TestSessionAgentChats::addUpdateOnlyReplacesPendingOrDisconnected()
{
    QVERIFY(start());
    m_session->agentChatAddUpdate(chat("live", "r1", ChatRoomState::Connected));
    AgentChat replacement = chat("live", "r1", ChatRoomState::Waiting);
    replacement.name = QStringLiteral("Other");
    m_session->agentChatAddUpdate(replacement);
    QVERIFY(m_messages->contains(QStringLiteral("agentChatAddUpdate() not allowed in state(Connected)!")));
    QCOMPARE(m_session->agentChats().at(0).name, QStringLiteral("Visitor live"));

    // A pending SMS chat keeps its number when the update has none.
    m_session->agentChatAddUpdate(chat("p", "r1", ChatRoomState::Pending, AgentChatType::Sms, "+1555"));
    AgentChat resolved = chat("p", "r1", ChatRoomState::Connected, AgentChatType::Sms);
    m_session->agentChatAddUpdate(resolved);
    const AgentChat stored = m_session->agentChats().at(1);
    QCOMPARE(stored.smsNumber, QStringLiteral("+1555"));
    QCOMPARE(stored.state, ChatRoomState::Connected);
    QCOMPARE(stored.uuid, resolved.uuid);
    QTRY_COMPARE(m_events, QStringList({"added:live", "added:p", "updated:p:Connected"}));
    QCOMPARE(m_store.calls(), QStringList({"addChat(live)", "addChat(p)", "updateChat(p)"}));
}

void TestSessionAgentChats::endingTwiceForcesDisconnect()
{
    QVERIFY(start());
    AgentChat c = chat("e", "r1", ChatRoomState::Connected);
    m_session->agentChatAddUpdate(c);
    const AgentChatId id {QStringLiteral("e"), QStringLiteral("r1"), AgentChatType::Web};
    m_session->disconnectAgentChat(id);
    m_session->disconnectAgentChat(id);
    QTRY_COMPARE(m_events, QStringList({"added:e", "updated:e:Disconnected", "forced:e"}));
    const auto acks = waitForRequests("messageAck", 2);
    QCOMPARE(acks.size(), std::size_t(2));
    QVERIFY(QString::fromStdString(acks[0].document).contains(QStringLiteral("IMS_WC_CANCELLED")));
}

void TestSessionAgentChats::participantEvents()
{
    m_peer->answer("AddUserWc", "<AddUserWcResponse/>");
    QVERIFY(start());
    m_session->agentChatAddUpdate(chat("p1", "r1", ChatRoomState::Connected));
    m_peer->pushEvent("<WcUserAdded roomId=\"p1\" userId=\"u-bob\" name=\"Bob\"/>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("joined:p1:u-bob")));
    // Twice: a warning with the participants, no signal.
    m_peer->pushEvent("<WcUserAdded roomId=\"p1\" userId=\"u-bob\" name=\"Bob\"/>");
    m_peer->pushEvent("<WcUserAdded roomId=\"p1\" userId=\"u-carol\" name=\"Carol\"/>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("joined:p1:u-carol")));
    QVERIFY(m_messages->contains(
        QStringLiteral("agentChatUserAddedAsync() chatId(p1) duplicated participant(u-bob) in 'u-bob'")));
    QCOMPARE(m_events.filter(QStringLiteral("joined:p1:u-bob")).size(), 1);

    // Inviting a participant sends nothing.
    m_session->addUserToAgentChat(QStringLiteral("p1"), QStringLiteral("u-bob"));
    QVERIFY(m_messages->contains(
        QStringLiteral("addUserToAgentChatImpl() chatId(p1) duplicated participant(u-bob) in 'u-bob,u-carol'")));
    QCOMPARE(m_peer->receivedWithRoot("AddUserWc").size(), std::size_t(0));

    m_peer->pushEvent("<WcUserRemoved roomId=\"p1\" userId=\"u-bob\" name=\"Bob\"/>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("left:p1:u-bob")));
    QCOMPARE(m_session->agentChats().at(0).activeParticipants, QStringList({"u-carol"}));

    // The user removed: the chat ends, no participant signal.
    m_peer->pushEvent("<WcUserAdded roomId=\"p1\" userId=\"u-alice\" name=\"Alice\"/>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("joined:p1:u-alice")));
    m_peer->pushEvent("<WcUserRemoved roomId=\"p1\" userId=\"u-alice\" name=\"Alice\"/>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("updated:p1:Disconnected")));
    QVERIFY(!m_events.contains(QStringLiteral("left:p1:u-alice")));
    QVERIFY(m_session->agentChats().at(0).activeParticipants.isEmpty());
}

void TestSessionAgentChats::cannedReplies()
{
    m_peer->answer("GetWcGroupsReplies", "<GetWcGroupsReplies groupId=\"r1\"><WcReply name=\"hi\" text=\"Hello &lt;b&gt;\"/>"
                                         "<WcReply name=\"bye\" text=\"Goodbye\"/></GetWcGroupsReplies>");
    QVERIFY(start());
    m_session->loadAgentChatReplies(QStringLiteral("r1"));
    QTRY_COMPARE(m_events, QStringList({"replies:r1:hi=Hello <b>@r1|bye=Goodbye@r1"}));
    QCOMPARE(m_session->agentChatReplies(QStringLiteral("r1")).size(), 2);

    // The replies event replaces them, also with none.
    m_peer->pushEvent("<WcGroupsRepliesEvent groupId=\"r1\"/>");
    QTRY_COMPARE(m_events.size(), 2);
    QCOMPARE(m_events.last(), QStringLiteral("replies:r1:"));
    QVERIFY(m_session->agentChatReplies(QStringLiteral("r1")).isEmpty());
}

// A role added with the chat permission asks for its chats and replies; the
// permission lost or the role deleted takes its chats; the agent state
// cleared at logout empties everything.
void TestSessionAgentChats::rolesBringAndTakeTheirChats()
{
    m_peer->answerWith("getImRooms", [](const TestPbxPeer::Frame &request) {
        const QString text = QString::fromStdString(request.document);
        if (text.contains(QStringLiteral("groupId=\"r3\"")))
            return roomsAnswer(roomRecord("r3-chat", "Visitor"), 1, 1);
        return roomsAnswer(roomRecord("r1-chat", "Visitor"), 1, 1);
    });
    m_peer->answer("GetWcGroupsReplies", "<GetWcGroupsReplies groupId=\"r3\"/>");
    QVERIFY(start());
    m_peer->pushEvent("<AgentAddEvent><roleId>r3</roleId><roleExt>703</roleExt><roleName>Billing</roleName>"
                      "<loggedOnState>true</loggedOnState><loginAvailable>true</loginAvailable><roleType>acd</roleType>"
                      "<canChat>true</canChat></AgentAddEvent>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("addedList:r3-chat")));
    QTRY_VERIFY(m_events.contains(QStringLiteral("replies:r3:")));
    QCOMPARE(m_session->agentChats().at(0).groupName, QStringLiteral("Billing"));

    // Role r1 gains the chat permission, then loses it.
    m_peer->pushEvent("<AgentUpdateEvent><roleId>r1</roleId><canChat>true</canChat></AgentUpdateEvent>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("addedList:r1-chat")));
    m_peer->pushEvent("<AgentUpdateEvent><roleId>r1</roleId><canChat>false</canChat></AgentUpdateEvent>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("deleted:r1-chat")));
    QCOMPARE(ids(), QStringList({"r3-chat"}));

    m_peer->pushEvent("<AgentDeleteEvent><roleId>r3</roleId></AgentDeleteEvent>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("deleted:r3-chat")));
    QVERIFY(ids().isEmpty());
    QCOMPARE(m_peer->receivedWithRoot("getImRooms").size(), std::size_t(2));
}

// A joined web user makes a chat with a colour; the loaded list updates it
// (keeping the colour), adds valid new chats, drops invalid ones and deletes
// the chats it no longer holds; each chat's details follow; a web user who
// leaves disconnects the chat.
void TestSessionAgentChats::webChatsLoadedMergedAndFollowed()
{
    ApiInfoHandler::instance()->setFeature(ApiFeature::ExternalWebChats, true);
    m_peer->answer("getExtWebRooms",
                   "<getExtWebRoomsResponse count=\"3\" totalCount=\"3\"><room><id>w1</id><name>Ann Smith</name>"
                   "<connectTime>1700000000</connectTime></room><room><id>w2</id><name>Bo</name>"
                   "<connectTime>1700000100</connectTime><disconnectTime>1700000200</disconnectTime></room>"
                   "<room><id>w3</id><name></name><connectTime>1700000000</connectTime></room>"
                   "</getExtWebRoomsResponse>");
    m_peer->answerWith("getExtRoomInfo", [](const TestPbxPeer::Frame &request) {
        const bool first = QString::fromStdString(request.document).contains(QStringLiteral("w1"));
        return std::string("<getExtRoomInfoResponse><roomId>") + (first ? "w1" : "w2")
               + "</roomId><joinedUserId extension=\"" + (first ? "301" : "") + "\">v1</joinedUserId>"
               + "</getExtRoomInfoResponse>";
    });
    QVERIFY(start());
    m_peer->pushEvent("<extWebUserAdded roomId=\"w1\" userId=\"v1\" name=\"Ann\" extension=\"300\"/>");
    m_peer->pushEvent("<extWebUserAdded roomId=\"w0\" userId=\"v0\" name=\"Old\" extension=\"300\"/>");
    QTRY_COMPARE(m_events, QStringList({"webAdded:w1:1", "webAdded:w0:2"}));
    m_session->loadExtWebChats();
    QTRY_VERIFY(m_events.contains(QStringLiteral("webExtension:w1:301")));
    QCOMPARE(m_events.mid(2, 3), QStringList({"webUpdated:w1:Connected::1", "webDeleted:w0", "webAddedList:w2:3"}));
    const WebChats chats = m_session->webChats();
    QCOMPARE(chats.size(), 2);
    QCOMPARE(chats.at(0).name, QStringLiteral("Ann Smith"));
    QCOMPARE(chats.at(1).state, ChatRoomState::Disconnected);
    QCOMPARE(m_peer->receivedWithRoot("getExtRoomInfo").size(), std::size_t(2));
    // A changed joined user alone says nothing.
    QCOMPARE(m_events.filter(QStringLiteral("webExtension:")).size(), 1);

    m_events.clear();
    m_peer->pushEvent("<extWebUserRemoved roomId=\"w1\" userId=\"v1\" name=\"Ann\"/>");
    QTRY_COMPARE(m_events, QStringList({"webUpdated:w1:Disconnected::1"}));
    QCOMPARE(m_session->webChats().at(0).extension, QString());
    ApiInfoHandler::instance()->setFeature(ApiFeature::ExternalWebChats, false);
}

void TestSessionAgentChats::webChatLinks()
{
    m_peer->answerWith("GetExtWebUrl", [](const TestPbxPeer::Frame &request) {
        const bool group = QString::fromStdString(request.document).contains(QStringLiteral("g1"));
        return std::string("<GetExtWebUrlResponse url=\"") + (group ? "/chat/g1" : "me") + "\"/>";
    });
    QVERIFY(start());
    m_session->getGroupChatUrl(QStringLiteral("g1"));
    QTRY_COMPARE(m_events, QStringList({"group:g1:https://127.0.0.1/chat/g1"}));
    m_session->getPrivateChatUrl();
    QTRY_COMPARE(m_events.size(), 2);
    QCOMPARE(m_events.last(), QStringLiteral("private:https://127.0.0.1/me"));
}

// The stored chats are the list at login; a new chat's colour follows
// theirs; the list goes at logout.
void TestSessionAgentChats::storedWebChatsAndTheirColours()
{
    for (int i = 1; i <= 3; ++i) {
        WebChat c;
        c.id = QStringLiteral("s%1").arg(i);
        c.name = QStringLiteral("Stored");
        c.timestamp = 1700000000;
        c.placeholderBG = i;
        m_webStore.stored << c;
    }
    QVERIFY(m_session->loginManager()->login(details()));
    QTRY_VERIFY(m_events.contains(QStringLiteral("webChanged:3:1")));
    QCOMPARE(m_session->webChats().size(), 3);
    m_peer->pushEvent("<extWebUserAdded roomId=\"w9\" userId=\"v9\" name=\"New\" extension=\"300\"/>");
    QTRY_VERIFY(m_events.contains(QStringLiteral("webAdded:w9:4")));
    m_session->loginManager()->logout();
    QTRY_VERIFY(m_events.contains(QStringLiteral("webChanged:0:0")));
    QVERIFY(m_session->webChats().isEmpty());
}

// The path the PBX gives never changes the host.
void TestSessionAgentChats::webChatLink_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("link");
    QTest::newRow("path") << "/c?a=1&b=2" << "https://pbx.test/c?a=1&b=2";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("relative") << "c" << "https://pbx.test/c";
    QTest::newRow("other host") << "@evil.test/c" << "https://pbx.test/@evil.test/c";
}

void TestSessionAgentChats::webChatLink()
{
    QFETCH(QString, path);
    QFETCH(QString, link);
    QCOMPARE(buildKivWebChatLink(QStringLiteral("pbx.test"), path), link);
    if (!link.isEmpty())
        QCOMPARE(QUrl(link).host(), QStringLiteral("pbx.test"));
}

VESTO_TEST_GUILESS_MAIN(TestSessionAgentChats)

#include "tst_sessionagentchats.moc"
