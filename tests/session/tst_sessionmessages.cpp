// Instant messages against the test PBX: sending with the PBX's
// acknowledgements, receiving, the history load in chunks, reading state
// and the local store.

#include "sessionfixture.h"

#include "app/base/config/callmessagehistoryconfiguration.h"
#include "app/base/settings/settings.h"
#include "data/messagestore/draftmanager.h"
#include "data/messagestore/emoji.h"
#include "data/messagestore/messagedatabasemanager.h"
#include "storage/database/invokeasync.h"

#include "support/testmain.h"

using namespace SessionTest;

namespace {

std::string nowText(qint64 offset = 0)
{
    return std::to_string(QDateTime::currentSecsSinceEpoch() + offset);
}

std::string ack(const std::string &code, const std::string &msgId, const std::string &persistId,
                const std::string &extra = std::string())
{
    return "<messageAck code=\"" + code + "\" msgId=\"" + msgId + "\" persistId=\"" + persistId
           + "\" from=\"u-alice\" userId=\"u-bob\" ackType=\"User\" packetType=\"PTC_TEXT\" timestamp=\"" + nowText()
           + "\"" + extra + "/>";
}

std::string incoming(const char *root, const std::string &persistId, const std::string &text,
                     const std::string &time = nowText(-60))
{
    return std::string("<") + root + " msgId=\"7\" persistId=\"" + persistId
           + "\" from=\"u-bob\" name=\"Bob\" toRecipId=\"u-alice\" recipType=\"User\" packetType=\"PTC_TEXT\" "
             "delivered=\"true\" seen=\"false\">"
           + "<text timestamp=\"" + time + "\">" + text + "</text></" + root + ">";
}

std::string chunk(int fromIndex, int chunkSize, int totalCount, const std::string &messages)
{
    return "<messageHistChunks chunkSize=\"" + std::to_string(chunkSize) + "\" fromIndex=\""
           + std::to_string(fromIndex) + "\" totalCount=\"" + std::to_string(totalCount)
           + "\" recipType=\"User\" recipId=\"\">" + messages + "</messageHistChunks>";
}

QStringList ids(const MessageEntries &entries)
{
    QStringList out;
    for (const MessageEntry &entry : entries)
        out << entry.id;
    return out;
}

} // namespace

class TestSessionMessages : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sendAndReceiveWithEveryAcknowledgement();
    void liveMessageBeforeReadyComesWithHistory();
    void pagedHistory_data();
    void pagedHistory();
    void requestNumbersNeverRepeatWhilePending();
    void storedRowsReadBack();
    void seenSpreadsBackAndEditsApply();
    void refusedSends_data();
    void refusedSends();
    void emojiOnTheWayOutAndIn();
    void draftsGoWithTheirMessages();
    void keepIntervalPrunesStoredHistory();
    void fullSmsNumbers();
    void removedPartyKeepsItsSms();

private:
    // Logs in; `history` answers each history request by its first index.
    bool start(const std::function<std::string(int fromIndex, int chunkSize)> &history = {});
    MessageEntry added(const QString &id) const;

    std::unique_ptr<MessageRecorder> m_messages;
    BobDirectory m_directory;
    MessageEntries m_added;
    QList<MessageEntries> m_addedLists;
    QList<MessageEntries> m_changed;
};

void TestSessionMessages::initTestCase()
{
    registerMessageTypes();
    qRegisterMetaType<MessageDelivery>("MessageDelivery");
}

void TestSessionMessages::init()
{
    Settings(profileKey()).remove(CallMessageHistoryConfigurationKeys::MessageSection);
    QVERIFY(startPeer());
    m_messages.reset(new MessageRecorder);
    m_log.clear();
    m_added.clear();
    m_addedLists.clear();
    m_changed.clear();
    scriptPeer();
    createSession();
    CstaSession *s = m_session.get();
    s->setChatPartyDirectory(&m_directory);
    connect(s, &CstaSession::messageAdded, this, [this](const MessageEntry &e) { m_added << e; });
    connect(s, &CstaSession::messagesAdded, this, [this](const MessageEntries &e) { m_addedLists << e; });
    connect(s, &CstaSession::messagesChanged, this, [this](const MessageEntries &e, bool) { m_changed << e; });
    m_log.record(s, &CstaSession::messageDeliveryChanged, "messageDeliveryChanged");
    m_log.record(s, &CstaSession::msgTypingChanged, "msgTypingChanged");
    m_log.record(s, &CstaSession::messageDeleted, "messageDeleted");
}

