// The call and device bridges through the data hub and the test PBX: each
// call operation reaches the PBX as its own request, an end request picks
// the request that fits the call, a disconnected call the PBX never reports
// as ended leaves the call list by itself; the device bridge follows the
// binding the PBX reports, and an offer to bind by call expires.

#include "hubfixture.h"

#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/calls/devicebridge.h"
#include "data/calls/devicetools.h"
#include "app/base/settings/settingsbridge.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"

#include "fakesoftphone.h"
#include "userpbxfixture.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace SessionTest;

using BridgeCall = std::function<void(CallBridge *, const QString &id)>;
Q_DECLARE_METATYPE(BridgeCall)

class TestCallHub : public QObject, public HubFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void requests_data();
    void requests();
    void unansweredDisconnectClearsTheRow();
    void deviceStates_data();
    void deviceStates();
    void bindByCallOfferExpires();
    void softPhoneIsRelayed();
    void deviceModeChangeBindsAgain();

private:
    int m_nextCall = 0;
};

void TestCallHub::initTestCase()
{
    QVERIFY(createHub(UserPbx::book(2)));
    QVERIFY(logInHub(QStringLiteral("bridge-tests")));
}

void TestCallHub::init()
{
    DeviceBridge::instance()->invalidateRestoreAssignSoftPhone();
    m_phone->active = false;
    m_phone->requests.clear();
    ApiInfoHandler::instance()->setFeature(ApiFeature(39), false);
    m_peer->clearReceived();
    m_log.clear();
}

void TestCallHub::cleanupTestCase()
{
    destroyHub();
}


void TestCallHub::requests_data()
{
    QTest::addColumn<BridgeCall>("call");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("root"); // empty: nothing reaches the PBX
    QTest::addColumn<QString>("inRequest");

    const auto row = [](const char *name, BridgeCall call, bool connected, const char *root,
                        const char *inRequest = "") {
        QTest::newRow(name) << call << connected << QString(root) << QString(inRequest);
    };
    row("answer by retrieve", [](CallBridge *b, const QString &id) { b->answerByRetrieve(id); }, false,
        "AnswerCall");
    row("answer with video, no softphone", [](CallBridge *b, const QString &id) {
            QTest::ignoreMessage(QtWarningMsg, "can't answer call with video!");
            b->answerWithVideo(id);
        }, false, "AnswerCall");
    // The PBX offers this ringing call no voicemail (commands Answer|EndCall).
    row("end a ringing call without voicemail", [](CallBridge *b, const QString &id) { b->end(id); }, false,
        "ClearConnection");
    row("end a connected call: disconnect", [](CallBridge *b, const QString &id) { b->end(id); }, true,
        "ClearConnection");
    row("disconnect", [](CallBridge *b, const QString &id) { b->disconnectCall(id); }, true, "ClearConnection");
    row("hold", [](CallBridge *b, const QString &id) { b->hold(id); }, true, "HoldCall");
    row("send to voicemail", [](CallBridge *b, const QString &id) { b->sendToVM(id); }, false,
        "SingleStepTransferCall", "voicemail");
    row("blind transfer", [](CallBridge *b, const QString &id) { b->blindTransfer(id, "(30) 9"); }, true,
        "SingleStepTransferCall", "309");
    row("start recording", [](CallBridge *b, const QString &id) { b->startRecording(id, "g7"); }, true,
        "StartRecording", "g7");
    row("stop recording", [](CallBridge *b, const QString &id) { b->stopRecording(id, QString()); }, true,
        "StopRecording");
    row("pause auto recording", [](CallBridge *b, const QString &id) { b->pauseAutoRecording(id, QString()); },
        true, "PauseAutoRecording");
    row("continue auto recording",
        [](CallBridge *b, const QString &id) { b->continueAutoRecording(id, QString()); }, true,
        "ContinueAutoRecording");
    row("hold, empty id", [](CallBridge *b, const QString &) { b->hold(QString()); }, true, "");
}

