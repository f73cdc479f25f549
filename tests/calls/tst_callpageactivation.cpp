#include "app/base/settings/settings.h"
#include "calls/tabs/callpageactivationadapter.h"
#include "calls/tabs/callpageactivationengine.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/partypages.h"

#include "../support/testmain.h"

#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

namespace {

CallInfo call(const QString &id, CallDirection direction, CallState state, const QString &partyId)
{
    CallInfo info;
    info.id = id;
    info.direction = direction;
    info.state = state;
    info.partyId = partyId;
    info.partyType = PartyType::User;
    info.partyNumber = QStringLiteral("202");
    return info;
}

} // namespace

class tst_CallPageActivation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1")); }

    void init()
    {
        m_hub.reset(new DataManager(nullptr, nullptr));
        m_calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        QVERIFY(m_calls);
        m_engine.reset(new CallPageActivationEngine);
        m_engine->setModel(m_calls);
        m_engine->setDataManager(m_hub.get());
    }

    void cleanup()
    {
        m_engine.reset();
        m_hub.reset();
    }

    void outgoingCallShown()
    {
        QSignalSpy activations(m_engine->activator(), &PageActivationAdapter::activateRequested);
        QSignalSpy updates(m_engine->activator(), &PageActivationAdapter::updateRequested);
        m_calls->addItem(call(QStringLiteral("c1"), CallDirection::Outgoing, CallState::Started, QStringLiteral("u1")));
        QCOMPARE(updates.count(), 1);
        QCOMPARE(activations.count(), 1);
        const auto data = activations.at(0).at(0).value<PageData>();
        QVERIFY(data.isValid());
        QCOMPARE(data, associatedPageData(PartyId(QStringLiteral("u1"), PartyType::User), PageCategory::Default));
        QCOMPARE(activations.at(0).at(1).toModelIndex().data().toString(), QStringLiteral("c1"));
        QCOMPARE(m_engine->getActiveIndex().data().toString(), QStringLiteral("c1"));
    }

    // A ringing incoming call is handed to an open page; answered, it is shown.
    void incomingCallAnswered()
    {
        QSignalSpy activations(m_engine->activator(), &PageActivationAdapter::activateRequested);
        QSignalSpy updates(m_engine->activator(), &PageActivationAdapter::updateRequested);
        m_calls->addItem(call(QStringLiteral("c2"), CallDirection::Incoming, CallState::Ringing, QStringLiteral("u2")));
        QCOMPARE(updates.count(), 1);
        QCOMPARE(activations.count(), 0);
        m_calls->changeItemState(QStringLiteral("c2"), CallState::OnHold, {}, 0, {}, {});
        QCOMPARE(activations.count(), 0);
        m_calls->changeItemState(QStringLiteral("c2"), CallState::Retrieved, {}, 0, {}, {});
        QCOMPARE(activations.count(), 1);
        // Another view asks to show the call.
        CallBridge::instance()->activate(m_calls->index(0, 0));
        QCOMPARE(activations.count(), 2);
    }

    void indexesOfPage()
    {
        m_calls->addItem(call(QStringLiteral("c1"), CallDirection::Incoming, CallState::Ringing, QStringLiteral("u1")));
        m_calls->addItem(call(QStringLiteral("c2"), CallDirection::Incoming, CallState::Ringing, QStringLiteral("u2")));
        m_calls->addItem(call(QStringLiteral("c3"), CallDirection::Outgoing, CallState::Started, QStringLiteral("kiv.conference")));
        QModelIndexList found = m_engine->getIndexes(PageType::UserChat, QStringLiteral("u2"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).data().toString(), QStringLiteral("c2"));
        QVERIFY(m_engine->getIndexes(PageType::Dial, QStringLiteral("u2")).isEmpty());
        QVERIFY(m_engine->getIndexes(PageType::UserChat, QString()).isEmpty());
        found = m_engine->getIndexes(PageType::ConferenceInfo, QStringLiteral("anything"));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.at(0).data().toString(), QStringLiteral("c3"));
    }

    void otherModelIgnored()
    {
        QStringListModel other;
        CallPageActivationEngine engine;
        engine.setModel(&other);
        QCOMPARE(engine.model(), nullptr);
        QVERIFY(!engine.getActiveIndex().isValid());
        QSignalSpy activations(engine.activator(), &PageActivationAdapter::activateRequested);
        engine.activator()->activate(other.index(0, 0));
        QCOMPARE(activations.count(), 0);
    }

private:
    std::unique_ptr<DataManager> m_hub;
    CallModel *m_calls = nullptr;
    std::unique_ptr<CallPageActivationEngine> m_engine;
};

VESTO_TEST_MAIN(tst_CallPageActivation)
#include "tst_callpageactivation.moc"