void TestSessionMessages::cleanup()
{
    if (QTest::currentTestFailed()) {
        fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(6000)));
        fprintf(stderr, "log: %s\n", qPrintable(m_log.entries.join(" ")));
    }
    if (m_session) {
        // Every test starts with an empty store.
        MessageDatabaseManager *store = m_session->messageDatabaseManager();
        store->removeMessagesOlder(std::numeric_limits<qint64>::max());
        store->removeChat(QStringLiteral("u-bob"));
        InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    }
    m_session.reset();
    m_messages.reset();
    stopPeer();
}

bool TestSessionMessages::start(const std::function<std::string(int, int)> &history)
{
    TestPbxPeer *peer = m_peer.get();
    peer->answerWith("getImHistoryChunks", [peer, history](const TestPbxPeer::Frame &frame) {
        if (history)
            peer->pushEvent(history(requestValue(frame, QStringLiteral("fromIndex")).toInt(),
                                    requestValue(frame, QStringLiteral("chunkSize")).toInt()));
        return std::string();
    });
    if (!loginAndLoad())
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && !m_session->messagesReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_session->messagesReady();
}

MessageEntry TestSessionMessages::added(const QString &id) const
{
    for (const MessageEntry &entry : m_session->messages())
        if (entry.id == id)
            return entry;
    return MessageEntry();
}

void TestSessionMessages::sendAndReceiveWithEveryAcknowledgement()
{
    QVERIFY(start());
    m_session->sendMessage(QStringLiteral("u-bob"), PartyType::User, QStringLiteral("hi <b>Bob</b>"));
    const auto sent = waitForRequests("message");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(requestValue(sent[0], QStringLiteral("text")), QStringLiteral("hi &lt;b&gt;Bob&lt;/b&gt;"));
    QVERIFY(QString::fromStdString(sent[0].document).contains(QStringLiteral("to=\"u-bob\"")));
    QVERIFY(QString::fromStdString(sent[0].document).contains(QStringLiteral("msgId=\"1\"")));
    // Nothing is shown before the PBX accepts it.
    QCoreApplication::processEvents();
    QVERIFY(m_added.isEmpty());

    m_peer->pushEvent(ack("IMS_ACCEPTED", "1", "p1"));
    QTRY_COMPARE(m_added.size(), 1);
    QCOMPARE(m_added[0].id, QStringLiteral("p1"));
    QCOMPARE(m_added[0].chatId, QStringLiteral("u-bob"));
    QCOMPARE(m_added[0].delivery, MessageDelivery::Accepted);
    QVERIFY(m_added[0].activity.state & ActivityStateFlag::Outgoing);
    QVERIFY(m_session->pendingRequestNumbers().isEmpty());

    // Each later acknowledgement replaces the state; none adds a message.
    const QList<QPair<std::string, MessageDelivery>> steps = {
        {"IMS_SAVED", MessageDelivery::Saved},
        {"IMS_DELIVERED", MessageDelivery::Delivered},
        {"IMS_SEEN", MessageDelivery::Seen},
    };
    for (const auto &step : steps) {
        m_peer->pushEvent(ack(step.first, "1", "p1"));
        QTRY_COMPARE(added(QStringLiteral("p1")).delivery, step.second);
    }
    QVERIFY(waitFor("messageDeliveryChanged(p1, 4)"));
    QCOMPARE(m_added.size(), 1);

    // A colleague's message: stored as it came, as plain text.
    m_peer->pushEvent(incoming("message", "p2", "&lt;b&gt;hello&lt;/b&gt;"));
    QTRY_COMPARE(m_added.size(), 2);
    QCOMPARE(m_added[1].body, QStringLiteral("<b>hello</b>"));
    QCOMPARE(m_added[1].chatId, QStringLiteral("u-bob"));
    QVERIFY(m_added[1].activity.state & ActivityStateFlag::Incoming);

    // Its arrival was acknowledged as delivered at once.
    const auto delivered = waitForRequests("messageAck");
    QCOMPARE(delivered.size(), std::size_t(1));
    const QString arrival = QString::fromStdString(delivered[0].document);
    QVERIFY2(arrival.contains(QStringLiteral("code=\"IMS_DELIVERED\"")) && arrival.contains(QStringLiteral("persistId=\"p2\""))
                 && arrival.contains(QStringLiteral("msgId=\"7\"")),
             qPrintable(arrival));

    // Reading it tells the PBX once, with the message's permanent id.
    m_session->seeAllIncomingMessages(QStringLiteral("u-bob"));
    QCOMPARE(added(QStringLiteral("p2")).delivery, MessageDelivery::Seen);
    const auto acks = waitForRequests("messageAck", 2);
    QCOMPARE(acks.size(), std::size_t(2));
    const QString seen = QString::fromStdString(acks[1].document);
    QVERIFY2(seen.contains(QStringLiteral("code=\"IMS_SEEN\"")) && seen.contains(QStringLiteral("persistId=\"p2\""))
                 && seen.contains(QStringLiteral("to=\"u-bob\"")),
             qPrintable(seen));
    // Nothing left to read: no further acknowledgement.
    m_session->seeAllIncomingMessages(QStringLiteral("u-bob"));
    QCOMPARE(m_peer->receivedWithRoot("messageAck").size(), std::size_t(2));

    m_peer->pushEvent("<messageAck code=\"IMS_TYPING\" from=\"u-bob\" name=\"\" ackType=\"User\">"
                      "<typing actionStart=\"true\"/></messageAck>");
    QVERIFY(waitFor("msgTypingChanged(u-bob, u-bob, Bob, true)"));

    for (const QString &line : m_messages->lines())
        QVERIFY2(!line.contains(Password), qPrintable(line));
}

