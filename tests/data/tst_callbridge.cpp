// The call bridge's argument checks, and the disconnect manager: what an end
// request turns into, and the removal of a disconnected call's row when the
// PBX never reports its end.

#include "app/base/api/apiinfohandler.h"
#include "data/calls/bridges/calldisconnectmanager.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>

using Invocation = std::function<void(CallBridge *)>;
Q_DECLARE_METATYPE(Invocation)

class TestCallBridge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checks_data();
    void checks();
    void emptyConferenceIdWarns();

    void endRequests_data();
    void endRequests();
    void disconnectedRowLeavesAfterDelay();
    void rowRemovedFirstDropsTheTimer();
    void modelAndBridgeAreSetOnce();

private:
    void addCall(const QString &id, CallState state, CallDirection direction, const AvailableCallActions &actions);
    int pendingTimers() const { return m_manager->findChildren<QTimer *>().size(); }

    std::unique_ptr<CallModel> m_model;
    std::unique_ptr<CallDisconnectManager> m_manager;
};

void TestCallBridge::init()
{
    // The bridge is process-wide: no receiver of an earlier test remains.
    CallBridge::instance()->disconnect();
    ApiInfoHandler::instance()->setFeature(ApiFeature(16), true);
    m_model.reset(new CallModel(nullptr, nullptr, nullptr));
    m_manager.reset(new CallDisconnectManager);
    m_manager->setModel(m_model.get());
    m_manager->setBridge(CallBridge::instance());
}

void TestCallBridge::cleanup()
{
    m_manager.reset();
    m_model.reset();
}

void TestCallBridge::addCall(const QString &id, CallState state, CallDirection direction,
                             const AvailableCallActions &actions)
{
    CallInfo call;
    call.id = id;
    call.state = state;
    call.direction = direction;
    call.availableActions = actions;
    call.partyNumber = QStringLiteral("300");
    m_model->addItem(call);
}

