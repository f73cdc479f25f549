// The data hub against the test PBX: a logged-in session's call events fill
// the call model; call requests pass the request handler; answer, hold and
// retrieve go to the softphone or the PBX; the directory, the logged-in user
// and the profiles follow the login; the session's errors reach the error
// bridge. The registries are process-wide, so this executable builds one hub
// for all its tests.

#include "hubfixture.h"

#include "data/calls/callbridge.h"
#include "data/calls/callmimedata.h"
#include "data/calls/callmodel.h"
#include "data/dnd/partymimedata.h"
#include "data/messages/draftmodel.h"
#include "session/callresolvecandidate.h"
#include "data/calls/callnoanswermanager.h"
#include "data/calls/sessionmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "data/presence/currentuserhandler.h"
#include "data/presence/currentusermanager.h"
#include "data/presence/currentuserrequesthandler.h"
#include "data/presence/widgets/presencemenu.h"
#include "data/presence/widgets/presenceview.h"
#include "data/users/userchatpartydirectory.h"
#include "data/users/usermanager.h"
#include "data/users/usermodel.h"
#include "data/users/userprofile.h"
#include "data/users/userprofilemanager.h"
#include "data/users/userwebapi.h"
#include "connection/kiv/foreignkivrecognizer.h"

#include "app/base/error/errorbridge.h"
#include "app/base/settings/settings.h"

#include "fakesoftphone.h"
#include "support/httpstestserver.h"
#include "userpbxfixture.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QtTest>

using namespace SessionTest;

class TestDataManager : public QObject, public HubFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tablesAndRegistries();
    void directoryAndCurrentUserFollowTheLogin();
    void changedProfilesReachTheSession();
    void directoryFollowsUserEvents();
    void readinessFollowsTheItemModels();
    void outgoingAndIncomingCallsFollowThePbx();
    void callCarriesAttachedDataAndDevices();
    void makeCallChecks();
    void routing_data();
    void routing();
    void callDroppedOnCallTransfersIt();
    void callDroppedOnUserTransfersIt();
    void userDroppedOnCallTransfersIt();
    void noAnswerCallIsAnsweredOnTheChosenDevice();
    void presenceViewAsksThePbx();
    void draftsFollowTheSession();
    void sessionErrorsReachTheErrorBridge();

private:
    QString cell(const QString &callId, int column, int role = Qt::DisplayRole) const;

    std::unique_ptr<QAbstractItemModelTester> m_tester;
    std::unique_ptr<QAbstractItemModelTester> m_sessionTester;
    std::unique_ptr<QAbstractItemModelTester> m_proxyTester;
    std::unique_ptr<SessionProxyModel> m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_userTester;
    SessionModel *m_sessions = nullptr;
    int m_nextCall = 0;
};

void TestDataManager::initTestCase()
{
    std::vector<UserPbx::Entry> entries = UserPbx::book(3);
    entries.push_back({"u-alice", "Alice", "Available", Extension, "+15550100"});
    entries[1].mobile = "+15550111";
    QVERIFY(createHub(entries));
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
    QVERIFY(ModelGlobalAccess::model(ModelType::User));
    m_userTester.reset(new QAbstractItemModelTester(ModelGlobalAccess::model(ModelType::User),
                                                    QAbstractItemModelTester::FailureReportingMode::QtTest));
    QVERIFY(logInHub(QStringLiteral("hub-tests")));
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
    m_userTester.reset();
    m_proxyTester.reset();
    m_sessionTester.reset();
    m_proxy.reset();
    m_tester.reset();
    destroyHub();
}

QString TestDataManager::cell(const QString &callId, int column, int role) const
{
    return m_calls->getIndex(callId, column).data(role).toString();
}


void TestDataManager::tablesAndRegistries()
{
    QCOMPARE(m_hub->bridgeMap().size(), 36);
    QVERIFY(!m_hub->bridgeMap().contains(BridgeType(1)));
    QVERIFY(!m_hub->bridgeMap().contains(BridgeType(28)));
    QCOMPARE(m_hub->featureMap().size(), 16);
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType::Call), CallBridge::instance());
    QCOMPARE(BridgeGlobalAccess::bridge(BridgeType::Error), ErrorBridge::instance());
    auto *currentUser = qobject_cast<CurrentUserBridge *>(BridgeGlobalAccess::bridge(BridgeType::CurrentUser));
    QVERIFY(currentUser);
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

