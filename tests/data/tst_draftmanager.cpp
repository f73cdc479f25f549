#include "core/abstractobjectavailability.h"
#include "data/messagestore/draftbridge.h"
#include "data/messagestore/draftmanager.h"

#include "data/messagestorefixture.h"
#include "support/testmain.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using MessageStoreTest::StoreFixture;

namespace {

class FakeAvailability : public AbstractObjectAvailability
{
public:
    bool isAvailable() const override { return available; }
    void set(bool value)
    {
        available = value;
        emit availableChanged(value, internalSignal());
    }
    bool available = true;
};

const PartyId one(QStringLiteral("u1"), PartyType::User);
const PartyId group(QStringLiteral("g1"), PartyType::ChatGroup);

} // namespace

class tst_DraftManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void addUpdatesOrIgnores();
    void draftsSurviveRestart();
    void removedFromModelThenAddedStoresNewText();
    void missingUuidIsMadeOnLoad();
    void removalsByIdAndMessage();
    void updateNameTouchesListOnly();
    void losingChatWhileConnectedDropsDrafts_data();
    void losingChatWhileConnectedDropsDrafts();
    void bridgeDropsEmptyIds();

private:
    void openWithChats();
    Drafts stored();

    std::unique_ptr<StoreFixture> m_store;
    std::unique_ptr<DraftManager> m_manager;
};

void tst_DraftManager::initTestCase()
{
    registerDraftTypes();
}

void tst_DraftManager::init()
{
    m_store = std::make_unique<StoreFixture>();
    openWithChats();
}

void tst_DraftManager::cleanup()
{
    m_manager.reset();
    m_store.reset();
}

void tst_DraftManager::openWithChats()
{
    QVERIFY(m_store->open());
    for (const PartyId &party : {one, group}) {
        m_store->parties->addParty(party);
        m_store->messages->addChat(ChatInfo{party.id, "Chat " + party.id, party.id, party.type}, true);
    }
    m_manager = std::make_unique<DraftManager>();
    m_manager->setDatabaseManager(m_store->messages.get());
}

Drafts tst_DraftManager::stored()
{
    StoreFixture::drain();
    return m_store->messages->drafts();
}

void tst_DraftManager::addUpdatesOrIgnores()
{
    QSignalSpy added(m_manager.get(), &DraftManager::added);
    QSignalSpy updated(m_manager.get(), &DraftManager::updated);
    m_manager->add(one, "One", "first", 100, QString());
    QCOMPARE(added.count(), 1);
    const Draft first = added.first().first().value<Draft>();
    QVERIFY(QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$")
                .match(first.uuid).hasMatch());

    // Same text and message id: nothing at all, the first time stays.
    m_manager->add(one, "Other name", "first", 200, QString());
    QCOMPARE(updated.count(), 0);
    QCOMPARE(m_manager->find("u1")->timestamp, qint64(100));

    // New text, even from a party of another type with the same id: an update
    // that keeps uuid and type.
    m_manager->add(PartyId("u1", PartyType::ChatGroup), "Renamed", "second", 300, "msg-1");
    QCOMPARE(added.count(), 1);
    QCOMPARE(updated.count(), 1);
    const Draft second = updated.first().first().value<Draft>();
    QCOMPARE(second.uuid, first.uuid);
    QCOMPARE(second.type, PartyType::User);
    QCOMPARE(second.chatName, QStringLiteral("Renamed"));
    QCOMPARE(second.messageId, QStringLiteral("msg-1"));

    const Drafts rows = stored();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text, QStringLiteral("second"));
    QCOMPARE(rows.first().timestamp, qint64(300));
    QCOMPARE(rows.first().uuid, first.uuid);
}

void tst_DraftManager::draftsSurviveRestart()
{
    m_manager->add(one, "One", "to one", 1, QString());
    m_manager->add(group, "Group", "to 'group'; --", 2, "m7");
    Drafts before = m_manager->drafts();

    m_manager.reset();
    m_store->restart();
    openWithChats();
    QSignalSpy changed(m_manager.get(), &DraftManager::changed);
    QVERIFY(!m_manager->ready());
    m_manager->loadLocal();
    QVERIFY(m_manager->ready());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(1).toBool(), true);

    // After a restart the name is that of the stored chat.
    for (Draft &draft : before)
        draft.chatName = "Chat " + draft.id;
    Drafts after = m_manager->drafts();
    auto byId = [](const Draft &a, const Draft &b) { return a.id < b.id; };
    std::sort(before.begin(), before.end(), byId);
    std::sort(after.begin(), after.end(), byId);
    QCOMPARE(after, before);

    // clear() keeps the rows for the next load.
    m_manager->clear();
    QVERIFY(m_manager->drafts().isEmpty());
    QVERIFY(!m_manager->ready());
    m_manager->loadLocal();
    QCOMPARE(m_manager->drafts().size(), 2);
}

