// The session list against a logged-in session under the data hub and the
// test PBX peer: the rows follow the calls, the row requests (answer, hold,
// end) reach the PBX, clicks activate calls, the current row follows the
// current call, and the menu opens only on rows.

#include "../data/fakesoftphone.h"
#include "../data/hubfixture.h"
#include "../data/userpbxfixture.h"

#include "calls/session/sessionitemview.h"
#include "calls/session/sessionmenu.h"
#include "data/calls/callbridge.h"
#include "data/calls/sessionmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"

#include "support/httpstestserver.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace SessionTest;

namespace {

// A menu that has entries for every call row.
class RecordingMenu : public SessionMenu
{
public:
    RecordingMenu()
        : SessionMenu(new SessionMenuPrivate, nullptr)
    {
    }
    bool canShow(const QModelIndex &row) const override
    {
        asked.append(row);
        return row.isValid();
    }
    mutable QList<QPersistentModelIndex> asked;
};

} // namespace

class TestSessionItemView : public QObject, public HubFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rowsFollowTheCalls();
    void rowRequestsReachThePbx();
    void clickActivatesTheCall();
    void currentRowFollowsTheCurrentCall();
    void menuOpensOnRowsOnly();
    void callDroppedOnAnotherTransfersIt();
    void moveAfterPressOnEmptySpaceSelectsNothing();

private:
    QModelIndex viewRow(const QString &callId) const;
    QString ringingCall();

    std::unique_ptr<SessionItemView> m_view;
    std::unique_ptr<QAbstractItemModelTester> m_proxyTester;
    int m_nextCall = 0;
};

void TestSessionItemView::initTestCase()
{
    QVERIFY(createHub(UserPbx::book(3)));
    QVERIFY(logInHub(QStringLiteral("session-list-tests")));
}

void TestSessionItemView::init()
{
    m_view.reset(new SessionItemView);
    m_view->resize(400, 500);
    m_view->setDataManager(m_hub.get());
    m_proxyTester.reset(
        new QAbstractItemModelTester(m_view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    m_peer->clearReceived();
}

void TestSessionItemView::cleanup()
{
    clearCalls();
    m_proxyTester.reset();
    m_view.reset();
}

void TestSessionItemView::cleanupTestCase()
{
    destroyHub();
}

QModelIndex TestSessionItemView::viewRow(const QString &callId) const
{
    QAbstractItemModel *model = m_view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == callId)
            return model->index(row, 1);
    }
    return QModelIndex();
}

QString TestSessionItemView::ringingCall()
{
    const std::string id = "s" + std::to_string(++m_nextCall);
    m_peer->pushEvent(deliveredEvent(id, "305", Extension, false));
    const QString callId = QString::fromStdString(id);
    return waitForState(callId, CallState::Ringing) ? callId : QString();
}

void TestSessionItemView::rowsFollowTheCalls()
{
    QVERIFY(m_view->objectName().contains(QLatin1String("Session")));
    QCOMPARE(qobject_cast<SessionModel *>(m_view->proxyModel()->sourceModel()),
             ModelGlobalAccess::model(ModelType::Session));
    // A second hub hand-over keeps the same source.
    m_view->setDataManager(m_hub.get());
    QCOMPARE(m_view->proxyModel()->sourceModel(), ModelGlobalAccess::model(ModelType::Session));

    const QString callId = ringingCall();
    QVERIFY(!callId.isEmpty());
    QTRY_VERIFY(viewRow(callId).isValid());
    QCOMPARE(viewRow(callId).sibling(viewRow(callId).row(), 3).data().toString(), QStringLiteral("305"));
    clearCalls();
    QVERIFY(!viewRow(callId).isValid());
}

void TestSessionItemView::rowRequestsReachThePbx()
{
    const QString callId = ringingCall();
    QVERIFY(!callId.isEmpty());
    const std::string id = callId.toStdString();
    CallItemDelegate *rows = m_view->callDelegate();
    QSignalSpy byRetrieve(CallBridge::instance(), &CallBridge::answerByRetrieveRequested);

    // The answer button answers a ringing call.
    rows->answerCall(viewRow(callId));
    QCOMPARE(waitForRequests("AnswerCall").size(), std::size_t(1));
    QCOMPARE(byRetrieve.count(), 0);
    m_peer->pushEvent(establishedEvent(id, "305", Extension, false));
    QVERIFY(waitForState(callId, CallState::Connected));

    // The hold button holds a connected call and retrieves a held one.
    m_peer->clearReceived();
    rows->hold(viewRow(callId));
    QCOMPARE(waitForRequests("HoldCall").size(), std::size_t(1));
    QVERIFY(m_peer->receivedWithRoot("RetrieveCall").empty());
    m_peer->pushEvent(heldEvent(id));
    QVERIFY(waitForState(callId, CallState::OnHold));
    m_peer->clearReceived();
    rows->hold(viewRow(callId));
    QCOMPARE(waitForRequests("RetrieveCall").size(), std::size_t(1));
    QVERIFY(m_peer->receivedWithRoot("HoldCall").empty());

    // On a call that is not ringing, the answer button answers by retrieving
    // (the hub sends that to the PBX as an answer of the call).
    m_peer->clearReceived();
    rows->answerCall(viewRow(callId));
    QCOMPARE(byRetrieve.count(), 1);
    QCOMPARE(byRetrieve.first().first().toString(), callId);
    QCOMPARE(waitForRequests("AnswerCall").size(), std::size_t(1));

    m_peer->clearReceived();
    rows->endCall(viewRow(callId));
    QCOMPARE(waitForRequests("ClearConnection").size(), std::size_t(1));

    // Invalid rows ask nothing.
    m_peer->clearReceived();
    rows->answerCall(QModelIndex());
    rows->hold(QModelIndex());
    rows->endCall(QModelIndex());
    QCoreApplication::processEvents();
    QVERIFY(m_peer->receivedWithRoot("AnswerCall").empty());
    QVERIFY(m_peer->receivedWithRoot("HoldCall").empty());
}