void TestCallBridge::checks_data()
{
    QTest::addColumn<Invocation>("invoke");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<bool>("emitted");

    const auto row = [](const char *name, Invocation invoke, const char *signal, bool emitted) {
        QTest::newRow(name) << invoke << QByteArray(signal) << emitted;
    };
    row("makeCall", [](CallBridge *b) { b->makeCall("300"); }, SIGNAL(callRequested(QString, QString)), true);
    row("makeCall, empty number", [](CallBridge *b) { b->makeCall(QString(), "g"); },
        SIGNAL(callRequested(QString, QString)), false);
    row("end", [](CallBridge *b) { b->end("c1"); }, SIGNAL(endRequested(QString)), true);
    row("hold, empty id", [](CallBridge *b) { b->hold(QString()); }, SIGNAL(holdRequested(QString)), false);
    row("retrieve", [](CallBridge *b) { b->retrieve("c1"); }, SIGNAL(retrieveRequested(QString)), true);
    row("blindTransferToAgent", [](CallBridge *b) { b->blindTransferToAgent("c1", "g", "u"); },
        SIGNAL(blindTransferToAgentRequested(QString, QString, QString)), true);
    row("blindTransferToAgent, no user", [](CallBridge *b) { b->blindTransferToAgent("c1", "g", ""); },
        SIGNAL(blindTransferToAgentRequested(QString, QString, QString)), false);
    row("attendedTransfer, no held call", [](CallBridge *b) { b->attendedTransfer("c1", ""); },
        SIGNAL(attendedTransferRequested(QString, QString)), false);
    row("sendToContactVM, anything", [](CallBridge *b) { b->sendToContactVM("", ""); },
        SIGNAL(sendToContactVMRequested(QString, QString)), true);
    row("sendDtmf, any code", [](CallBridge *b) { b->sendDtmf("c1", -7); },
        SIGNAL(sendDtmfRequested(QString, int)), true);
    row("sendDtmf, empty id", [](CallBridge *b) { b->sendDtmf("", 1); },
        SIGNAL(sendDtmfRequested(QString, int)), false);
    row("startRecording without group", [](CallBridge *b) { b->startRecording("c1", ""); },
        SIGNAL(startRecordingRequested(QString, QString)), true);
    row("convertToConference, empty list", [](CallBridge *b) { b->convertToConference({}); },
        SIGNAL(convertToConferenceRequested(QStringList)), false);
    row("joinToConference, empty list", [](CallBridge *b) { b->joinToConference("k", "", {}); },
        SIGNAL(joinToConferenceRequested(QString, QString, QStringList)), false);
    row("joinToConference", [](CallBridge *b) { b->joinToConference("k", "", {"c1"}); },
        SIGNAL(joinToConferenceRequested(QString, QString, QStringList)), true);
    row("pickup", [](CallBridge *b) { b->pickup("ch1"); }, SIGNAL(pickupRequested(QString)), true);
    row("removeLogOlderThan, anything", [](CallBridge *b) { b->removeLogOlderThan(0, false); },
        SIGNAL(removeLogOlderThanRequested(time_t, bool)), true);
    row("editCAD", [](CallBridge *b) { b->editCAD(CADAccessId{1, 0}, PartyId("p", PartyType::User)); },
        SIGNAL(editCADRequested(CADAccessId, PartyId)), true);
    row("editCAD, no handle", [](CallBridge *b) { b->editCAD(CADAccessId{0, 3}, PartyId("p", PartyType::User)); },
        SIGNAL(editCADRequested(CADAccessId, PartyId)), false);
    row("expandCAD, no party", [](CallBridge *b) { b->expandCAD(CADAccessId{2, 0}, PartyId(), true); },
        SIGNAL(expandCADRequested(CADAccessId, PartyId, bool)), false);
    row("startVideo, empty id", [](CallBridge *b) { b->startVideo(""); }, SIGNAL(startVideoRequested(QString)),
        false);
    row("transcript history, negative recording",
        [](CallBridge *b) { b->getTranscriptHistoryAndSubscribe("c1", "", -1); },
        SIGNAL(transcriptHistoryAndSubscribeRequested(QString, QString, int)), false);
    row("transcript history, recording 0", [](CallBridge *b) { b->getTranscriptHistoryAndSubscribe("c1", "", 0); },
        SIGNAL(transcriptHistoryAndSubscribeRequested(QString, QString, int)), true);
    row("recording flag", [](CallBridge *b) { b->setRecordingFlagEnabled("c1", CallRecordingStateFlag::AutoActive, true); },
        SIGNAL(enableRecordingFlag(QString, CallRecordingStateFlag, bool)), true);
    row("activate, invalid index", [](CallBridge *b) { b->activate(QModelIndex()); },
        SIGNAL(activateRequested(QModelIndex)), true);
}

void TestCallBridge::checks()
{
    QFETCH(Invocation, invoke);
    QFETCH(QByteArray, signal);
    QFETCH(bool, emitted);
    QSignalSpy spy(CallBridge::instance(), signal.constData());
    QVERIFY(spy.isValid());
    invoke(CallBridge::instance());
    QCOMPARE(spy.count(), emitted ? 1 : 0);
}

void TestCallBridge::emptyConferenceIdWarns()
{
    QSignalSpy spy(CallBridge::instance(), &CallBridge::muteInConferenceRequested);
    QTest::ignoreMessage(QtWarningMsg, "changeMuteInConference() empty confId");
    CallBridge::instance()->changeMuteInConference(QString(), true);
    QCOMPARE(spy.count(), 0);
    CallBridge::instance()->changeMuteInConference(QStringLiteral("k1"), true);
    QCOMPARE(spy.count(), 1);
}