// The message that came while the local load ran is dropped then, and
// arrives with the history that follows.
void TestSessionMessages::liveMessageBeforeReadyComesWithHistory()
{
    TestPbxPeer *peer = m_peer.get();
    peer->answerWith("GetAgentState", [peer](const TestPbxPeer::Frame &) {
        peer->pushEvent(incoming("message", "p5", "early"));
        return agentStateAnswer();
    });
    QVERIFY(start([](int, int) {
        return chunk(0, 50, 2, incoming("message", "p4", "older", nowText(-120)) + incoming("message", "p5", "early"));
    }));
    QTRY_COMPARE(m_addedLists.size(), 1);
    QCOMPARE(ids(m_addedLists[0]), QStringList({"p4", "p5"}));
    QVERIFY(m_messages->contains(QStringLiteral("addIncomingMessage() not ready!")));
    QVERIFY(m_added.isEmpty());
    // Met again live, it is not added twice.
    m_peer->pushEvent(incoming("message", "p5", "early"));
    QTRY_VERIFY(m_messages->contains(QStringLiteral("messageAddedImpl() duplicated(p5)!")));
    QCOMPARE(ids(m_session->messages()), QStringList({"p4", "p5"}));
}

void TestSessionMessages::pagedHistory_data()
{
    QTest::addColumn<int>("totalCount");
    QTest::addColumn<int>("chunkSize");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("messages");

    QTest::newRow("two chunks") << 3 << 2 << 2 << 3;
    // Counts from outside never loop the paging.
    QTest::newRow("chunk size 0 ends") << 10 << 0 << 1 << 0;
    QTest::newRow("no records ends") << 10 << 2 << 2 << 2;
}