void TestSessionItemView::clickActivatesTheCall()
{
    const QString callId = ringingCall();
    QVERIFY(!callId.isEmpty());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_VERIFY(viewRow(callId).isValid());
    QSignalSpy activated(CallBridge::instance(), &CallBridge::activateRequested);

    const QRect rect = m_view->visualRect(viewRow(callId));
    QVERIFY(rect.isValid());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(activated.count(), 1);
    const QModelIndex callRow = activated.first().first().value<QModelIndex>();
    QCOMPARE(callRow.model(), m_calls);
    QCOMPARE(callRow.sibling(callRow.row(), CallModel::IdColumn).data().toString(), callId);

    // Return on the current row activates it too; a click on empty space
    // activates nothing.
    m_view->setCurrentIndex(viewRow(callId));
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QCOMPARE(activated.count(), 2);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(5, m_view->viewport()->height() - 3));
    QCOMPARE(activated.count(), 2);
}

void TestSessionItemView::currentRowFollowsTheCurrentCall()
{
    const QString callId = ringingCall();
    QVERIFY(!callId.isEmpty());
    QTRY_VERIFY(viewRow(callId).isValid());
    m_view->currentCallIndexChanged(m_calls->getIndex(callId, 0));
    QCOMPARE(m_view->currentIndex(), viewRow(callId));
    m_view->currentCallIndexChanged(QModelIndex());
    QVERIFY(!m_view->currentIndex().isValid());
}

void TestSessionItemView::menuOpensOnRowsOnly()
{
    auto *menu = new RecordingMenu;
    m_view->setCallMenu(menu);
    QCOMPARE(menu->parent(), m_view.get());
    m_view->setDataManager(m_hub.get());
    QCOMPARE(menu->dataManager(), m_hub.get());

    const QString callId = ringingCall();
    QVERIFY(!callId.isEmpty());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_VERIFY(viewRow(callId).isValid());
    QVERIFY(m_view->isMenuAvailable(viewRow(callId)));
    QCOMPARE(menu->asked.last().model(), m_calls);

    // A right click on empty space shows nothing.
    emit m_view->customContextMenuRequested(QPoint(5, m_view->viewport()->height() - 3));
    QVERIFY(!menu->isVisible());

    // The row's More button opens the menu for the row's call.
    m_view->callDelegate()->showMenu(viewRow(callId));
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->row().model(), m_calls);
    QCOMPARE(menu->row().data().toString(), callId);
    menu->hide();

    const QRect rect = m_view->visualRect(viewRow(callId));
    emit m_view->customContextMenuRequested(rect.center());
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), m_view->viewport()->mapToGlobal(rect.center() + QPoint(10, 6)));
    menu->hide();
}

void TestSessionItemView::callDroppedOnAnotherTransfersIt()
{
    m_peer->pushEvent(deliveredEvent("v1", "320", Extension, false));
    m_peer->pushEvent(establishedEvent("v1", "320", Extension, false));
    QVERIFY(waitForState(QStringLiteral("v1"), CallState::Connected));
    m_peer->pushEvent(heldEvent("v1"));
    QVERIFY(waitForState(QStringLiteral("v1"), CallState::OnHold));
    m_peer->pushEvent(deliveredEvent("v2", "321", Extension, false));
    m_peer->pushEvent(establishedEvent("v2", "321", Extension, false));
    QVERIFY(waitForState(QStringLiteral("v2"), CallState::Connected));
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_VERIFY(viewRow(QStringLiteral("v2")).isValid());
    m_peer->clearReceived();

    std::unique_ptr<QMimeData> dragged(m_calls->mimeData({m_calls->getIndex(QStringLiteral("v1"))}));
    QVERIFY(dragged);
    const QPoint target = m_view->visualRect(viewRow(QStringLiteral("v2"))).center();

    // A drag from another program (an event without source widget) is refused.
    QDragEnterEvent enter(target, Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(target, Qt::CopyAction | Qt::MoveAction, dragged.get(), Qt::LeftButton, {});
    QApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCoreApplication::processEvents();
    QVERIFY(m_peer->receivedWithRoot("TransferCall").empty());

    // The view's own drop path (its proxy, the session model, the call
    // model) transfers the dragged call to the target's party.
    const QModelIndex row = viewRow(QStringLiteral("v2"));
    QVERIFY(m_view->model()->canDropMimeData(dragged.get(), Qt::CopyAction, row.row(), row.column(), QModelIndex()));
    QVERIFY(m_view->model()->dropMimeData(dragged.get(), Qt::CopyAction, row.row(), row.column(), QModelIndex()));
    QCOMPARE(waitForRequests("TransferCall").size(), std::size_t(1));
}

void TestSessionItemView::moveAfterPressOnEmptySpaceSelectsNothing()
{
    const QString callId = ringingCall();
    QVERIFY(!callId.isEmpty());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    QTRY_VERIFY(viewRow(callId).isValid());
    QWidget *viewport = m_view->viewport();
    const QPoint empty(5, viewport->height() - 3);
    QVERIFY(!m_view->indexAt(empty).isValid());

    // Pressed on empty space and moved onto the row: nothing is selected.
    m_view->selectionModel()->clear();
    const QPoint onRow = m_view->visualRect(viewRow(callId)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, empty);
    QMouseEvent move(QEvent::MouseMove, onRow, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QVERIFY(m_view->selectionModel()->selectedIndexes().isEmpty());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, onRow);
}

VESTO_TEST_MAIN(TestSessionItemView)
#include "tst_sessionitemview.moc"
