// The call model: exact per-column change reports, the roles views read,
// drag flags by state and special type, and the one-second time refresh.

#include "data/calls/callmodel.h"
#include "data/calls/callmodelitemdata.h"

#include "app/base/api/apiinfohandler.h"
#include "core/durationtools.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

CallInfo call(const QString &id, const QString &number = QStringLiteral("201"))
{
    CallInfo info;
    info.id = id;
    info.globalCallId = QStringLiteral("g-") + id;
    info.direction = CallDirection::Incoming;
    info.state = CallState::Ringing;
    info.partyNumber = number;
    info.partyName = QStringLiteral("Ann");
    info.startTime = 1000;
    info.connectionTime = 1000;
    return info;
}

// The columns of every dataChanged the spy saw, in report order.
QList<int> reportedColumns(const QSignalSpy &spy)
{
    QList<int> columns;
    for (const QList<QVariant> &signal : spy) {
        const QModelIndex from = signal.at(0).toModelIndex();
        const QModelIndex to = signal.at(1).toModelIndex();
        for (int column = from.column(); column <= to.column(); ++column)
            columns.append(column);
    }
    std::sort(columns.begin(), columns.end());
    return columns;
}

using Change = std::function<void(CallInfo &)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class TestCallModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void changeReportsExactColumns_data();
    void changeReportsExactColumns();
    void addAndChangeOfUnknownIds();
    void stateChangeRestartsTimes();
    void singleFieldChanges();
    void roles();
    void dragFlags_data();
    void dragFlags();
    void itemData();
    void timeRefreshCoversExistingRows();

private:
    std::unique_ptr<CallModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestCallModel::init()
{
    m_model.reset(new CallModel(nullptr, nullptr, nullptr));
    m_tester.reset(new QAbstractItemModelTester(m_model.get(),
                                                QAbstractItemModelTester::FailureReportingMode::QtTest));
    m_model->addItem(call(QStringLiteral("c1")));
    m_model->addItem(call(QStringLiteral("c2"), QStringLiteral("202")));
}

void TestCallModel::cleanup()
{
    m_tester.reset();
    m_model.reset();
    ApiInfoHandler::instance()->setFeature(ApiFeature(16), false);
}

void TestCallModel::changeReportsExactColumns_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("party name") << Change([](CallInfo &c) { c.partyName = QStringLiteral("Bo"); })
                                << QList<int>{16};
    QTest::newRow("only routes") << Change([](CallInfo &c) {
        c.actionsVia.insert(CallAction::Hold, CallActionVia::Kiv);
    }) << QList<int>{};
    QTest::newRow("only owner") << Change([](CallInfo &c) { c.ownerId = QStringLiteral("o"); })
                                << QList<int>{};
    QTest::newRow("global id") << Change([](CallInfo &c) { c.globalCallId = QStringLiteral("x"); })
                               << QList<int>{1, 8, 9};
    QTest::newRow("global id and party")
        << Change([](CallInfo &c) {
               c.globalCallId = QStringLiteral("x");
               c.partyId = QStringLiteral("u1");
           })
        << QList<int>{1, 8, 9, 12, 13};
    QTest::newRow("party type") << Change([](CallInfo &c) { c.partyType = PartyType::User; })
                                << QList<int>{8, 9, 12, 14};
    QTest::newRow("agent party shows name and number")
        << Change([](CallInfo &c) { c.partyType = PartyType::Agent; })
        << QList<int>{8, 9, 12, 14, 16};
    QTest::newRow("direction") << Change([](CallInfo &c) { c.direction = CallDirection::Outgoing; })
                               << QList<int>{2};
    QTest::newRow("group") << Change([](CallInfo &c) {
        c.groupId = QStringLiteral("g");
        c.groupName = QStringLiteral("Sales");
    }) << QList<int>{20, 21};
    QTest::newRow("own device") << Change([](CallInfo &c) { c.onMyDevice = true; }) << QList<int>{24};
}

void TestCallModel::changeReportsExactColumns()
{
    QFETCH(Change, change);
    QFETCH(QList<int>, columns);
    CallInfo changed = *m_model->getItem(QStringLiteral("c2"));
    change(changed);
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->changeItem(changed);
    QCOMPARE(reportedColumns(spy), columns);
    for (const QList<QVariant> &signal : spy)
        QCOMPARE(signal.at(0).toModelIndex().row(), 1);
    // Stored even when nothing shows it.
    QVERIFY(*m_model->getItem(QStringLiteral("c2")) == changed);
}