void TestSessionMessages::pagedHistory()
{
    QFETCH(int, totalCount);
    QFETCH(int, chunkSize);
    QFETCH(int, requests);
    QFETCH(int, messages);

    QVERIFY(start([=](int from, int) {
        std::string records;
        // The first answer brings two records; a later one the rest, or
        // nothing when the PBX has no more.
        const int count = from == 0 ? 2 : (totalCount == 3 ? 1 : 0);
        for (int i = 0; i < count; ++i)
            records += incoming("message", "h" + std::to_string(from + i), "old", nowText(-1000 + from + i));
        return chunk(from, chunkSize, totalCount, records);
    }));
    QTRY_VERIFY(m_messages->contains(QStringLiteral("messagesAddedImpl() size(%1)").arg(messages)));
    QCOMPARE(m_addedLists.size(), messages > 0 ? 1 : 0);
    if (messages > 0)
        QCOMPARE(m_addedLists[0].size(), messages);
    const auto asked = m_peer->receivedWithRoot("getImHistoryChunks");
    QCOMPARE(int(asked.size()), requests);
    QCOMPARE(requestValue(asked[0], QStringLiteral("chunkSize")), QStringLiteral("50"));
    if (requests > 1) {
        QCOMPARE(requestValue(asked[1], QStringLiteral("fromIndex")), QStringLiteral("2"));
        QCOMPARE(requestValue(asked[1], QStringLiteral("chunkSize")), QString::number(chunkSize));
    }
}

// The count of loaded and pending messages shrinks when a loaded one is
// deleted; a number still waiting for its acceptance is not given again.
void TestSessionMessages::requestNumbersNeverRepeatWhilePending()
{
    QVERIFY(start());
    m_peer->pushEvent(incoming("message", "p2", "hello"));
    QTRY_COMPARE(m_added.size(), 1);
    m_session->sendMessage(QStringLiteral("u-bob"), PartyType::User, QStringLiteral("a"));
    m_session->sendMessage(QStringLiteral("u-bob"), PartyType::User, QStringLiteral("b"));
    m_peer->pushEvent("<messageAck code=\"IMS_CHAT_SINGLE_MSG_DELETED\" persistId=\"p2\" from=\"u-bob\" "
                      "ackType=\"User\"/>");
    QVERIFY(waitFor("messageDeleted(p2)"));
    m_session->sendMessage(QStringLiteral("u-bob"), PartyType::User, QStringLiteral("c"));
    QCOMPARE(m_session->pendingRequestNumbers(), QList<quint32>({2, 3, 4}));

    // Each acceptance finds its own message.
    m_peer->pushEvent(ack("IMS_ACCEPTED", "3", "pb"));
    m_peer->pushEvent(ack("IMS_ACCEPTED", "4", "pc"));
    QTRY_COMPARE(m_added.size(), 3);
    QCOMPARE(m_added[1].body, QStringLiteral("b"));
    QCOMPARE(m_added[2].body, QStringLiteral("c"));
    QCOMPARE(m_session->pendingRequestNumbers(), QList<quint32>({2}));
}

// What the session stored is in the encrypted database once its writer
// has finished, and a new session shows it from there.
void TestSessionMessages::storedRowsReadBack()
{
    QVERIFY(start());
    m_peer->pushEvent(incoming("message", "p7", "kept"));
    QTRY_COMPARE(m_added.size(), 1);
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    const MessageEntries stored = m_session->messageDatabaseManager()->messages(QStringLiteral("u-bob"));
    QCOMPARE(ids(stored), QStringList({"p7"}));
    QCOMPARE(stored[0].body, QStringLiteral("kept"));
    QVERIFY(m_session->messageDatabaseManager()->chatExists(QStringLiteral("u-bob")));
    QCOMPARE(m_session->messageDatabaseManager()->chat(QStringLiteral("u-bob")).name, QStringLiteral("Bob"));
}

