// The data hub against the test PBX: a logged-in session's call events fill
// the call model; call requests pass the request handler; answer, hold and
// retrieve go to the softphone or the PBX. The registries are process-wide,
// so this executable builds one hub for all its tests.

#include "../session/sessionfixture.h"

#include "data/calls/callbridge.h"
#include "data/calls/callmimedata.h"
#include "data/calls/callmodel.h"
#include "data/calls/callnoanswermanager.h"
#include "data/calls/sessionmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"

#include "app/base/error/errorbridge.h"

#include "callstatewait.h"
#include "fakesoftphone.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QSignalSpy>
#include <QtTest>

using namespace SessionTest;

class TestDataManager : public QObject, public SessionFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tablesAndRegistries();
    void outgoingAndIncomingCallsFollowThePbx();
    void makeCallChecks();
    void routing_data();
    void routing();
    void callDroppedOnCallTransfersIt();
    void noAnswerCallIsAnsweredOnTheChosenDevice();

private:
    QString cell(const QString &callId, int column, int role = Qt::DisplayRole) const;
    bool waitForState(const QString &callId, CallState state);
    void clearCalls();

    std::unique_ptr<FakeSoftPhone> m_phone;
    std::unique_ptr<DataManager> m_hub;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QAbstractItemModelTester> m_sessionTester;
    std::unique_ptr<QAbstractItemModelTester> m_proxyTester;
    std::unique_ptr<SessionProxyModel> m_proxy;
    CallModel *m_calls = nullptr;
    SessionModel *m_sessions = nullptr;
    int m_nextCall = 0;
};

void TestDataManager::initTestCase()
{
    QVERIFY(startPeer());
    scriptPeer();
    createSession();
    m_phone.reset(new FakeSoftPhone);
    m_phone->active = false;
    m_hub.reset(new DataManager(m_session.get(), m_phone.get()));
    m_calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
    QVERIFY(m_calls);
    m_tester.reset(new QAbstractItemModelTester(m_calls, QAbstractItemModelTester::FailureReportingMode::QtTest));
    m_sessions = qobject_cast<SessionModel *>(ModelGlobalAccess::model(ModelType::Session));
    QVERIFY(m_sessions);
    QCOMPARE(m_sessions->sourceModel(), m_calls);
    m_proxy.reset(new SessionProxyModel);
    m_proxy->setSourceModel(m_sessions);
    m_sessionTester.reset(
        new QAbstractItemModelTester(m_sessions, QAbstractItemModelTester::FailureReportingMode::QtTest));
    m_proxyTester.reset(
        new QAbstractItemModelTester(m_proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    // A login name of its own: the session tests log in as alice at the same
    // host, and one user's session is locked against a second process.
    LoginDetails login = details();
    login.loginName = QStringLiteral("hub-tests");
    QVERIFY(m_session->loginManager()->login(login));
    QVERIFY(waitFor("dataLoadFinished"));
    QVERIFY(bindDesk());
}

void TestDataManager::init()
{
    m_phone->active = false;
    m_phone->requests.clear();
    ApiInfoHandler::instance()->setFeature(ApiFeature(39), false);
    m_peer->clearReceived();
    m_log.clear();
}

void TestDataManager::cleanupTestCase()
{
    m_proxyTester.reset();
    m_sessionTester.reset();
    m_proxy.reset();
    m_tester.reset();
    m_hub.reset();
    m_session.reset();
    stopPeer();
}

QString TestDataManager::cell(const QString &callId, int column, int role) const
{
    return m_calls->getIndex(callId, column).data(role).toString();
}

bool TestDataManager::waitForState(const QString &callId, CallState state)
{
    return waitForCallState(m_calls, callId, state);
}

// Every call ends, so that the next test starts without calls.
void TestDataManager::clearCalls()
{
    for (const CallInfo &call : m_session->calls())
        m_peer->pushEvent(clearedEvent(call.id.toStdString(), Extension));
    QTRY_COMPARE_WITH_TIMEOUT(m_calls->rowCount(), 0, 10000);
}

void TestDataManager::tablesAndRegistries()
{
    QCOMPARE(m_hub->bridgeMap().size(), 36);
    QVERIFY(!m_hub->bridgeMap().contains(BridgeType(1)));
    QVERIFY(!m_hub->bridgeMap().contains(BridgeType(28)));
    QCOMPARE(m_hub->featureMap().size(), 16);
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType::Call), CallBridge::instance());
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType::Error), ErrorBridge::instance());
    // Reading the tables never adds a key.
    QCOMPARE(m_hub->bridgeMap().value(BridgeType(28)), nullptr);
    QCOMPARE(m_hub->bridgeMap().size(), 36);
    QCOMPARE(ModelGlobalAccess::model(ModelType(0)), nullptr);
}