void TestCallBridge::endRequests_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("direction");
    QTest::addColumn<AvailableCallActions>("actions");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("toVoiceMail");
    QTest::addColumn<bool>("disconnect");
    QTest::addColumn<bool>("timer");

    const AvailableCallActions all{CallAction::SendToVoiceMail, CallAction::EndCall};
    QTest::newRow("ringing, voicemail allowed")
        << int(CallState::Ringing) << int(CallDirection::Incoming) << all << true << true << false << false;
    QTest::newRow("connected, disconnect allowed")
        << int(CallState::Connected) << int(CallDirection::Incoming) << all << true << false << true << true;
    QTest::newRow("outgoing ringing is disconnected")
        << int(CallState::Ringing) << int(CallDirection::Outgoing) << all << true << false << true << true;
    QTest::newRow("neither: only cleared")
        << int(CallState::Connected) << int(CallDirection::Incoming) << AvailableCallActions() << true << false
        << false << true;
    QTest::newRow("unknown call") << int(CallState::Connected) << int(CallDirection::Incoming) << all << false
                                  << false << false << false;
}

void TestCallBridge::endRequests()
{
    QFETCH(int, state);
    QFETCH(int, direction);
    QFETCH(AvailableCallActions, actions);
    QFETCH(bool, known);
    QFETCH(bool, toVoiceMail);
    QFETCH(bool, disconnect);
    QFETCH(bool, timer);

    if (known)
        addCall(QStringLiteral("c1"), CallState(state), CallDirection(direction), actions);
    QSignalSpy vm(CallBridge::instance(), &CallBridge::sendToVMRequested);
    QSignalSpy disconnects(CallBridge::instance(), &CallBridge::disconnectRequested);
    CallBridge::instance()->end(QStringLiteral("c1"));
    QCOMPARE(vm.count(), toVoiceMail ? 1 : 0);
    QCOMPARE(disconnects.count(), disconnect ? 1 : 0);
    QCOMPARE(pendingTimers(), timer ? 1 : 0);
}

void TestCallBridge::disconnectedRowLeavesAfterDelay()
{
    addCall(QStringLiteral("c1"), CallState::Connected, CallDirection::Outgoing, {CallAction::EndCall});
    addCall(QStringLiteral("c2"), CallState::Connected, CallDirection::Outgoing, {CallAction::EndCall});
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    CallBridge::instance()->disconnectCall(QStringLiteral("c1"));
    CallBridge::instance()->disconnectCall(QStringLiteral("c1"));
    QCOMPARE(pendingTimers(), 1);
    QVERIFY(removed.wait(CallDisconnectManager::RemovalDelayMs + 3000));
    QCOMPARE(removed.count(), 1);
    QVERIFY(!m_model->getItem(QStringLiteral("c1")));
    QVERIFY(m_model->getItem(QStringLiteral("c2")));
    QTRY_COMPARE(pendingTimers(), 0);
}

void TestCallBridge::rowRemovedFirstDropsTheTimer()
{
    addCall(QStringLiteral("c0"), CallState::Connected, CallDirection::Outgoing, {CallAction::EndCall});
    addCall(QStringLiteral("c1"), CallState::Connected, CallDirection::Outgoing, {CallAction::EndCall});
    CallBridge::instance()->end(QStringLiteral("c1"));
    QCOMPARE(pendingTimers(), 1);
    m_model->removeItem(QStringLiteral("c1")); // The PBX reported the end.
    QCOMPARE(pendingTimers(), 0);
    // Another call's row leaving never drops a pending item of this one.
    CallBridge::instance()->end(QStringLiteral("c0"));
    addCall(QStringLiteral("c3"), CallState::Connected, CallDirection::Outgoing, {CallAction::EndCall});
    m_model->removeItem(QStringLiteral("c3"));
    QCOMPARE(pendingTimers(), 1);
}

void TestCallBridge::modelAndBridgeAreSetOnce()
{
    CallDisconnectManager manager;
    QStandardItemModel other;
    manager.setModel(&other); // Not a call model: nothing is kept.
    manager.setModel(m_model.get());
    manager.setBridge(this);
    manager.setBridge(CallBridge::instance());
    addCall(QStringLiteral("c1"), CallState::Connected, CallDirection::Outgoing, {});
    CallBridge::instance()->end(QStringLiteral("c1"));
    QCOMPARE(manager.findChildren<QTimer *>().size(), 1);
}

VESTO_TEST_MAIN(TestCallBridge)
#include "tst_callbridge.moc"