// A seen acknowledgement makes the earlier outgoing messages of the chat
// seen too, not incoming ones; an edit changes the loaded message, and an
// edit of a message that is not loaded is reported.
void TestSessionMessages::seenSpreadsBackAndEditsApply()
{
    QVERIFY(start());
    m_log.record(m_session.get(), &CstaSession::messageBodyChanged, "messageBodyChanged");
    m_peer->pushEvent(incoming("message", "in1", "from bob"));
    QTRY_COMPARE(m_added.size(), 1);
    m_session->sendMessage(QStringLiteral("u-bob"), PartyType::User, QStringLiteral("one"));
    m_session->sendMessage(QStringLiteral("u-bob"), PartyType::User, QStringLiteral("two"));
    m_peer->pushEvent(ack("IMS_ACCEPTED", "2", "o1"));
    m_peer->pushEvent(ack("IMS_ACCEPTED", "3", "o2"));
    QTRY_COMPARE(m_added.size(), 3);
    m_peer->pushEvent(ack("IMS_SEEN", "3", "o2"));
    QTRY_COMPARE(added(QStringLiteral("o1")).delivery, MessageDelivery::Seen);
    QCOMPARE(added(QStringLiteral("o2")).delivery, MessageDelivery::Seen);
    QCOMPARE(added(QStringLiteral("in1")).delivery, MessageDelivery::Delivered);

    m_peer->pushEvent("<messageAck code=\"IMS_EDITED\" persistId=\"o1\" from=\"u-alice\" ackType=\"User\">"
                      "<text>one, corrected</text></messageAck>");
    QVERIFY(waitFor("messageBodyChanged(o1, one, corrected)"));
    QVERIFY(added(QStringLiteral("o1")).activity.state & ActivityStateFlag::Edited);
    m_peer->pushEvent("<messageAck code=\"IMS_EDITED\" persistId=\"gone\" from=\"u-alice\" ackType=\"User\">"
                      "<text>late</text></messageAck>");
    QVERIFY(waitFor("errorOccurred"));
}

void TestSessionMessages::refusedSends_data()
{
    QTest::addColumn<QString>("toId");
    QTest::addColumn<PartyType>("chatType");
    QTest::addColumn<bool>("reported");

    QTest::newRow("unknown user") << "u-nobody" << PartyType::User << true;
    QTest::newRow("unknown chat group") << "g-none" << PartyType::ChatGroup << true;
    QTest::newRow("empty id") << "" << PartyType::User << true;
    QTest::newRow("conference") << "c1" << PartyType::Conference << false;
    QTest::newRow("buddy group") << "b1" << PartyType::BuddyGroup << false;
}

// Nothing is sent or kept; a party that cannot be found is reported.
void TestSessionMessages::refusedSends()
{
    QFETCH(QString, toId);
    QFETCH(PartyType, chatType);
    QFETCH(bool, reported);

    QVERIFY(start());
    m_session->sendMessage(toId, chatType, QStringLiteral("x"));
    // A message sent afterwards is the first the PBX sees.
    m_session->sendMessage(QStringLiteral("u-bob"), PartyType::User, QStringLiteral("after"));
    const auto sent = waitForRequests("message");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(requestValue(sent[0], QStringLiteral("text")), QStringLiteral("after"));
    QCOMPARE(m_session->pendingRequestNumbers(), QList<quint32>({1}));
    QCoreApplication::processEvents();
    QCOMPARE(countOf(QStringLiteral("errorOccurred")), reported ? 1 : 0);
}

// Typed emoticons become emoji in what is sent, quoted and received.
void TestSessionMessages::emojiOnTheWayOutAndIn()
{
    QVERIFY(start());
    const QString smile = emojiToEmojiUnicode(Emojicon::SmilingEyes);
    m_session->sendMessage(QStringLiteral("u-bob"), PartyType::User, QStringLiteral(":-) fine, thanks"),
                           MessageQuote {QStringLiteral("p0"), QStringLiteral("Bob"), QStringLiteral("ok :)"), 42});
    const auto sent = waitForRequests("message");
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(requestValue(sent[0], QStringLiteral("text")), smile + QStringLiteral(" fine, thanks"));
    QVERIFY2(QString::fromStdString(sent[0].document).contains(QStringLiteral("ok ") + smile),
             sent[0].document.c_str());

    m_peer->pushEvent(incoming("message", "p9", "&lt;3 see you :-)"));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 1, 30000);
    QCOMPARE(m_added[0].body, emojiToEmojiUnicode(Emojicon::HeartEyes) + QStringLiteral(" see you ") + smile);
}