void TestDataManager::outgoingAndIncomingCallsFollowThePbx()
{
    QSignalSpy inserted(m_calls, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(m_calls, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(m_calls, &QAbstractItemModel::rowsRemoved);

    m_peer->pushEvent(deliveredEvent("o1", Extension, "300", true));
    QVERIFY(waitForState(QStringLiteral("o1"), CallState::Waiting));
    m_peer->pushEvent(deliveredEvent("i1", "305", Extension, false));
    QVERIFY(waitForState(QStringLiteral("i1"), CallState::Ringing));
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(m_calls->getRow(QStringLiteral("o1")), 0);
    QCOMPARE(m_calls->getRow(QStringLiteral("i1")), 1);
    QCOMPARE(cell("o1", CallModel::DirectionColumn, CallModel::TextRole), QStringLiteral("Outgoing"));
    QCOMPARE(cell("i1", CallModel::DirectionColumn, CallModel::TextRole), QStringLiteral("Incoming"));
    QCOMPARE(cell("o1", CallModel::PartyNumberColumn), QStringLiteral("300"));
    QCOMPARE(cell("i1", CallModel::PartyNumberColumn), QStringLiteral("305"));
    QCOMPARE(cell("i1", CallModel::StateColumn, CallModel::TextRole), QStringLiteral("Ringing"));
    QCOMPARE(m_sessions->rowCount(), 2);
    QCOMPARE(m_proxy->rowCount(), 2);
    QCOMPARE(m_sessions->index(1, SessionModel::NumberColumn).data().toString(), QStringLiteral("305"));
    QCOMPARE(int(m_sessions->index(1, SessionModel::StateColumn).data(Qt::UserRole).value<CallState>()),
             int(CallState::Ringing));
    QCOMPARE(int(m_sessions->index(0, SessionModel::ActivityColumn).data().value<SessionActivityType>()),
             int(SessionActivityType::Call));
    QCOMPARE(m_sessions->mapToSourceModel(m_sessions->index(1, 0)), m_calls->getIndex(QStringLiteral("i1")));

    changed.clear();
    m_peer->pushEvent(establishedEvent("i1", "305", Extension, false));
    QVERIFY(waitForState(QStringLiteral("i1"), CallState::Connected));
    bool stateReported = false;
    for (const QList<QVariant> &signal : changed) {
        const QModelIndex from = signal.at(0).toModelIndex();
        const QModelIndex to = signal.at(1).toModelIndex();
        stateReported = stateReported
            || (from.row() == 1 && from.column() <= CallModel::StateColumn
                && to.column() >= CallModel::StateColumn);
    }
    QVERIFY(stateReported);
    // The incoming call is connected now and goes below the waiting one.
    QCOMPARE(m_proxy->index(0, SessionModel::IdColumn).data().toString(), QStringLiteral("o1"));
    QCOMPARE(m_proxy->index(1, SessionModel::IdColumn).data().toString(), QStringLiteral("i1"));

    m_peer->pushEvent(heldEvent("i1"));
    QVERIFY(waitForState(QStringLiteral("i1"), CallState::OnHold));
    QCOMPARE(cell("i1", CallModel::StateColumn, CallModel::TextRole), QStringLiteral("OnHold"));
    m_peer->pushEvent(retrievedEvent("i1"));
    QVERIFY(waitForState(QStringLiteral("i1"), CallState::Retrieved));
    QVERIFY(m_calls->getItem(QStringLiteral("i1"))->availableActions.contains(CallAction::Hold));

    m_peer->pushEvent(clearedEvent("o1", Extension));
    QTRY_COMPARE_WITH_TIMEOUT(m_calls->rowCount(), 1, 10000);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_sessions->rowCount(), 1);
    QCOMPARE(m_proxy->rowCount(), 1);
    QCOMPARE(m_calls->getRow(QStringLiteral("i1")), 0);
    m_peer->pushEvent(clearedEvent("i1", Extension));
    QTRY_COMPARE_WITH_TIMEOUT(m_calls->rowCount(), 0, 10000);
    QCOMPARE(m_proxy->rowCount(), 0);
}

void TestDataManager::makeCallChecks()
{
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    CallBridge::instance()->makeCall(QStringLiteral("abc"));
    QCOMPARE(errors.count(), 1);
    const CategoryError error = errors.first().at(0).value<CategoryError>();
    QCOMPARE(error.text(), QStringLiteral("Can't make call. 'abc' is not a number"));
    QCOMPARE(int(error.type()), 12);

    // No answer from the PBX yet: the repeat within the second is dropped.
    CallBridge::instance()->makeCall(QStringLiteral("300"));
    CallBridge::instance()->makeCall(QStringLiteral("300"));
    QCOMPARE(waitForRequests("MakeCall").size(), std::size_t(1));
    QCOMPARE(errors.count(), 1);
    QVERIFY(m_phone->requests.isEmpty());

    // A number that already has a call of the same (own) group is refused.
    m_peer->pushEvent(deliveredEvent("i2", "306", Extension, false));
    QVERIFY(waitForState(QStringLiteral("i2"), CallState::Ringing));
    CallBridge::instance()->makeCall(QStringLiteral("306"));
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.last().at(0).value<CategoryError>().text(),
             QStringLiteral("You already have a call with the number '306'"));
    QCOMPARE(m_peer->receivedWithRoot("MakeCall").size(), std::size_t(1));
    clearCalls();
}