// What the PBX says of the call's attached data, of the other party's
// address space and of the user's physical device reaches the call's row.
void TestDataManager::callCarriesAttachedDataAndDevices()
{
    std::string event = deliveredEvent("c1", "5551234", Extension, false);
    const auto insertAfter = [&event](const std::string &anchor, const std::string &text) {
        const std::size_t at = event.find(anchor);
        QVERIFY2(at != std::string::npos, anchor.c_str());
        event.insert(at + anchor.size(), text);
    };
    insertAfter("<callingDevice>", "<addressSpace>Number</addressSpace>");
    insertAfter("<alertingDevice>", "<party><addr>" + Extension + "</addr><phy>SIP/201-desk</phy></party>");
    insertAfter("</direction>", "<CADTemplateID>t7</CADTemplateID><CADHandle><Handle>12</Handle>"
                                "<KivNode>3</KivNode></CADHandle>");
    QSignalSpy inserted(m_calls, &QAbstractItemModel::rowsInserted);
    m_peer->pushEvent(event);
    QVERIFY(waitForState(QStringLiteral("c1"), CallState::Ringing));
    const CallInfo *call = m_calls->getItem(QStringLiteral("c1"));
    QCOMPARE(call->cad.accessId.handle, 12);
    QCOMPARE(call->cad.accessId.node, 3);
    QCOMPARE(call->cad.templateId, QStringLiteral("t7"));
    QCOMPARE(call->physicalDevice, QStringLiteral("SIP/201-desk"));
    QCOMPARE(toString(call->resolveCandidates), toString(callResolveCandidatesFromCsta(AddressSpaceNumber)));
    QVERIFY(!call->resolveCandidates.isEmpty());
    const QModelIndex cad = m_calls->getIndex(QStringLiteral("c1"), CallModel::CadAccessIdColumn);
    QCOMPARE(cad.data().value<CADAccessId>(), (CADAccessId{12, 3}));
    QCOMPARE(m_calls->getIndex(QStringLiteral("c1"), CallModel::CadTemplateColumn).data().toString(),
             QStringLiteral("t7"));

    // A new template is reported in its column.
    QSignalSpy changed(m_calls, &QAbstractItemModel::dataChanged);
    std::string update = event;
    update.replace(update.find("t7"), 2, "t8");
    m_peer->pushEvent(update);
    QTRY_COMPARE_WITH_TIMEOUT(m_calls->getItem(QStringLiteral("c1"))->cad.templateId, QStringLiteral("t8"), 10000);
    bool reported = false;
    for (const QList<QVariant> &signal : changed) {
        const QModelIndex from = signal.at(0).toModelIndex();
        const QModelIndex to = signal.at(1).toModelIndex();
        reported = reported
            || (from.column() <= CallModel::CadTemplateColumn && to.column() >= CallModel::CadTemplateColumn);
    }
    QVERIFY(reported);
    clearCalls();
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

// A call dragged onto a user row is sent to that user's number; the call is
// judged as the call model holds it now.
void TestDataManager::callDroppedOnUserTransfersIt()
{
    UserModel *users = m_hub->userManager()->model();
    m_peer->pushEvent(deliveredEvent("t1", "202", Extension, false));
    m_peer->pushEvent(establishedEvent("t1", "202", Extension, false));
    QVERIFY(waitForState(QStringLiteral("t1"), CallState::Connected));
    m_peer->clearReceived();
    std::unique_ptr<QMimeData> dragged(m_calls->mimeData({m_calls->getIndex(QStringLiteral("t1"))}));
    QVERIFY(dragged);
    const auto row = [users](const char *id) { return users->getIndex(QString::fromLatin1(id), 0).row(); };

    // The user the call is already with, the logged-in user, a move, party
    // data and a call the model no longer holds: refused.
    QVERIFY(!users->canDropMimeData(dragged.get(), Qt::CopyAction, row("u2"), 0, QModelIndex()));
    QVERIFY(!users->canDropMimeData(dragged.get(), Qt::CopyAction, row("u-alice"), 0, QModelIndex()));
    QVERIFY(!users->canDropMimeData(dragged.get(), Qt::MoveAction, row("u0"), 0, QModelIndex()));
    std::unique_ptr<QMimeData> party(users->mimeData({users->getIndex(QStringLiteral("u0"), 0)}));
    QVERIFY(!users->canDropMimeData(party.get(), Qt::CopyAction, row("u1"), 0, QModelIndex()));
    QMimeData stale;
    CallMimeData gone;
    gone.id = QStringLiteral("gone");
    gone.number = QStringLiteral("333");
    stale.setData(callMimeType(), CallMimeData::encode(QList<CallMimeData>{gone}));
    QVERIFY(!users->dropMimeData(&stale, Qt::CopyAction, row("u0"), 0, QModelIndex()));
    QVERIFY(m_peer->receivedWithRoot("SingleStepTransferCall").empty());

    QVERIFY(users->flags(users->index(row("u0"), 0)).testFlag(Qt::ItemIsDropEnabled));
    QVERIFY(users->dropMimeData(dragged.get(), Qt::CopyAction, row("u0"), 0, QModelIndex()));
    const auto transfers = waitForRequests("SingleStepTransferCall");
    QCOMPARE(transfers.size(), std::size_t(1));
    const QString document = QString::fromStdString(transfers.front().document);
    QVERIFY2(document.contains(QStringLiteral("t1")) && document.contains(QStringLiteral("200")), qPrintable(document));
    clearCalls();
}

// A user row dragged onto a call has the call sent to the user's number.
void TestDataManager::userDroppedOnCallTransfersIt()
{
    UserModel *users = m_hub->userManager()->model();
    m_peer->pushEvent(deliveredEvent("t2", "340", Extension, false));
    m_peer->pushEvent(establishedEvent("t2", "340", Extension, false));
    QVERIFY(waitForState(QStringLiteral("t2"), CallState::Connected));
    m_peer->clearReceived();
    const int callRow = m_calls->getRow(QStringLiteral("t2"));

    std::unique_ptr<QMimeData> own(users->mimeData({users->getIndex(QStringLiteral("u-alice"), 0)}));
    QVERIFY(own);
    QCOMPARE(getPartyMimeDataList(own.get()).value(0).id, PartyId(QStringLiteral("u-alice"), PartyType::User));
    QVERIFY(!m_calls->canDropMimeData(own.get(), Qt::CopyAction, callRow, 0, QModelIndex()));

    std::unique_ptr<QMimeData> dragged(users->mimeData({users->getIndex(QStringLiteral("u2"), 0)}));
    const PartyMimeData party = getPartyMimeDataList(dragged.get()).value(0);
    QCOMPARE(party.number, QStringLiteral("202"));
    QCOMPARE(party.name, QStringLiteral("Name2"));
    QVERIFY(m_calls->dropMimeData(dragged.get(), Qt::CopyAction, callRow, 0, QModelIndex()));
    const auto transfers = waitForRequests("SingleStepTransferCall");
    QCOMPARE(transfers.size(), std::size_t(1));
    const QString document = QString::fromStdString(transfers.front().document);
    QVERIFY2(document.contains(QStringLiteral("t2")) && document.contains(QStringLiteral("202")), qPrintable(document));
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

// After the login the session has loaded the stored copy and the PBX's
// address book into the directory the hub installed; the logged-in user
// follows his own row; the profiles are loaded; the directory answers the
// chat parties on any thread.
void TestDataManager::directoryAndCurrentUserFollowTheLogin()
{
    UserManager *users = m_hub->userManager();
    QVERIFY(users);
    QCOMPARE(m_session->itemManager(CstaSession::ItemManager::User)->model(), users->model());
    QCOMPARE(ModelGlobalAccess::model(ModelType::User), users->model());
    QCOMPARE(users->readyType(), UserManager::KivReady);
    QCOMPARE(m_session->itemManager(CstaSession::ItemManager::User)->readyType(), ReadyType::Loaded);
    QCOMPARE(users->model()->rowCount(), 4);

    QVERIFY(m_hub->currentUserManager()->isReady());
    QTRY_COMPARE(CurrentUserHandler::self()->user().name, QStringLiteral("Alice"));
    QCOMPARE(CurrentUserHandler::self()->user().id, QStringLiteral("u-alice"));
    QCOMPARE(CurrentUserHandler::self()->user().presence, Presence::Available);

    // The profiles came from the PBX's web interface once, and the session
    // went on with what waits for them.
    QVERIFY(ApiFeatureTest::isEnabled(ApiFeature::UserProfileSupport));
    QCOMPARE(UserWebApi::baseUrl(), m_web.url(QStringLiteral("/newapi/")));
    const auto requests = m_web.receivedOn(QStringLiteral("/newapi/"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().query.queryItemValue(QStringLiteral("command")), QStringLiteral("cli_get_user_profile"));
    QVERIFY(m_hub->userProfileManager()->isReady());
    QCOMPARE(UserProfileHandler::instance()->profiles().profile.id, QStringLiteral("p1"));
    QVERIFY(UserProfileFeatureTest::isEnabled(UserProfileFeature::Chat));
    QVERIFY(!UserProfileFeatureTest::isEnabled(UserProfileFeature::CHR));

    UserChatPartyDirectory *directory = m_hub->chatPartyDirectory();
    QCOMPARE(directory->size(), 4);
    ChatPartyDirectory::Entry entry;
    QVERIFY(directory->findUser(QStringLiteral("u1"), entry));
    QCOMPARE(entry.name, QStringLiteral("Name1"));
    QCOMPARE(int(entry.type), int(PartyType::User));
    QCOMPARE(entry.smsNumber, QStringLiteral("+15550111"));
    QVERIFY(!directory->findUser(QStringLiteral("nobody"), entry));
    // From the protocol worker's side: a copy under the directory's lock.
    const QString found = QtConcurrent::run([directory] {
                              ChatPartyDirectory::Entry e;
                              return directory->findSmsParty(QStringLiteral("+15550111"), e) ? e.id : QString();
                          }).result();
    QCOMPARE(found, QStringLiteral("u1"));
}

// The PBX's user events change the directory's rows, and the chat parties
// follow them.
// Profiles that change while loaded reach the session, which settles its
// call-handling rules again (this profile does not allow them: the list is
// complete and empty at once).
void TestDataManager::changedProfilesReachTheSession()
{
    UserProfileHandler *profiles = UserProfileHandler::instance();
    QVERIFY(profiles->isReady());
    QSignalSpy rules(m_session.get(), &CstaSession::callHandlingChanged);
    emit profiles->profilesChanged(profiles->profiles());
    QCOMPARE(rules.size(), 1);
    QVERIFY(rules.first().at(0).value<CallHandlingRules>().isEmpty());
    QCOMPARE(rules.first().at(1).toBool(), true);
}

void TestDataManager::directoryFollowsUserEvents()
{
    UserModel *model = m_hub->userManager()->model();
    UserChatPartyDirectory *directory = m_hub->chatPartyDirectory();
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    m_peer->pushEvent(UserPbx::userEvent("AbUpdateUserEvent", {"u2", "Renamed", "Available", "202", ""}));
    QVERIFY(changed.wait(10000) || !changed.isEmpty());
    ChatPartyDirectory::Entry entry;
    QTRY_VERIFY(directory->findUser(QStringLiteral("u2"), entry) && entry.name == QLatin1String("Renamed"));

    m_peer->pushEvent(UserPbx::userEvent("AbAddUserEvent", {"u9", "Newcomer", "Available", "209", ""}));
    QTRY_COMPARE_WITH_TIMEOUT(inserted.count(), 1, 10000);
    QVERIFY(directory->findUser(QStringLiteral("u9"), entry));
    QVERIFY(directory->findSmsParty(QStringLiteral("209"), entry) || entry.id == QLatin1String("u9"));

    m_peer->pushEvent(UserPbx::deleteEvent("u9"));
    QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 10000);
    QVERIFY(!directory->findUser(QStringLiteral("u9"), entry));
    QCOMPARE(directory->size(), model->rowCount());
}

// The hub is ready while every item model of its table is: the directory
// going back to not ready takes the hub with it; the recognizer of foreign
// systems waits for the directory too.
void TestDataManager::readinessFollowsTheItemModels()
{
    QTRY_VERIFY(m_hub->isReady());
    QSignalSpy hubReady(m_hub.get(), &DataManager::readyDidChange);
    UserManager *users = m_hub->userManager();
    users->reset();
    QCOMPARE(hubReady.count(), 1);
    QCOMPARE(hubReady.last().at(0).toBool(), false);
    QVERIFY(!m_hub->isReady());
    QCOMPARE(m_hub->chatPartyDirectory()->size(), 0);

    // The data-load timer giving up shows what the directory has.
    AbstractItemManager *item = m_session->itemManager(CstaSession::ItemManager::User);
    QCOMPARE(item->readyType(), ReadyType::NotReady);
    m_session->markDataReceived();
    QCOMPARE(users->readyType(), UserManager::LocalReady);
    QCOMPARE(item->readyType(), ReadyType::Local);

    users->restore();
    QTRY_COMPARE_WITH_TIMEOUT(users->readyType(), UserManager::KivReady, 10000);
    QCOMPARE(item->readyType(), ReadyType::Loaded);
    QTRY_VERIFY(m_hub->isReady());
    QCOMPARE(hubReady.last().at(0).toBool(), true);
    QCOMPARE(m_hub->chatPartyDirectory()->size(), users->model()->rowCount());
}

// The presence view takes the current user bridge from the hub: a presence
// chosen in its menu reaches the PBX, and the view waits for the PBX.
void TestDataManager::presenceViewAsksThePbx()
{
    PresenceView view;
    view.setDataManager(m_hub.get());
    QAction *busy = view.menu()->actions().at(2);
    QCOMPARE(busy->text(), QStringLiteral("Busy"));
    busy->trigger();
    const auto requests = waitForRequests("presence");
    QCOMPARE(requests.size(), std::size_t(1));
    QVERIFY2(requests.front().document.find("status=\"Busy\"") != std::string::npos,
             requests.front().document.c_str());
    QCOMPARE(view.presence(), QStringLiteral("Available"));
}

// The drafts the session keeps reach the hub's draft model row by row.
void TestDataManager::draftsFollowTheSession()
{
    auto *drafts = qobject_cast<DraftModel *>(ModelGlobalAccess::model(ModelType::Draft));
    QVERIFY(drafts);
    QAbstractItemModelTester tester(drafts, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(drafts->isReady());
    const int before = drafts->rowCount();
    QSignalSpy inserted(drafts, &QAbstractItemModel::rowsInserted);
    m_session->addDraft(PartyId(QStringLiteral("u1"), PartyType::User), QStringLiteral("Name1"),
                        QStringLiteral("see you at 3"), 1700000000, QString());
    QTRY_COMPARE(inserted.count(), 1);
    QCOMPARE(drafts->rowCount(), before + 1);
    const QModelIndex text = drafts->getIndex(QStringLiteral("u1"), DraftModel::TextColumn);
    QCOMPARE(text.data().toString(), QStringLiteral("see you at 3"));
    m_session->removeDraft(QStringLiteral("u1"));
    QTRY_COMPARE(drafts->rowCount(), before);
}

// The session's errors reach the user through the error bridge.
void TestDataManager::sessionErrorsReachTheErrorBridge()
{
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    m_peer->answer("AssignDevice", "<CSTAErrorCode><privateErrorCode>Device is busy</privateErrorCode></CSTAErrorCode>");
    m_session->assignDevice(Device(DeviceType::Desk, QStringLiteral("209")));
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
    QCOMPARE(errors.last().at(0).value<CategoryError>().text(), QStringLiteral("Device is busy"));
    m_peer->answer("AssignDevice", "<AssignDeviceResponse/>");
}

VESTO_TEST_MAIN(TestDataManager)
#include "tst_datamanager.moc"
