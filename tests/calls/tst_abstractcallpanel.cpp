// The abstract call panel: it follows its call's row column by column, asks
// to be closed when the row is gone, and turns call actions into requests to
// the call and device bridges.

#include "calls/abstractcallpanel.h"
#include "calls/abstractcallpanel_p.h"

#include "app/base/api/apiinfohandler.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/calls/devicebridge.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

class RecordingPanel : public AbstractCallPanel
{
public:
    RecordingPanel()
        : AbstractCallPanel(new AbstractCallPanelPrivate)
    {
    }

    QList<int> columns;
    QList<bool> softPhone;
    QList<bool> mutes;
    QList<int> operations;

protected:
    void itemDataChanged(const QModelIndex &index) override { columns.append(index.column()); }
    void softPhoneActiveChanged(bool active) override { softPhone.append(active); }
    void muteChanged(bool muted) override { mutes.append(muted); }
    void operationTriggered(CallActionType action, bool) override { operations.append(int(action)); }
};

} // namespace

class TestAbstractCallPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void followsItsRow();
    void dataChangesArriveByColumn();
    void muteAndSoftPhone();
    void nothingBeforeTheBridgesAreKnown();
    void panelMadeBeforeTheHubFindsItsCall();
    void actions_data();
    void actions();
    void holdFollowsThePbxActions_data();
    void holdFollowsThePbxActions();

private:
    void addCall(const QString &id, const AvailableCallActions &actions = {});

    std::unique_ptr<DataManager> m_hub;
    CallModel *m_calls = nullptr;
    QStringList m_requests;
};

void TestAbstractCallPanel::initTestCase()
{
    m_hub.reset(new DataManager(nullptr, nullptr));
    m_calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
    QVERIFY(m_calls);
}

void TestAbstractCallPanel::init()
{
    // The bridges are process-wide: no receiver of an earlier test remains
    // but the hub's own.
    DeviceBridge::instance()->reset();
    m_requests.clear();
    m_calls->setItems(CallInfoList());
    ApiInfoHandler::instance()->setFeature(ApiFeature(16), false);
    CallBridge *calls = CallBridge::instance();
    const auto record = [this](const QString &name) {
        return [this, name](const QString &id) { m_requests << QStringLiteral("%1(%2)").arg(name, id); };
    };
    for (auto signal : {&CallBridge::answerRequested, &CallBridge::answerByRetrieveRequested,
                        &CallBridge::answerWithVideoRequested, &CallBridge::holdRequested,
                        &CallBridge::retrieveRequested, &CallBridge::endRequested, &CallBridge::parkRequested,
                        &CallBridge::startVideoRequested, &CallBridge::stopVideoRequested}) {
        const QMetaMethod method = QMetaMethod::fromSignal(signal);
        connect(calls, signal, this, record(QString::fromLatin1(method.name())));
    }
    for (auto signal : {&CallBridge::startRecordingRequested, &CallBridge::stopRecordingRequested,
                        &CallBridge::pauseAutoRecordingRequested, &CallBridge::continueAutoRecordingRequested}) {
        const QString name = QString::fromLatin1(QMetaMethod::fromSignal(signal).name());
        connect(calls, signal, this, [this, name](const QString &id, const QString &group) {
            m_requests << QStringLiteral("%1(%2,%3)").arg(name, id, group);
        });
    }
    connect(calls, &CallBridge::muteInConferenceRequested, this, [this](const QString &conf, bool muted) {
        m_requests << QStringLiteral("muteInConference(%1,%2)").arg(conf).arg(muted);
    });
    connect(DeviceBridge::instance(), &DeviceBridge::muteChangeRequested, this, [this](const QString &id, bool muted) {
        m_requests << QStringLiteral("mute(%1,%2)").arg(id).arg(muted);
    });
}

void TestAbstractCallPanel::cleanup()
{
    CallBridge::instance()->disconnect(this);
    DeviceBridge::instance()->disconnect(this);
}

void TestAbstractCallPanel::cleanupTestCase()
{
    m_hub.reset();
}

void TestAbstractCallPanel::panelMadeBeforeTheHubFindsItsCall()
{
    // No call model is registered yet when the panel is made.
    ModelGlobalAccess::unregisterModel(ModelType::Call);
    RecordingPanel panel;
    ModelGlobalAccess::registerModel(ModelType::Call, m_calls);
    panel.setData(QStringLiteral("c1"));
    addCall(QStringLiteral("c1"));
    QVERIFY(!panel.itemIndex().isValid());

    panel.setDataManager(m_hub.get());
    QVERIFY(panel.itemIndex().isValid());
    QCOMPARE(panel.itemIndex().model(), static_cast<QAbstractItemModel *>(m_calls));
    QCOMPARE(panel.itemIndex().siblingAtColumn(CallModel::IdColumn).data().toString(), QStringLiteral("c1"));
}