void TestDataManager::routing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("feature39");
    QTest::addColumn<bool>("softphone");
    QTest::addColumn<int>("route"); // -1: no route; else the CallActionVia of Hold
    QTest::addColumn<bool>("knownCall");
    QTest::addColumn<bool>("toSoftphone");

    QTest::newRow("answer, desk phone") << "answer" << false << false << -1 << true << false;
    QTest::newRow("answer, softphone") << "answer" << false << true << -1 << true << true;
    QTest::newRow("hold, no feature 39") << "hold" << false << true << 2 << true << false;
    QTest::newRow("hold, desk phone") << "hold" << true << false << 2 << true << false;
    QTest::newRow("hold, unknown call") << "hold" << true << true << -1 << false << true;
    QTest::newRow("hold, PBX route") << "hold" << true << true << 1 << true << false;
    QTest::newRow("hold, phone route") << "hold" << true << true << 2 << true << true;
    QTest::newRow("hold, no route") << "hold" << true << true << -1 << true << true;
    QTest::newRow("retrieve, PBX route") << "retrieve" << true << true << 1 << true << false;
    QTest::newRow("retrieve, route 0") << "retrieve" << true << true << 0 << true << true;
}

void TestDataManager::routing()
{
    QFETCH(QString, operation);
    QFETCH(bool, feature39);
    QFETCH(bool, softphone);
    QFETCH(int, route);
    QFETCH(bool, knownCall);
    QFETCH(bool, toSoftphone);

    const std::string id = "r" + std::to_string(++m_nextCall);
    const QString callId = QString::fromStdString(id);
    if (knownCall) {
        m_peer->pushEvent(deliveredEvent(id, "307", Extension, false));
        QVERIFY(waitForState(callId, CallState::Ringing));
        if (operation != QLatin1String("answer")) {
            m_peer->pushEvent(establishedEvent(id, "307", Extension, false));
            QVERIFY(waitForState(callId, CallState::Connected));
        }
        if (operation == QLatin1String("retrieve")) {
            m_peer->pushEvent(heldEvent(id));
            QVERIFY(waitForState(callId, CallState::OnHold));
        }
        CallInfo routed = *m_calls->getItem(callId);
        routed.actionsVia.clear();
        if (route >= 0)
            routed.actionsVia.insert(CallAction::Hold, CallActionVia(route));
        m_calls->changeItem(routed);
    }
    ApiInfoHandler::instance()->setFeature(ApiFeature(39), feature39);
    m_phone->active = softphone;
    m_peer->clearReceived();

    CallBridge *bridge = CallBridge::instance();
    std::string root;
    if (operation == QLatin1String("answer")) {
        bridge->answer(callId);
        root = "AnswerCall";
    } else if (operation == QLatin1String("hold")) {
        bridge->hold(callId);
        root = "HoldCall";
    } else {
        bridge->retrieve(callId);
        root = "RetrieveCall";
    }
    if (toSoftphone) {
        QCOMPARE(m_phone->requests, QStringList{QStringLiteral("%1(%2)").arg(operation, callId)});
        QVERIFY(m_peer->receivedWithRoot(root).empty());
    } else {
        QCOMPARE(waitForRequests(root).size(), std::size_t(1));
        QVERIFY(m_phone->requests.isEmpty());
    }
    m_phone->active = false;
    clearCalls();
}