void TestCallHub::requests()
{
    QFETCH(BridgeCall, call);
    QFETCH(bool, connected);
    QFETCH(QString, root);
    QFETCH(QString, inRequest);

    const std::string id = "b" + std::to_string(++m_nextCall);
    const QString callId = QString::fromStdString(id);
    m_peer->pushEvent(deliveredEvent(id, "330", Extension, false));
    QVERIFY(waitForState(callId, CallState::Ringing));
    if (connected) {
        m_peer->pushEvent(establishedEvent(id, "330", Extension, false));
        QVERIFY(waitForState(callId, CallState::Connected));
    }
    m_peer->clearReceived();

    call(CallBridge::instance(), callId);
    if (root.isEmpty()) {
        // Something else that goes out afterwards shows nothing went before it.
        CallBridge::instance()->hold(callId);
        const auto frames = waitForRequests("HoldCall");
        QCOMPARE(frames.size(), std::size_t(1));
        QCOMPARE(m_peer->received().size(), std::size_t(1));
    } else {
        const auto frames = waitForRequests(root.toStdString());
        QCOMPARE(frames.size(), std::size_t(1));
        const QString document = QString::fromStdString(frames.front().document);
        QVERIFY2(document.contains(callId), qPrintable(document));
        QVERIFY2(document.contains(inRequest), qPrintable(document));
    }
    QVERIFY(m_phone->requests.isEmpty());
    clearCalls();
}

void TestCallHub::unansweredDisconnectClearsTheRow()
{
    m_peer->withhold("ClearConnection");
    m_peer->pushEvent(deliveredEvent("u1", "331", Extension, false));
    m_peer->pushEvent(establishedEvent("u1", "331", Extension, false));
    QVERIFY(waitForState(QStringLiteral("u1"), CallState::Connected));
    QSignalSpy removed(m_calls, &QAbstractItemModel::rowsRemoved);

    CallBridge::instance()->end(QStringLiteral("u1"));
    QCOMPARE(waitForRequests("ClearConnection").size(), std::size_t(1));
    // The PBX sends no cleared event: the row leaves after the delay anyway.
    QVERIFY(m_calls->getItem(QStringLiteral("u1")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_calls->getItem(QStringLiteral("u1")), 6000);
    QCOMPARE(removed.count(), 1);
    m_peer->clearScript();
    scriptPeer();
}

void TestCallHub::deviceStates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("eventType"); // empty: the PBX refuses the binding
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("boundType");

    QTest::newRow("desk phone") << int(DeviceType::Desk) << "201" << "device" << false
                                << int(DeviceState::AssignedDevice) << int(DeviceType::Desk);
    QTest::newRow("outside number") << int(DeviceType::External) << "5551234" << "address" << false
                                    << int(DeviceState::AssignedDevice) << int(DeviceType::External);
    QTest::newRow("refused") << int(DeviceType::Desk) << "209" << "" << false
                             << int(DeviceState::AssignDeviceFailed) << int(DeviceType::Desk);
    QTest::newRow("bound, then released") << int(DeviceType::Desk) << "202" << "device" << true
                                          << int(DeviceState::NoDevice) << int(DeviceType::Desk);
}

void TestCallHub::deviceStates()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, eventType);
    QFETCH(bool, cancel);
    QFETCH(int, state);
    QFETCH(int, boundType);

    DeviceBridge *bridge = DeviceBridge::instance();
    if (eventType.isEmpty())
        m_peer->answer("AssignDevice",
                       "<CSTAErrorCode><privateErrorCode>Device is busy</privateErrorCode></CSTAErrorCode>");
    QSignalSpy states(bridge, &DeviceBridge::deviceStateChanged);
    QVERIFY(bridge->assignDevice(Device(DeviceType(type), id)));
    const auto binds = waitForRequests("AssignDevice");
    QCOMPARE(binds.size(), std::size_t(1));
    QCOMPARE(requestValue(binds.front(), QStringLiteral("deviceID")), id);
    if (!eventType.isEmpty())
        m_peer->pushEvent(assignedEvent(id.toStdString(), eventType.toStdString()));
    if (cancel) {
        QTRY_COMPARE(int(bridge->deviceState()), int(DeviceState::AssignedDevice));
        bridge->cancelAssignDevice();
    }
    QTRY_COMPARE_WITH_TIMEOUT(int(bridge->deviceState()), state, 10000);
    QVERIFY(!states.isEmpty());
    QCOMPARE(int(states.last().at(0).value<DeviceState>()), state);
    if (state == int(DeviceState::AssignedDevice)) {
        QCOMPARE(bridge->device().id, id);
        QCOMPARE(int(bridge->device().type), boundType);
        QVERIFY(bridge->isDeviceActive());
    } else if (state == int(DeviceState::NoDevice)) {
        QVERIFY(bridge->device().id.isEmpty());
    }

    // Back to the desk phone every other test expects.
    m_peer->clearScript();
    scriptPeer();
    QVERIFY(bindDesk());
    QTRY_COMPARE(int(bridge->deviceState()), int(DeviceState::AssignedDevice));
}

