// The session list's model and proxy over the call model: the column
// layout, the order (ringing first, newest first, source order) and what
// does not reorder.

#include "data/calls/callmodel.h"
#include "data/calls/sessionmodel.h"

#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QStandardItemModel>
#include <QtTest>

namespace {

CallInfo call(const QString &id, CallState state, qint64 time)
{
    CallInfo info;
    info.id = id;
    info.state = state;
    info.partyNumber = QStringLiteral("2") + id;
    info.partyName = QStringLiteral("Name ") + id;
    info.groupName = QStringLiteral("Sales");
    info.startTime = time;
    info.connectionTime = time;
    return info;
}

} // namespace

class TestSessionModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columns();
    void order();
    void timeAloneNeverReorders();
    void stateChangeReorders();
    void onlyCallModelsAreTaken();

private:
    QStringList proxyIds() const;

    std::unique_ptr<CallModel> m_calls;
    std::unique_ptr<SessionModel> m_sessions;
    std::unique_ptr<SessionProxyModel> m_proxy;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

void TestSessionModel::init()
{
    m_calls.reset(new CallModel(nullptr, nullptr, nullptr));
    m_sessions.reset(new SessionModel);
    m_sessions->setSourceModel(ModelType::Call, m_calls.get());
    m_proxy.reset(new SessionProxyModel);
    m_proxy->setSourceModel(m_sessions.get());
    for (QAbstractItemModel *model : {static_cast<QAbstractItemModel *>(m_sessions.get()),
                                      static_cast<QAbstractItemModel *>(m_proxy.get())})
        m_testers.emplace_back(
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    m_calls->addItem(call(QStringLiteral("a"), CallState::Connected, 100));
    m_calls->addItem(call(QStringLiteral("b"), CallState::Connected, 300));
    m_calls->addItem(call(QStringLiteral("c"), CallState::Ringing, 50));
    m_calls->addItem(call(QStringLiteral("d"), CallState::Connected, 300));
}

void TestSessionModel::cleanup()
{
    m_testers.clear();
    m_proxy.reset();
    m_sessions.reset();
    m_calls.reset();
}

QStringList TestSessionModel::proxyIds() const
{
    QStringList ids;
    for (int row = 0; row < m_proxy->rowCount(); ++row)
        ids.append(m_proxy->index(row, SessionModel::IdColumn).data().toString());
    return ids;
}

void TestSessionModel::columns()
{
    QCOMPARE(m_sessions->columnCount(), 15);
    const QModelIndex row = m_sessions->index(0, 0);
    const auto at = [&](int column, int role = Qt::DisplayRole) {
        return m_sessions->index(row.row(), column).data(role);
    };
    QCOMPARE(at(SessionModel::IdColumn).toString(), QStringLiteral("a"));
    QCOMPARE(at(SessionModel::NameColumn).toString(), QStringLiteral("Name a"));
    QCOMPARE(at(SessionModel::NumberColumn).toString(), QStringLiteral("2a"));
    QCOMPARE(at(SessionModel::TimeColumn).toLongLong(), qint64(100));
    QCOMPARE(int(at(SessionModel::StateColumn, Qt::UserRole).value<CallState>()), int(CallState::Connected));
    QCOMPARE(int(at(SessionModel::ActivityColumn, Qt::UserRole).value<SessionActivityType>()),
             int(SessionActivityType::Call));
    QCOMPARE(at(SessionModel::GroupNameColumn).toString(), QStringLiteral("Sales"));
    const SessionModelItemData item(row);
    QCOMPARE(item.partyFullName(), QStringLiteral("Name a (2a) [Sales]"));
    QCOMPARE(item.time(), qint64(100));
    QCOMPARE(SessionModelItemData(m_sessions->index(2, 0)).time(), qint64(0)); // ringing
    QVERIFY(SessionModelItemData(m_sessions->index(2, 0)).timeString().isEmpty());
    QCOMPARE(m_sessions->mapToSourceModel(m_sessions->index(3, 4)), m_calls->index(3, CallModel::PartyTypeColumn));
    QCOMPARE(m_sessions->mapFromSourceModel(m_calls->index(1, CallModel::PartyNumberColumn)),
             m_sessions->index(1, SessionModel::NumberColumn));
}

void TestSessionModel::order()
{
    // Ringing first; then newest first; equal times keep source order.
    QCOMPARE(proxyIds(), (QStringList{"c", "b", "d", "a"}));
}

void TestSessionModel::timeAloneNeverReorders()
{
    CallInfo older = *m_calls->getItem(QStringLiteral("b"));
    older.startTime = 1;
    older.connectionTime = 1;
    m_calls->changeItem(older);
    QCOMPARE(proxyIds(), (QStringList{"c", "b", "d", "a"}));
}

void TestSessionModel::stateChangeReorders()
{
    m_calls->changeItemState(QStringLiteral("c"), CallState::Connected, {}, 0, {}, {});
    // "c" is connected now: ranked by its start, the oldest.
    QCOMPARE(proxyIds(), (QStringList{"b", "d", "a", "c"}));
    m_calls->changeItemState(QStringLiteral("a"), CallState::Ringing, {}, 0, {}, {});
    QCOMPARE(proxyIds().first(), QStringLiteral("a"));
    m_calls->removeItem(QStringLiteral("a"));
    QCOMPARE(proxyIds().size(), 3);
}

void TestSessionModel::onlyCallModelsAreTaken()
{
    CallModel second(nullptr, nullptr, nullptr);
    m_sessions->setSourceModel(ModelType::Call, &second);
    QStandardItemModel other(1, 15);
    m_sessions->setSourceModel(ModelType::AgentChat, &other);
    m_sessions->setSourceModel(ModelType::User, m_calls.get());
    QCOMPARE(m_sessions->rowCount(), 4);
    QCOMPARE(m_sessions->sourceModel(), m_calls.get());
    QCOMPARE(m_sessions->sourceModel(ModelType::AgentChat), nullptr);
}

VESTO_TEST_MAIN(TestSessionModel)
#include "tst_sessionmodel.moc"