void TestDataManager::callDroppedOnCallTransfersIt()
{
    m_peer->pushEvent(deliveredEvent("d1", "310", Extension, false));
    m_peer->pushEvent(establishedEvent("d1", "310", Extension, false));
    QVERIFY(waitForState(QStringLiteral("d1"), CallState::Connected));
    m_peer->pushEvent(heldEvent("d1"));
    QVERIFY(waitForState(QStringLiteral("d1"), CallState::OnHold));
    m_peer->pushEvent(deliveredEvent("d2", "311", Extension, false));
    m_peer->pushEvent(establishedEvent("d2", "311", Extension, false));
    QVERIFY(waitForState(QStringLiteral("d2"), CallState::Connected));
    m_peer->clearReceived();

    const QModelIndex held = m_calls->getIndex(QStringLiteral("d1"));
    const QModelIndex active = m_calls->getIndex(QStringLiteral("d2"));
    std::unique_ptr<QMimeData> dragged(m_calls->mimeData({held}));
    QVERIFY(dragged);
    // On itself, empty, or a call the model no longer holds: refused.
    QVERIFY(!m_calls->canDropMimeData(dragged.get(), Qt::CopyAction, held.row(), 0, QModelIndex()));
    QMimeData empty;
    empty.setData(QStringLiteral("application/x-vesto-call"), QByteArray());
    QVERIFY(!m_calls->dropMimeData(&empty, Qt::CopyAction, active.row(), 0, QModelIndex()));
    CallInfo gone;
    gone.id = QStringLiteral("gone");
    gone.partyNumber = QStringLiteral("312");
    std::unique_ptr<QMimeData> stale(new QMimeData);
    CallMimeData staleCall;
    staleCall.id = gone.id;
    staleCall.number = gone.partyNumber;
    stale->setData(QStringLiteral("application/x-vesto-call"), CallMimeData::encode(QList<CallMimeData>{staleCall}));
    QVERIFY(!m_calls->dropMimeData(stale.get(), Qt::CopyAction, active.row(), 0, QModelIndex()));

    QVERIFY(m_calls->dropMimeData(dragged.get(), Qt::CopyAction, active.row(), 0, QModelIndex()));
    const auto transfers = waitForRequests("TransferCall");
    QCOMPARE(transfers.size(), std::size_t(1));
    const QString document = QString::fromStdString(transfers.front().document);
    QVERIFY2(document.contains(QStringLiteral("d1")) && document.contains(QStringLiteral("d2")), qPrintable(document));
    clearCalls();
}

void TestDataManager::noAnswerCallIsAnsweredOnTheChosenDevice()
{
    auto *noAnswer = FeaturesGlobalAccess::feature<CallNoAnswerManager>(FeatureType::CallNoAnswer);
    QVERIFY(noAnswer);
    m_peer->pushEvent(deliveredEvent("n1", "320", Extension, false));
    QVERIFY(waitForState(QStringLiteral("n1"), CallState::Ringing));

    // Bad data, or a device request that cannot go out: nothing stays pending.
    QAction single;
    single.setData(QStringList{QStringLiteral("Device")});
    noAnswer->registerCall(QStringLiteral("n1"), &single);
    QAction noId;
    noId.setData(QStringList{QStringLiteral("Device"), QString()});
    noAnswer->registerCall(QStringLiteral("n1"), &noId);
    QVERIFY(noAnswer->pendingCalls().isEmpty());
    QVERIFY(m_peer->receivedWithRoot("AssignDevice").empty());

    QAction desk;
    desk.setData(QStringList{QStringLiteral("Device"), QString::fromStdString(Extension)});
    noAnswer->registerCall(QStringLiteral("n1"), &desk);
    noAnswer->registerCall(QStringLiteral("n1"), &desk);
    QCOMPARE(noAnswer->pendingCalls(), QStringList{QStringLiteral("n1")});
    QCOMPARE(waitForRequests("AssignDevice").size(), std::size_t(1));
    m_peer->pushEvent(assignedEvent(Extension));
    QCOMPARE(waitForRequests("AnswerCall").size(), std::size_t(1));
    QVERIFY(noAnswer->pendingCalls().isEmpty());
    clearCalls();
}

VESTO_TEST_MAIN(TestDataManager)
#include "tst_datamanager.moc"