void TestCallHub::bindByCallOfferExpires()
{
    // The PBX offers the binding for one second and never reports a call.
    m_peer->answer("AssignDeviceByCall", "<AssignDeviceByCallResponse><number>*77123</number><timeout>1</timeout>"
                                         "<success>true</success></AssignDeviceByCallResponse>");
    DeviceBridge *bridge = DeviceBridge::instance();
    QSignalSpy available(bridge, &DeviceBridge::deviceByCallAvailable);
    QSignalSpy canceled(bridge, &DeviceBridge::deviceByCallCanceled);
    bool openWhenAnnounced = false;
    connect(bridge, &DeviceBridge::deviceByCallAvailable, this,
            [&openWhenAnnounced, bridge] { openWhenAnnounced = bridge->isAssignDeviceByCallActive(); });
    bridge->assignDeviceByCall();
    QTRY_COMPARE_WITH_TIMEOUT(available.count(), 1, 10000);
    QVERIFY(openWhenAnnounced);
    QTRY_COMPARE_WITH_TIMEOUT(canceled.count(), 1, 5000);
    QVERIFY(!bridge->isAssignDeviceByCallActive());
    // The session has let the offer go: a new one can be asked for.
    QTRY_VERIFY(m_session->assignByCallNumber().isEmpty());
    bridge->assignDeviceByCall();
    QCOMPARE(waitForRequests("AssignDeviceByCall", 2).size(), std::size_t(2));
    // The answer may have come while the requests were awaited.
    QTRY_COMPARE_WITH_TIMEOUT(available.count(), 2, 10000);
    bridge->cancelAssignDeviceByCall();
    QCOMPARE(canceled.count(), 2);
    bridge->disconnect(this);
    m_peer->clearScript();
    scriptPeer();
}

void TestCallHub::softPhoneIsRelayed()
{
    DeviceBridge *bridge = DeviceBridge::instance();
    QVERIFY(!bridge->isSoftPhoneActive());
    m_phone->active = true;
    QVERIFY(bridge->isSoftPhoneActive());
    bridge->changeMute(QStringLiteral("c9"), true);
    QTRY_COMPARE(m_phone->requests, QStringList{QStringLiteral("mute(c9,1)")});
}

void TestCallHub::deviceModeChangeBindsAgain()
{
    QTRY_COMPARE(int(DeviceBridge::instance()->deviceState()), int(DeviceState::AssignedDevice));
    // The mode is stored in the logged-in profile; changing it binds the
    // desk phone again with the new mode. The stored mode decides while the
    // PBX does not let the user profile define it.
    ApiInfoHandler::instance()->setFeature(ApiFeature(21), false);
    for (DeviceCallControlMode mode : {DeviceCallControlMode::SingleLine, DeviceCallControlMode::MultiLine}) {
        m_peer->clearReceived();
        DeviceConfiguration().setCallControlMode(mode);
        SettingsBridge::instance()->changeDeviceMode();
        const auto binds = waitForRequests("AssignDevice");
        QCOMPARE(binds.size(), std::size_t(1));
        const QString document = QString::fromStdString(binds.front().document);
        const QString attribute = mode == DeviceCallControlMode::SingleLine ? QStringLiteral("mode=\"client\"")
                                                                            : QStringLiteral("mode=\"phone\"");
        QVERIFY2(document.contains(attribute), qPrintable(document));
        QVERIFY2(document.contains(QStringLiteral(">201<")), qPrintable(document));
        m_peer->pushEvent(assignedEvent(Extension));
        QTRY_COMPARE(int(DeviceBridge::instance()->deviceState()), int(DeviceState::AssignedDevice));
    }
}

VESTO_TEST_MAIN(TestCallHub)
#include "tst_callhub.moc"