// A draft that answers a message goes when the message goes; the drafts
// live on the GUI thread, the deletion comes on the worker.
void TestSessionMessages::draftsGoWithTheirMessages()
{
    QVERIFY(start());
    DraftManager drafts;
    drafts.setDatabaseManager(m_session->messageDatabaseManager());
    drafts.loadLocal();
    m_session->setDraftManager(&drafts);
    m_peer->pushEvent(incoming("message", "p2", "hello"));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 1, 30000);

    m_session->addDraft(PartyId(QStringLiteral("u-bob"), PartyType::User), QStringLiteral("Bob"),
                        QStringLiteral("my answer"), uint(QDateTime::currentSecsSinceEpoch()), QStringLiteral("p2"));
    QVERIFY(drafts.contains(QStringLiteral("u-bob")));
    QThread *removedOn = nullptr;
    connect(&drafts, &DraftManager::removed, this, [&removedOn] { removedOn = QThread::currentThread(); });
    m_peer->pushEvent("<messageAck code=\"IMS_CHAT_SINGLE_MSG_DELETED\" persistId=\"p2\" from=\"u-bob\" "
                      "ackType=\"User\"/>");
    QVERIFY(waitFor("messageDeleted(p2)", 1, 30000));
    QTRY_VERIFY_WITH_TIMEOUT(!drafts.contains(QStringLiteral("u-bob")), 30000);
    QCOMPARE(removedOn, thread());

    // A draft of a chat without stored messages gets its chat row; removing
    // it drops it.
    m_session->addDraft(PartyId(QStringLiteral("u-bob"), PartyType::User), QStringLiteral("Bob"),
                        QStringLiteral("later"), uint(QDateTime::currentSecsSinceEpoch()), QString());
    QVERIFY(drafts.contains(QStringLiteral("u-bob")));
    QVERIFY(m_session->messageDatabaseManager()->chatExists(QStringLiteral("u-bob")));
    m_session->removeDraft(QStringLiteral("u-bob"));
    QVERIFY(!drafts.contains(QStringLiteral("u-bob")));
    m_session->setDraftManager(nullptr);
    QVERIFY(m_log.allOnThread(thread()));
}

// With a keep interval chosen, the next start drops older stored messages
// and never shows them.
void TestSessionMessages::keepIntervalPrunesStoredHistory()
{
    QVERIFY(start());
    m_peer->pushEvent(incoming("message", "old", "ten days ago", nowText(-10 * 86400)));
    m_peer->pushEvent(incoming("message", "new", "a minute ago"));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 2, 30000);
    m_session->loginManager()->logout();
    QVERIFY(waitFor("loggedOut(Normal)", 1, 30000));
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();

    Settings(profileKey()).setValue(CallMessageHistoryConfigurationKeys::MessageInterval, 2);
    QVERIFY(m_session->loginManager()->login(details()));
    QTRY_VERIFY_WITH_TIMEOUT(m_session->messagesReady(), 30000);
    QCOMPARE(ids(m_session->messages()), QStringList({"new"}));
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    QCOMPARE(ids(m_session->messageDatabaseManager()->messages(QStringLiteral("u-bob"))), QStringList({"new"}));
    const qint64 start = Settings(profileKey()).value(CallMessageHistoryConfigurationKeys::MessageTimestamp).toLongLong();
    QVERIFY(qAbs(start - (QDateTime::currentSecsSinceEpoch() - 2 * 86400)) < 2 * 3600);
    Settings(profileKey()).remove(CallMessageHistoryConfigurationKeys::MessageSection);
}