void TestCallModel::addAndChangeOfUnknownIds()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    CallInfo again = call(QStringLiteral("c1"));
    again.partyName = QStringLiteral("Other");
    m_model->addItem(again);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_model->getItem(QStringLiteral("c1"))->partyName, QStringLiteral("Ann"));

    CallInfo fresh = call(QStringLiteral("c3"));
    fresh.startTime = 0;
    m_model->changeItem(fresh);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(m_model->getRow(QStringLiteral("c3")), 2);
    QVERIFY(m_model->getItem(QStringLiteral("c3"))->startTime > 0);

    m_model->changeItemRecordingState(QStringLiteral("nope"), 5, CallRecordingStateFlag::AutoActive);
    m_model->changeItemConferenceMute(QStringLiteral("nope"), true);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_model->getItemByConferenceId(QStringLiteral("none")), nullptr);
}

void TestCallModel::stateChangeRestartsTimes()
{
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->changeItemState(QStringLiteral("c1"), CallState::Connected, {}, 0, {CallAction::Hold}, {});
    QCOMPARE(reportedColumns(spy), (QList<int>{3, 11, 19}));
    const qint64 connected = m_model->getItem(QStringLiteral("c1"))->connectionTime;
    QVERIFY(connected > 1000);
    QCOMPARE(m_model->getItem(QStringLiteral("c1"))->startTime, qint64(1000));
    // Conference flags give the special type.
    spy.clear();
    m_model->changeItemState(QStringLiteral("c1"), CallState::Connected, {}, 1610612736u,
                             {CallAction::Hold}, {});
    QCOMPARE(int(m_model->getItem(QStringLiteral("c1"))->specialType), int(SpecialCallType::Conference));
    QVERIFY(reportedColumns(spy).contains(10));
    QCOMPARE(m_model->index(0, CallModel::PartyNameColumn).data().toString(),
             QStringLiteral("kiv.conference"));
}

void TestCallModel::singleFieldChanges()
{
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->changeItemConferenceMute(QStringLiteral("c1"), false);
    QCOMPARE(spy.count(), 0);
    m_model->changeItemConferenceMute(QStringLiteral("c1"), true);
    QCOMPARE(reportedColumns(spy), QList<int>{18});
    spy.clear();
    m_model->changeItemConferenceId(QStringLiteral("c1"), QStringLiteral("conf"));
    QCOMPARE(reportedColumns(spy), QList<int>{17});
    QCOMPARE(m_model->getItemByConferenceId(QStringLiteral("conf"))->id, QStringLiteral("c1"));
    spy.clear();
    m_model->changeItemRecordingState(QStringLiteral("c1"), 7, CallRecordingStateFlag::AutoActive);
    QCOMPARE(reportedColumns(spy), (QList<int>{6, 7}));
    spy.clear();
    m_model->changeItemAudioState(QStringLiteral("c1"), CallAudioState::Connected);
    m_model->changeItemAudioState(QStringLiteral("c1"), CallAudioState::Invalidated);
    QCOMPARE(reportedColumns(spy), QList<int>{5});
    QCOMPARE(int(m_model->getItem(QStringLiteral("c1"))->audioState), int(CallAudioState::Connected));
}

void TestCallModel::roles()
{
    CallInfo agent = call(QStringLiteral("c1"));
    agent.partyType = PartyType::Agent;
    m_model->changeItem(agent);
    const QModelIndex name = m_model->index(0, CallModel::PartyNameColumn);
    QCOMPARE(name.data(Qt::DisplayRole).toString(), QStringLiteral("Ann (201)"));
    QCOMPARE(name.data(CallModel::RawRole).toString(), QStringLiteral("Ann"));
    QVERIFY(!m_model->index(0, CallModel::AudioStateColumn).data(CallModel::TextRole).isValid());
    QCOMPARE(m_model->index(0, CallModel::StateColumn).data(CallModel::TextRole).toString(),
             QStringLiteral("Ringing"));
    QCOMPARE(m_model->index(0, CallModel::PartyTypeColumn).data(CallModel::TextRole).toString(),
             QStringLiteral("Agent"));
    QCOMPARE(m_model->index(0, CallModel::TimeColumn).data(CallModel::RawRole).toLongLong(), qint64(1000));
    QCOMPARE(int(m_model->index(0, CallModel::CurrentVideoColumn).data().value<CallVideoStatus>()),
             int(CallVideoStatus::NotAvailable));
    QCOMPARE(m_model->index(0, CallModel::OtherVideoColumn).data(CallModel::VideoProviderRole).toULongLong(),
             0ull);
    QCOMPARE(m_model->columnCount(), 25);
}