void TestAbstractCallPanel::addCall(const QString &id, const AvailableCallActions &actions)
{
    CallInfo call;
    call.id = id;
    call.state = CallState::Connected;
    call.direction = CallDirection::Outgoing;
    call.partyNumber = QStringLiteral("300");
    call.globalCallId = QStringLiteral("g-") + id;
    call.groupId = QStringLiteral("grp");
    call.conferenceId = QStringLiteral("conf-") + id;
    call.availableActions = actions;
    m_calls->addItem(call);
}

void TestAbstractCallPanel::followsItsRow()
{
    RecordingPanel panel;
    QCOMPARE(panel.data(), QVariant(QString()));
    QSignalSpy close(&panel, &AbstractCallPanel::closeRequested);
    panel.setData(QStringLiteral("c1")); // Not in the model yet: nothing is reported.
    QCOMPARE(panel.data(), QVariant(QStringLiteral("c1")));
    QVERIFY(panel.columns.isEmpty());
    QCOMPARE(close.count(), 0);

    addCall(QStringLiteral("c0"));
    addCall(QStringLiteral("c1"));
    QVERIFY(panel.itemIndex().isValid());
    QList<int> all;
    for (int column = 0; column < CallModel::ColumnCount; ++column)
        all << column;
    QCOMPARE(panel.columns, all);

    panel.columns.clear();
    m_calls->removeItem(QStringLiteral("c0")); // Another row goes: the panel stays on its call.
    QCOMPARE(close.count(), 0);
    QCOMPARE(panel.itemIndex().row(), 0);
    QCOMPARE(panel.itemIndex().data().toString(), QStringLiteral("c1"));

    m_calls->removeItem(QStringLiteral("c1"));
    QCOMPARE(close.count(), 1);
    QVERIFY(!panel.itemIndex().isValid());

    addCall(QStringLiteral("c2"));
    panel.setIndex(m_calls->getIndex(QStringLiteral("c2"), CallModel::PartyNumberColumn));
    QCOMPARE(panel.data(), QVariant(QStringLiteral("c2")));
    QVERIFY(panel.itemIndex().isValid());
    panel.reset();
    QVERIFY(!panel.itemIndex().isValid());
}

void TestAbstractCallPanel::dataChangesArriveByColumn()
{
    addCall(QStringLiteral("c1"));
    RecordingPanel panel;
    panel.setData(QStringLiteral("c1"));
    panel.columns.clear();
    const QModelIndex row = m_calls->getIndex(QStringLiteral("c1"));
    emit m_calls->dataChanged(row.siblingAtColumn(3), row.siblingAtColumn(5));
    QCOMPARE(panel.columns, (QList<int>{3, 4, 5}));
    panel.columns.clear();
    emit m_calls->dataChanged(row.siblingAtColumn(5), row.siblingAtColumn(3));
    QVERIFY(panel.columns.isEmpty());
}

void TestAbstractCallPanel::muteAndSoftPhone()
{
    addCall(QStringLiteral("c1"));
    RecordingPanel panel;
    panel.setData(QStringLiteral("c1"));
    panel.setDataManager(m_hub.get());
    QCOMPARE(panel.mutes, QList<bool>{false});
    QCOMPARE(panel.softPhone, QList<bool>{false});
    QCOMPARE(panel.callBridge(), CallBridge::instance());
    QCOMPARE(panel.deviceBridge(), DeviceBridge::instance());

    DeviceBridge::instance()->notifyMuteChanged(QStringLiteral("other"), true);
    DeviceBridge::instance()->notifyMuteChanged(QStringLiteral("c1"), true);
    QCOMPARE(panel.mutes, (QList<bool>{false, true}));

    panel.softPhone.clear();
    DeviceBridge::instance()->notifyDeviceChanged(Device(DeviceType::Softphone, QString()));
    QVERIFY(!panel.softPhone.isEmpty());
    QVERIFY(!panel.softPhone.contains(true));
    panel.softPhone.clear();
    DeviceBridge::instance()->notifyDeviceChanged(Device(DeviceType::Softphone, QStringLiteral("wjs.bob")));
    QVERIFY(!panel.softPhone.isEmpty());
    QVERIFY(!panel.softPhone.contains(false));
}

