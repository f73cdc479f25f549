#include "app/base/api/apiinfohandler.h"
#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "calls/dial/dialcallpanel.h"
#include "calls/dial/dialcallpanelactionwidget.h"
#include "calls/dial/dialkeypad.h"
#include "calls/dial/dialphonenumberfield.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/hub/datamanager.h"
#include "data/hub/globalaccess.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/toolbutton.h"

#include "../support/testmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

void click(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, widget->rect().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

CallInfo call(const QString &id, CallDirection direction, CallState state, const QString &number,
              const QString &name = QString())
{
    CallInfo info;
    info.id = id;
    info.direction = direction;
    info.state = state;
    info.partyNumber = number;
    info.partyName = name;
    return info;
}

} // namespace

class tst_DialCallPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Settings::setDefaultProfileKey(QStringLiteral("alice/pbx1")); }

    void init()
    {
        Settings(Settings::ProfileScope).remove(cRecentNumber);
        m_hub.reset(new DataManager(nullptr, nullptr));
        m_calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        QVERIFY(m_calls);
        m_panel.reset(new DialCallPanel);
        m_panel->setDataManager(m_hub.get());
        m_panel->resize(360, 560);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        m_number = m_panel->findChild<QLineEdit *>(QStringLiteral("Number"));
        m_callButton = m_panel->findChild<AbstractButton *>(QStringLiteral("Call"));
        QVERIFY(m_number && m_callButton);
    }

    void cleanup()
    {
        ApiInfoHandler::instance()->setFeature(ApiFeature(16), false);
        m_panel.reset();
        m_hub.reset();
    }

    // An empty field recalls the recent number; the next press dials it.
    void recentNumberThenCall()
    {
        Settings(Settings::ProfileScope).setValue(cRecentNumber, QStringLiteral("5550100"));
        QSignalSpy spy(CallBridge::instance(), &CallBridge::callRequested);
        click(m_callButton);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(m_number->text(), QStringLiteral("5550100"));
        click(m_callButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{QStringLiteral("5550100"), QString()}));
    }

    void blanksTrimmedAndReturn()
    {
        QSignalSpy spy(CallBridge::instance(), &CallBridge::callRequested);
        QTest::keyClicks(m_number, QStringLiteral("  201 "));
        QTest::keyClick(m_number, Qt::Key_Return);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("201"));
    }

    void keypadInsertsAtCursor()
    {
        QTest::keyClicks(m_number, QStringLiteral("13"));
        m_number->setCursorPosition(1);
        DialKeypad *keypad = nullptr;
        for (DialKeypad *k : m_panel->findChildren<DialKeypad *>())
            if (k->isVisible())
                keypad = k;
        QVERIFY(keypad);
        keypad->activated(Qt::Key_2);
        keypad->activated(Qt::Key_Asterisk);
        QCOMPARE(m_number->text(), QStringLiteral("12*3"));
        // "#" is no phone character: the field refuses it.
        keypad->activated(Qt::Key_NumberSign);
        QCOMPARE(m_number->text(), QStringLiteral("12*3"));
    }

    // An outgoing call becomes current: the controls replace the keypad and
    // the field shows the call; its end brings the dialler back.
    void outgoingCallFollowed()
    {
        QTest::keyClicks(m_number, QStringLiteral("202"));
        m_calls->addItem(call(QStringLiteral("c1"), CallDirection::Outgoing, CallState::Started,
                              QStringLiteral("202"), QStringLiteral("Bruno Keller")));
        auto *actions = m_panel->findChild<DialCallPanelActionWidget *>();
        QVERIFY(actions->isVisible());
        QVERIFY(!m_number->isVisible());
        auto *field = m_panel->findChild<DialPhoneNumberField *>();
        QCOMPARE(field->mode(), DialPhoneNumberField::CallMode);
        QCOMPARE(field->number(), QString());
        QCOMPARE(field->name(), QStringLiteral("Bruno Keller"));
        QCOMPARE(field->description(), QStringLiteral("Calling..."));
        QVERIFY(!actions->button(CallActionType::Answer)->isVisibleTo(actions));
        QVERIFY(!actions->button(CallActionType::Hold)->isEnabled());

        m_calls->changeItemState(QStringLiteral("c1"), CallState::Connected, {}, 0, {}, {});
        QVERIFY(actions->button(CallActionType::Hold)->isEnabled());
        QVERIFY(actions->button(CallActionType::Park)->isEnabled());

        QSignalSpy ends(CallBridge::instance(), &CallBridge::endRequested);
        click(actions->button(CallActionType::EndCall));
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0).at(0).toString(), QStringLiteral("c1"));

        m_calls->removeItem(QStringLiteral("c1"));
        QVERIFY(m_number->isVisible());
        QCOMPARE(field->mode(), DialPhoneNumberField::EditMode);
        QCOMPARE(m_number->text(), QString());
    }

    // The call controls as a user sees them: saved for a look, checked loosely.
    void callModeScreenshot()
    {
        m_calls->addItem(call(QStringLiteral("c1"), CallDirection::Outgoing, CallState::Started,
                              QStringLiteral("5550100"), QStringLiteral("Weather Line")));
        m_calls->changeItemState(QStringLiteral("c1"), CallState::OnHold, {}, 0, {}, {});
        const QImage image = m_panel->grab().toImage();
        QVERIFY(image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/dialcallpanel-call.png")));
        auto *actions = m_panel->findChild<DialCallPanelActionWidget *>();
        for (CallActionType action : {CallActionType::Mute, CallActionType::Keypad, CallActionType::Hold,
                                      CallActionType::Park, CallActionType::EndCall}) {
            QWidget *control = actions->button(action);
            QVERIFY(control->isVisible());
            QVERIFY(m_panel->rect().contains(control->mapTo(m_panel.get(), control->rect().bottomRight())));
        }
    }

    // A panel made before the data hub follows calls once it is given one.
    void madeBeforeHub()
    {
        m_panel.reset();
        m_hub.reset();
        DialCallPanel early;
        m_hub.reset(new DataManager(nullptr, nullptr));
        m_calls = qobject_cast<CallModel *>(ModelGlobalAccess::model(ModelType::Call));
        early.setDataManager(m_hub.get());
        m_calls->addItem(call(QStringLiteral("c9"), CallDirection::Outgoing, CallState::Started, QStringLiteral("202")));
        QCOMPARE(early.itemIndex().data().toString(), QStringLiteral("c9"));
        QCOMPARE(early.findChild<DialPhoneNumberField *>()->mode(), DialPhoneNumberField::CallMode);
    }

    void holdAndRetrieve()
    {
        m_calls->addItem(call(QStringLiteral("c1"), CallDirection::Outgoing, CallState::Started, QStringLiteral("202")));
        m_calls->changeItemState(QStringLiteral("c1"), CallState::OnHold, {}, 0, {}, {});
        auto *actions = m_panel->findChild<DialCallPanelActionWidget *>();
        auto *hold = actions->button(CallActionType::Hold);
        QVERIFY(hold->isChecked());
        QCOMPARE(hold->currentText(), QStringLiteral("Retrieve"));
        QSignalSpy retrieves(CallBridge::instance(), &CallBridge::retrieveRequested);
        QSignalSpy holds(CallBridge::instance(), &CallBridge::holdRequested);
        click(hold);
        QCOMPARE(retrieves.count(), 1);
        QCOMPARE(holds.count(), 0);
        // The state, not the click, unchecks it.
        QVERIFY(hold->isChecked());
        m_calls->changeItemState(QStringLiteral("c1"), CallState::Retrieved, {}, 0, {}, {});
        QVERIFY(!hold->isChecked());
        click(hold);
        QCOMPARE(holds.count(), 1);
    }

    // With the PBX's per-call action list the controls follow the list; a
    // held call lists retrieve, which keeps the hold control usable.
    void actionList()
    {
        ApiInfoHandler::instance()->setFeature(ApiFeature(16), true);
        m_calls->addItem(call(QStringLiteral("c1"), CallDirection::Outgoing, CallState::Started, QStringLiteral("202")));
        auto *actions = m_panel->findChild<DialCallPanelActionWidget *>();
        m_calls->changeItemState(QStringLiteral("c1"), CallState::Connected, {}, 0,
                                 {CallAction::Hold, CallAction::Transfer}, {});
        QVERIFY(actions->button(CallActionType::Hold)->isEnabled());
        QVERIFY(!actions->button(CallActionType::Hold)->isChecked());
        QVERIFY(!actions->button(CallActionType::EndCall)->isEnabled());
        QVERIFY(!actions->button(CallActionType::Park)->isEnabled());
        m_calls->changeItemState(QStringLiteral("c1"), CallState::OnHold, {}, 0,
                                 {CallAction::Retrieve, CallAction::EndCall}, {});
        QVERIFY(actions->button(CallActionType::Hold)->isEnabled());
        QVERIFY(actions->button(CallActionType::Hold)->isChecked());
        QVERIFY(actions->button(CallActionType::EndCall)->isEnabled());
        ApiInfoHandler::instance()->setFeature(ApiFeature(16), false);
    }

    void incomingRinging()
    {
        m_calls->addItem(call(QStringLiteral("c2"), CallDirection::Incoming, CallState::Ringing, QStringLiteral("203")));
        m_panel->setIndex(m_calls->index(0, 0));
        auto *actions = m_panel->findChild<DialCallPanelActionWidget *>();
        auto *field = m_panel->findChild<DialPhoneNumberField *>();
        QCOMPARE(field->description(), QStringLiteral("Incoming..."));
        auto *answer = actions->button(CallActionType::Answer);
        QVERIFY(answer->isVisibleTo(actions));
        QCOMPARE(answer->toolTip(), QStringLiteral("Answer"));
        auto *grid = actions->findChild<QGridLayout *>();
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(actions->button(CallActionType::EndCall)), &row, &column, &rowSpan,
                              &columnSpan);
        QCOMPARE(column, 1);
        QSignalSpy answers(CallBridge::instance(), &CallBridge::answerRequested);
        click(answer);
        QCOMPARE(answers.count(), 1);
        QCOMPARE(answers.at(0).at(0).toString(), QStringLiteral("c2"));
    }

    void voicemailDescription()
    {
        CallInfo info = call(QStringLiteral("c3"), CallDirection::Outgoing, CallState::Started, QStringLiteral("voicemail"));
        info.specialType = SpecialCallType::Vm;
        m_calls->addItem(info);
        auto *field = m_panel->findChild<DialPhoneNumberField *>();
        QCOMPARE(field->description(), QStringLiteral("Voicemail..."));
        info.state = CallState::Connected;
        info.connectionTime = QDateTime::currentSecsSinceEpoch();
        m_calls->changeItem(info);
        QCOMPARE(int(m_calls->index(0, CallModel::SpecialTypeColumn).data().value<SpecialCallType>()), int(SpecialCallType::Vm));
        QCOMPARE(field->description(), QStringLiteral("Voicemail..."));
    }

    void keypadViewSendsDtmf()
    {
        m_calls->addItem(call(QStringLiteral("c1"), CallDirection::Outgoing, CallState::Started, QStringLiteral("202")));
        auto *actions = m_panel->findChild<DialCallPanelActionWidget *>();
        auto *keypadButton = actions->button(CallActionType::Keypad);
        keypadButton->setEnabled(true);
        click(keypadButton);
        auto *back = m_panel->findChild<ToolButton *>(QStringLiteral("Back"));
        QVERIFY(back && back->isVisible());
        QSignalSpy dtmf(CallBridge::instance(), &CallBridge::sendDtmfRequested);
        const QList<DialKeypad *> keypads = m_panel->findChildren<DialKeypad *>();
        DialKeypad *inCall = nullptr;
        for (DialKeypad *k : keypads)
            if (k->isVisible())
                inCall = k;
        QVERIFY(inCall);
        inCall->activated(Qt::Key_7);
        QCOMPARE(dtmf.count(), 1);
        QCOMPARE(dtmf.at(0), (QList<QVariant>{QStringLiteral("c1"), 7}));
        // A change of the followed call closes the keypad view.
        m_calls->removeItem(QStringLiteral("c1"));
        QVERIFY(!back->isVisible());
    }

private:
    std::unique_ptr<DataManager> m_hub;
    CallModel *m_calls = nullptr;
    std::unique_ptr<DialCallPanel> m_panel;
    QLineEdit *m_number = nullptr;
    AbstractButton *m_callButton = nullptr;
};

VESTO_TEST_MAIN(tst_DialCallPanel)
#include "tst_dialcallpanel.moc"