void TestCallModel::dragFlags_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("special");
    QTest::addColumn<bool>("feature16");
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<bool>("draggable");
    QTest::newRow("waiting") << int(CallState::Waiting) << 0 << false << true << false;
    QTest::newRow("disconnected") << int(CallState::Disconnected) << 0 << false << true << false;
    QTest::newRow("ringing returned") << int(CallState::Ringing) << int(SpecialCallType::ReturnedToUser)
                                      << false << false << true;
    QTest::newRow("ringing park") << int(CallState::Ringing) << int(SpecialCallType::ParkServer) << false
                                  << true << false;
    QTest::newRow("conference") << int(CallState::OnHold) << int(SpecialCallType::Conference) << true
                                << false << true;
    QTest::newRow("actions without transfer") << int(CallState::Connected) << 0 << true << false << false;
    QTest::newRow("actions with transfer") << int(CallState::Retrieved) << 0 << true << true << true;
}

void TestCallModel::dragFlags()
{
    QFETCH(int, state);
    QFETCH(int, special);
    QFETCH(bool, feature16);
    QFETCH(bool, transfer);
    QFETCH(bool, draggable);
    ApiInfoHandler::instance()->setFeature(ApiFeature(16), feature16);
    CallInfo changed = call(QStringLiteral("c1"));
    changed.state = CallState(state);
    changed.specialType = SpecialCallType(special);
    if (transfer)
        changed.availableActions.insert(CallAction::Transfer);
    m_model->setItems(CallInfoList{changed});
    const Qt::ItemFlags flags = m_model->flags(m_model->index(0, 0));
    QCOMPARE(bool(flags & Qt::ItemIsDragEnabled), draggable);
    QCOMPARE(bool(flags & Qt::ItemIsDropEnabled), draggable);
}

void TestCallModel::itemData()
{
    CallInfo held = call(QStringLiteral("c1"));
    held.state = CallState::Connected;
    held.stateFlags = CallStateFlag::OtherOnHold;
    held.connectionTime = 5000;
    held.groupName = QStringLiteral("Sales");
    held.partyName = QStringLiteral("Ann %2");
    m_model->changeItem(held);
    const CallModelItemData item(m_model->index(0, 0));
    QVERIFY(item.isOnHold());
    QCOMPARE(item.time(), qint64(5000));
    // One pass: a name holding "%2" stays as it is.
    QCOMPARE(item.partyFullName(), QStringLiteral("Ann %2 (201) [Sales]"));
    QVERIFY(item.isActionAvailable(CallAction::Park)); // the PBX reports no actions
    QCOMPARE(CallModelItemData(m_model->index(1, 0)).time(), qint64(0)); // still ringing
    QVERIFY(CallModelItemData(m_model->index(1, 0)).timeString().isEmpty());
    held.connectionTime = QDateTime::currentSecsSinceEpoch() - 75;
    m_model->changeItem(held);
    // A second may pass between the change and the reading.
    const QString shown = item.timeString();
    QVERIFY2(shown == dynamicDurationToString(Duration(75000), DurationUnit::Minute)
                 || shown == dynamicDurationToString(Duration(76000), DurationUnit::Minute),
             qPrintable(shown));
    QVERIFY(CallModelItemData(m_model->index(1, 0)).conferenceGroupId().isEmpty());
    QCOMPARE(partyFullName(QStringLiteral("Ann"), QStringLiteral("201"), QString(), PartyType::Agent),
             QStringLiteral("Ann"));
    QCOMPARE(partyDisplayNameWithoutNumber(QStringLiteral("201"), QStringLiteral("201"),
                                           QStringLiteral("Sales"), PartyType::User),
             QStringLiteral("Sales"));
}

void TestCallModel::timeRefreshCoversExistingRows()
{
    // The refresh runs while the model is ready and has rows.
    m_model->setItemsAndReady(CallInfoList{call(QStringLiteral("c1")), call(QStringLiteral("c2"))}, true);
    QSignalSpy spy(m_model.get(), &QAbstractItemModel::dataChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 3000);
    const QModelIndex from = spy.first().at(0).toModelIndex();
    const QModelIndex to = spy.first().at(1).toModelIndex();
    QCOMPARE(from.column(), int(CallModel::TimeColumn));
    QCOMPARE(to.column(), int(CallModel::TimeColumn));
    QCOMPARE(from.row(), 0);
    QCOMPARE(to.row(), m_model->rowCount() - 1);
}

VESTO_TEST_MAIN(TestCallModel)
#include "tst_callmodel.moc"
