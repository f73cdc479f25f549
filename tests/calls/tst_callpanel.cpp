#include "app/base/api/apiinfohandler.h"
#include "app/base/settings/settings.h"
#include "calls/panel/callpanel.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "ui/widgets/menubutton.h"

#include "../support/testmain.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

void click(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, widget->rect().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

class tst_CallPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1")); }

    void init()
    {
        m_hub.reset(new DataManager(nullptr, nullptr));
        m_calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        QVERIFY(m_calls);
        CallInfo call;
        call.id = QStringLiteral("c1");
        call.direction = CallDirection::Incoming;
        call.state = CallState::Ringing;
        call.partyNumber = QStringLiteral("202");
        m_calls->addItem(call);
        m_panel.reset(new CallPanel);
        m_panel->setDataManager(m_hub.get());
        m_panel->setData(QStringLiteral("c1"));
        m_panel->resize(900, 60);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    }

    void cleanup()
    {
        ApiInfoHandler::instance()->setFeature(ApiFeature(16), false);
        m_panel.reset();
        m_hub.reset();
    }

    void buttonsByState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("ringing") << int(CallState::Ringing) << QStringList{"Answer", "EndCall", "Transfer"};
        QTest::newRow("connected") << int(CallState::Connected)
                                   << QStringList{"Hold", "EndCall", "Transfer", "Park"};
        QTest::newRow("held") << int(CallState::OnHold) << QStringList{"Hold", "EndCall", "Transfer", "Park"};
        QTest::newRow("ended") << int(CallState::Disconnected) << QStringList{"EndCall"};
    }
    void buttonsByState()
    {
        QFETCH(int, state);
        QFETCH(QStringList, shown);
        if (state != int(CallState::Ringing))
            m_calls->changeItemState(QStringLiteral("c1"), CallState(state), {}, 0, {}, {});
        QStringList visible;
        for (auto it = m_panel->buttonMap().cbegin(); it != m_panel->buttonMap().cend(); ++it)
            if (it.value()->isVisible())
                visible << it.value()->objectName().mid(9);
        visible.sort();
        shown.sort();
        QCOMPARE(visible, shown);
        QCOMPARE(m_panel->findChild<IconButton *>(QStringLiteral("CallPanelHold"))->isChecked(),
                 state == int(CallState::OnHold));
    }

    void requestsByName()
    {
        QSignalSpy answers(CallBridge::instance(), &CallBridge::answerRequested);
        click(m_panel->findChild<IconButton *>(QStringLiteral("CallPanelAnswer")));
        QCOMPARE(answers.count(), 1);
        m_calls->changeItemState(QStringLiteral("c1"), CallState::Connected, {}, 0, {}, {});
        QSignalSpy holds(CallBridge::instance(), &CallBridge::holdRequested);
        QSignalSpy retrieves(CallBridge::instance(), &CallBridge::retrieveRequested);
        auto *hold = m_panel->findChild<IconButton *>(QStringLiteral("CallPanelHold"));
        click(hold);
        QCOMPARE(holds.count(), 1);
        QVERIFY(!hold->isChecked());
        m_calls->changeItemState(QStringLiteral("c1"), CallState::OnHold, {}, 0, {}, {});
        click(hold);
        QCOMPARE(retrieves.count(), 1);
        QSignalSpy ends(CallBridge::instance(), &CallBridge::endRequested);
        click(m_panel->findChild<IconButton *>(QStringLiteral("CallPanelEndCall")));
        QCOMPARE(ends.at(0).at(0).toString(), QStringLiteral("c1"));
        QSignalSpy closes(m_panel.get(), &AbstractCallPanel::closeRequested);
        m_calls->removeItem(QStringLiteral("c1"));
        QCOMPARE(closes.count(), 1);
    }

    void recordingAndVoicemail()
    {
        CallInfo call = *m_calls->getItem(QStringLiteral("c1"));
        call.state = CallState::Connected;
        call.specialType = SpecialCallType::Vm;
        m_calls->changeItem(call);
        m_calls->changeItemRecordingState(QStringLiteral("c1"), 1,
                                          CallRecordingState(CallRecordingStateFlag::OnDemandAvailable)
                                              | CallRecordingStateFlag::OnDemandActive);
        QVERIFY(m_panel->button(CallActionType::AnswerByRetrieve)->isVisible());
        QVERIFY(m_panel->button(CallActionType::Recording)->isVisible());
        QVERIFY(m_panel->button(CallActionType::Recording)->isChecked());
        QVERIFY(!m_panel->button(CallActionType::AutoRecording)->isVisible());
        // A voicemail call takes no call commands.
        QVERIFY(!m_panel->button(CallActionType::Park)->isVisible());
    }

    void actionList()
    {
        ApiInfoHandler::instance()->setFeature(ApiFeature(16), true);
        m_calls->changeItemState(QStringLiteral("c1"), CallState::OnHold, {}, 0,
                                 {CallAction::Retrieve, CallAction::EndCall}, {});
        QVERIFY(m_panel->button(CallActionType::Hold)->isVisible());
        QVERIFY(!m_panel->button(CallActionType::Transfer)->isVisible());
        QVERIFY(!m_panel->button(CallActionType::Park)->isVisible());
    }

    // The views a button opens go to the owner; one view at a time.
    void operations()
    {
        QList<QPair<int, bool>> calls;
        m_panel->setCallActionHandler([&](CallActionType action, bool checked) { calls.append({int(action), checked}); });
        m_calls->changeItemState(QStringLiteral("c1"), CallState::Connected, {}, 0, {}, {});
        auto *transfer = m_panel->button(CallActionType::Transfer);
        click(transfer);
        QCOMPARE(calls, (QList<QPair<int, bool>>{{int(CallActionType::Transfer), true}}));
        QVERIFY(transfer->isChecked());
        m_panel->actionTriggered(CallActionType::Keypad, true);
        QVERIFY(!transfer->isChecked());
        m_panel->setOperationChecked(CallActionType::Transfer, true);
        QVERIFY(transfer->isChecked());
        m_panel->setOperationChecked(CallActionType::Hold, true);
        QVERIFY(!m_panel->button(CallActionType::Hold)->isChecked());
    }

private:
    std::unique_ptr<DataManager> m_hub;
    CallModel *m_calls = nullptr;
    std::unique_ptr<CallPanel> m_panel;
};

VESTO_TEST_MAIN(tst_CallPanel)
#include "tst_callpanel.moc"