// The PBX is asked once for the full form of a number; an older PBX gets
// none asked, and a number no SMS can go to gets no answer.
void TestSessionMessages::fullSmsNumbers()
{
    m_peer->answer("GetFullSMSNumber", "<GetFullSMSNumberResponse>+4930555123456</GetFullSMSNumberResponse>");
    QVERIFY(start());
    m_log.record(m_session.get(), &CstaSession::smsNumberResolved, "smsNumberResolved");
    m_session->getFullSmsNumber(QStringLiteral("0555 123456"));
    QVERIFY(waitFor("smsNumberResolved(0555 123456, +4930555123456)", 1, 30000));
    m_session->getFullSmsNumber(QStringLiteral("0555 123456"));
    QCOMPARE(countOf(QStringLiteral("smsNumberResolved")), 2);
    QCOMPARE(m_peer->receivedWithRoot("GetFullSMSNumber").size(), std::size_t(1));
    QCOMPARE(requestValue(m_peer->receivedWithRoot("GetFullSMSNumber")[0], QStringLiteral("GetFullSMSNumber")),
             QStringLiteral("0555 123456"));

    // An SMS to it goes to the full number.
    m_session->sendSms(QStringLiteral("0555 123456"), PartyType::Unknown, QStringLiteral("hi"), QString(),
                       QStringLiteral("0555 123456"));
    const auto sent = waitForRequests("message");
    QCOMPARE(sent.size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(sent[0].document).contains(QStringLiteral("to=\"+4930555123456\"")),
             sent[0].document.c_str());

    // Not a number an SMS can go to: no answer at all.
    m_session->getFullSmsNumber(QStringLiteral("bob"));
    QVERIFY(m_messages->contains(QStringLiteral("getFullSmsNumber: bob not an external phone number")));

    ApiInfo older;
    older.version = ApiVersion(17);
    ApiInfoHandler::instance()->setInfo(older);
    m_session->getFullSmsNumber(QStringLiteral("+1 (555) 010-0999"));
    QVERIFY(waitFor("smsNumberResolved(+1 (555) 010-0999, 5550100999)"));
    QCOMPARE(m_peer->receivedWithRoot("GetFullSMSNumber").size(), std::size_t(1));
    QCOMPARE(countOf(QStringLiteral("smsNumberResolved")), 3);
    QVERIFY(m_log.allOnThread(thread()));
}

// A colleague removed from the directory takes the chat with them; the SMS
// sent to them stays, in the chat of their number.
void TestSessionMessages::removedPartyKeepsItsSms()
{
    QVERIFY(start());
    m_log.record(m_session.get(), &CstaSession::messageUpdated, "messageUpdated");
    m_peer->pushEvent(incoming("message", "p1", "hello"));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 1, 30000);
    m_session->sendSms(QStringLiteral("u-bob"), PartyType::User, QStringLiteral("by sms"), QString(),
                       QStringLiteral("Bob"));
    m_peer->pushEvent(ack("IMS_ACCEPTED", "2", "s1"));
    QTRY_COMPARE_WITH_TIMEOUT(m_added.size(), 2, 30000);
    QCOMPARE(m_added[1].chatId, QStringLiteral("u-bob"));
    QCOMPARE(m_added[1].smsNumber, QStringLiteral("+15550100"));

    m_session->resetMsgs(QStringLiteral("u-bob"));
    QVERIFY(waitFor("messageDeleted(p1)"));
    QVERIFY(waitFor("messageUpdated"));
    const MessageEntry moved = added(QStringLiteral("s1"));
    QCOMPARE(moved.chatId, QStringLiteral("+15550100"));
    QCOMPARE(moved.partyType, PartyType::Unknown);
    QCOMPARE(ids(m_session->messages()), QStringList({"s1"}));
    MessageDatabaseManager *store = m_session->messageDatabaseManager();
    QTRY_VERIFY_WITH_TIMEOUT(!store->chatExists(QStringLiteral("u-bob")), 30000);
    InvokeAsync<DatabaseCoreAsyncTag>::invokeObject().stop();
    QCOMPARE(ids(store->messages(QStringLiteral("+15550100"))), QStringList({"s1"}));
    QVERIFY(store->messages(QStringLiteral("u-bob")).isEmpty());
    store->removeChat(QStringLiteral("+15550100"));
    QVERIFY(m_log.allOnThread(thread()));
}

VESTO_TEST_GUILESS_MAIN(TestSessionMessages)

#include "tst_sessionmessages.moc"