void tst_DraftManager::removedFromModelThenAddedStoresNewText()
{
    m_manager->add(one, "One", "old text", 1, QString());
    StoreFixture::drain();
    m_manager->removeFromModel("u1");
    QVERIFY(!m_manager->contains("u1"));
    QCOMPARE(stored().size(), 1); // the row stays

    m_manager->add(one, "One", "new text", 2, QString());
    const Drafts rows = stored();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text, QStringLiteral("new text"));

    m_manager.reset();
    m_store->restart();
    openWithChats();
    m_manager->loadLocal();
    QCOMPARE(m_manager->drafts().size(), 1);
    QCOMPARE(m_manager->drafts().first().text, QStringLiteral("new text"));
}

void tst_DraftManager::missingUuidIsMadeOnLoad()
{
    m_store->messages->addDraft(Draft{"u1", PartyType::User, QString(), QString(""), "text", 5, QString()});
    StoreFixture::drain();
    QSignalSpy changed(m_manager.get(), &DraftManager::changed);
    m_manager->loadLocal();
    const Drafts ready = changed.first().first().value<Drafts>();
    QCOMPARE(ready.size(), 1);
    QCOMPARE(ready.first().uuid.size(), 38);
    QCOMPARE(stored().first().uuid, ready.first().uuid);
}

void tst_DraftManager::removalsByIdAndMessage()
{
    m_manager->add(one, "One", "a", 1, "edit-1");
    m_manager->add(group, "Group", "b", 2, QString());
    QSignalSpy removed(m_manager.get(), &DraftManager::removed);
    m_manager->removeByMessagesIds({"nothing", "other"});
    m_manager->remove("unknown");
    QCOMPARE(removed.count(), 0);

    m_manager->removeByMessagesIds({"x", "edit-1"});
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().first().toString(), QStringLiteral("u1"));
    m_manager->remove("g1");
    QCOMPARE(removed.count(), 2);
    QVERIFY(m_manager->drafts().isEmpty());
    QVERIFY(stored().isEmpty());
}

void tst_DraftManager::updateNameTouchesListOnly()
{
    m_manager->add(one, "One", "a", 1, QString());
    QSignalSpy updated(m_manager.get(), &DraftManager::updated);
    m_manager->updateName("u1", "One");
    QCOMPARE(updated.count(), 0);
    m_manager->updateName("u1", "New name");
    QCOMPARE(updated.count(), 1);
    QCOMPARE(m_manager->find("u1")->chatName, QStringLiteral("New name"));
    QCOMPARE(stored().first().chatName, QStringLiteral("Chat u1"));
}

void tst_DraftManager::losingChatWhileConnectedDropsDrafts_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("available");
    QTest::addColumn<int>("left");
    QTest::newRow("lost while connected") << true << false << 0;
    QTest::newRow("lost while disconnected") << false << false << 2;
    QTest::newRow("gained while connected") << true << true << 2;
}

void tst_DraftManager::losingChatWhileConnectedDropsDrafts()
{
    QFETCH(bool, connected);
    QFETCH(bool, available);
    QFETCH(int, left);
    FakeAvailability availability;
    m_manager->setChatAvailability(&availability, [connected] { return connected; });
    m_manager->add(one, "One", "a", 1, QString());
    m_manager->add(group, "Group", "b", 2, QString());
    QSignalSpy removed(m_manager.get(), &DraftManager::removed);
    availability.set(available);
    QCOMPARE(m_manager->drafts().size(), left);
    QCOMPARE(removed.count(), 2 - left);
    QCOMPARE(stored().size(), left);
}

void tst_DraftManager::bridgeDropsEmptyIds()
{
    DraftBridge *bridge = DraftBridge::instance();
    QSignalSpy adds(bridge, &DraftBridge::addDraftRequested);
    QSignalSpy removes(bridge, &DraftBridge::removeDraftRequested);
    bridge->addDraft(PartyId(), "x", "text", 1, QString());
    bridge->removeDraft(QString());
    QCOMPARE(adds.count() + removes.count(), 0);
    bridge->addDraft(one, "One", "text", 1, "m");
    bridge->removeDraft("u1");
    QCOMPARE(adds.count(), 1);
    QCOMPARE(adds.first().at(2).toString(), QStringLiteral("text"));
    QCOMPARE(removes.count(), 1);
}

VESTO_TEST_MAIN(tst_DraftManager)
#include "tst_draftmanager.moc"