void TestAbstractCallPanel::nothingBeforeTheBridgesAreKnown()
{
    addCall(QStringLiteral("c1"));
    RecordingPanel panel;
    panel.setData(QStringLiteral("c1"));
    panel.actionTriggered(BasicCallAction::Answer, false);
    panel.actionTriggered(BasicCallAction::Hold, false);
    panel.actionTriggered(BasicCallAction::Mute, false);
    QVERIFY(m_requests.isEmpty());
}

void TestAbstractCallPanel::actions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("operation"); // -1: none

    const auto row = [](const char *name, int action, bool checked, const QStringList &requests, int operation = -1) {
        QTest::newRow(name) << action << checked << requests << operation;
    };
    row("answer", BasicCallAction::Answer, false, {"answerRequested(c1)"});
    row("answer by retrieve", BasicCallAction::AnswerByRetrieve, false, {"answerByRetrieveRequested(c1)"});
    row("answer video", BasicCallAction::AnswerVideo, false, {"answerWithVideoRequested(c1)"});
    row("end", BasicCallAction::EndCall, false, {"endRequested(c1)"});
    row("hold", BasicCallAction::Hold, false, {"holdRequested(c1)"});
    row("hold checked retrieves", BasicCallAction::Hold, true, {"retrieveRequested(c1)"});
    row("park", BasicCallAction::Park, false, {"parkRequested(c1)"});
    row("record", BasicCallAction::Recording, true, {"startRecordingRequested(c1,grp)"});
    row("stop recording", BasicCallAction::Recording, false, {"stopRecordingRequested(c1,grp)"});
    row("pause auto recording", BasicCallAction::AutoRecording, true, {"pauseAutoRecordingRequested(c1,grp)"});
    row("resume auto recording", BasicCallAction::AutoRecording, false,
        {"continueAutoRecordingRequested(c1,grp)"});
    row("mute participant", BasicCallAction::MuteParticipant, true, {"muteInConference(conf-c1,1)"});
    row("mute", BasicCallAction::Mute, false, {"mute(c1,1)"});
    row("mute checked unmutes", BasicCallAction::Mute, true, {"mute(c1,0)"});
    row("video", BasicCallAction::Video, false, {"startVideoRequested(g-c1)"});
    row("video checked stops", BasicCallAction::Video, true, {"stopVideoRequested(g-c1)"});
    row("transfer", BasicCallAction::Transfer, false, {}, BasicCallAction::Transfer);
    row("keypad", BasicCallAction::Keypad, true, {}, BasicCallAction::Keypad);
    row("chat does nothing", BasicCallAction::Chat, false, {});
}

void TestAbstractCallPanel::actions()
{
    QFETCH(int, action);
    QFETCH(bool, checked);
    QFETCH(QStringList, requests);
    QFETCH(int, operation);
    addCall(QStringLiteral("c1"));
    RecordingPanel panel;
    panel.setData(QStringLiteral("c1"));
    panel.setDataManager(m_hub.get());
    panel.actionTriggered(CallActionType(action), checked);
    QCOMPARE(m_requests, requests);
    QCOMPARE(panel.operations, operation < 0 ? QList<int>() : QList<int>{operation});
}

void TestAbstractCallPanel::holdFollowsThePbxActions_data()
{
    QTest::addColumn<AvailableCallActions>("actions");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("request");
    QTest::newRow("only retrieve offered") << AvailableCallActions{CallAction::Retrieve} << false
                                           << "retrieveRequested(c1)";
    QTest::newRow("only hold offered") << AvailableCallActions{CallAction::Hold} << true << "holdRequested(c1)";
    QTest::newRow("both: the button decides") << AvailableCallActions{CallAction::Hold, CallAction::Retrieve}
                                              << true << "retrieveRequested(c1)";
}

void TestAbstractCallPanel::holdFollowsThePbxActions()
{
    QFETCH(AvailableCallActions, actions);
    QFETCH(bool, checked);
    QFETCH(QString, request);
    ApiInfoHandler::instance()->setFeature(ApiFeature(16), true);
    addCall(QStringLiteral("c1"), actions);
    RecordingPanel panel;
    panel.setData(QStringLiteral("c1"));
    panel.setDataManager(m_hub.get());
    panel.actionTriggered(BasicCallAction::Hold, checked);
    QCOMPARE(m_requests, QStringList{request});
}

VESTO_TEST_MAIN(TestAbstractCallPanel)
#include "tst_abstractcallpanel.moc"
