// The session list's row widgets: the row button descriptions, the extra
// text at the right of a row, the borders, the buttons' signals, and the
// picture of a dragged call filled from a call model row.

#include "data/calls/callmodel.h"
#include "data/calls/widgets/calldragdata.h"
#include "data/calls/widgets/calldragitemwidgetdata.h"
#include "data/calls/widgets/sessionitemwidget.h"
#include "data/calls/widgets/sessionmenutype.h"

#include "ui/core/style/applicationcolors.h"
#include "ui/widgets/abstractbutton.h"
#include "ui/widgets/textlabel.h"

#include "core/durationtools.h"
#include "support/testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

CallInfo call(const QString &id, const QString &name, const QString &number, CallState state,
              PartyType partyType = PartyType::User, const QString &groupId = QString(),
              const QString &groupName = QString())
{
    CallInfo info;
    info.id = id;
    info.direction = CallDirection::Incoming;
    info.state = state;
    info.partyName = name;
    info.partyNumber = number;
    info.partyType = partyType;
    info.groupId = groupId;
    info.groupName = groupName;
    return info;
}

ItemViewItemWidgetData *noData()
{
    return nullptr;
}

// The pointer arrives over the button, then presses and releases there.
void click(QWidget *button)
{
    const QPoint inside = button->rect().center();
    QMouseEvent move(QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &move);
    QTest::mouseClick(button, Qt::LeftButton, {}, inside);
}

TextLabel *extraLabel(const SessionItemWidget &widget)
{
    return widget.findChild<TextLabel *>(QStringLiteral("ExtraText"), Qt::FindChildrenRecursively);
}

} // namespace

class TestSessionListWidgets : public QObject
{
    Q_OBJECT

private slots:
    void actionDescriptions_data();
    void actionDescriptions();
    void extraTextAndTime();
    void runningTimeKeepsWidthForSameLength();
    void bordersAndBackground();
    void buttonsEmitRequests();
    void dragPictureFromCallRow_data();
    void dragPictureFromCallRow();
    void callDragValueOfRow();
    void menuTypes_data();
    void menuTypes();
};

void TestSessionListWidgets::actionDescriptions_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("checkedText");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("states");
    QTest::newRow("answer") << 1 << "Answer" << "Answer" << "" << ":/call/images/light/call_answer.svg" << 1;
    QTest::newRow("end call") << 2 << "EndCall" << "End" << "" << ":/call/images/light/call_end.svg" << 1;
    QTest::newRow("more") << 3 << "More" << "More" << "" << ":/View/session_more.svg" << 7;
    QTest::newRow("accept chat") << 4 << "AcceptChat" << "Accept" << "" << ":/Chat/accept.svg" << 7;
    QTest::newRow("chat") << 5 << "Chat" << "Chat" << "" << ":/call/images/light/call_chat_extra.svg" << 1;
    QTest::newRow("end chat") << 6 << "EndChat" << "Decline" << "Disconnect" << ":/Chat/decline.svg" << 7;
    QTest::newRow("hold") << 7 << "Hold" << "Hold" << "Retrieve" << ":/call/images/call_hold_extra.svg" << 13;
    QTest::newRow("connecting") << 8 << "Connecting" << "Connecting..." << ""
                                << ":/call/images/light/call_connecting_extra.svg" << 0;
    QTest::newRow("zero") << 0 << "" << "" << "" << "" << 0;
    QTest::newRow("nine") << 9 << "" << "" << "" << "" << 0;
}

void TestSessionListWidgets::actionDescriptions()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, checkedText);
    QFETCH(QString, icon);
    QFETCH(int, states);
    const auto type = static_cast<SessionItemViewActionType>(value);
    QCOMPARE(getActionName(type), name);
    const TextData texts = getActionTextData(type);
    QCOMPARE(texts.text, text);
    QCOMPARE(texts.checkedText, checkedText);
    const IconDataV2 iconData = getActionIconDataV2(type);
    QCOMPARE(iconData.fileName, icon);
    QCOMPARE(int(iconData.states), states);
}

void TestSessionListWidgets::extraTextAndTime()
{
    SessionItemWidget widget(noData(), nullptr);
    TextLabel *label = extraLabel(widget);
    QVERIFY(label);
    QVERIFY(label->isHidden());

    widget.setTime(0);
    QCOMPARE(widget.extraText(), dynamicDurationToString(Duration(0)));
    QVERIFY(!widget.extraText().isEmpty());
    QVERIFY(!label->isHidden());

    widget.setTime(65);
    QCOMPARE(widget.extraText(), dynamicDurationToString(Duration(65000)));

    widget.setTime(-1);
    QVERIFY(widget.extraText().isEmpty());
    QVERIFY(label->isHidden());

    widget.setExtraText(QStringLiteral("busy"));
    QVERIFY(!label->isHidden());
    widget.setExtraText(QString());
    QVERIFY(label->isHidden());
}

void TestSessionListWidgets::runningTimeKeepsWidthForSameLength()
{
    SessionItemWidget widget(noData(), nullptr);
    TextLabel *label = extraLabel(widget);
    widget.setExtraText(QStringLiteral("01:11"));
    const int narrowDigits = label->width();
    widget.setExtraText(QStringLiteral("08:48"));
    QCOMPARE(label->width(), narrowDigits);
    widget.setExtraText(QStringLiteral("1:08:48"));
    QVERIFY(label->width() > narrowDigits);
}

void TestSessionListWidgets::bordersAndBackground()
{
    SessionItemWidget widget(noData(), nullptr);
    QCOMPARE(widget.border().width, 0.0);
    QCOMPARE(widget.border().rounding.radius, 10.0);
    QCOMPARE(widget.background().color(), QColor(Qt::transparent));

    widget.setActive(true);
    QCOMPARE(widget.border().width, 4.0);
    QCOMPARE(widget.border().brush.color(), QColor(39, 174, 96, 64));
    widget.setActive(false);
    QCOMPARE(widget.border().width, 4.0);
    QCOMPARE(widget.border().brush.color(), QColor(Qt::transparent));

    auto *frame = widget.findChild<DecorationWidget<QWidget> *>();
    QVERIFY(frame);
    QCOMPARE(frame->border().width, 0.0);
    QCOMPARE(frame->border().rounding.radius, 6.0);
    QCOMPARE(frame->background().style(), Qt::NoBrush);
    widget.setInsideBorderColor(Qt::red);
    QCOMPARE(frame->border().width, 2.0);
    QCOMPARE(frame->border().brush.color(), QColor(Qt::red));
    widget.setBackgroundColor(Qt::blue);
    QCOMPARE(frame->background(), QBrush(Qt::blue));
}

void TestSessionListWidgets::buttonsEmitRequests()
{
    SessionItemWidget widget(noData(), nullptr);
    widget.resize(400, 60);
    widget.show();
    QVERIFY(QTest::qWaitForWindowActive(&widget));

    AbstractButton *more = widget.button(SessionItemViewActionType::More);
    AbstractButton *chat = widget.button(SessionItemViewActionType::Chat);
    QVERIFY(more && chat);
    QCOMPARE(more->objectName(), QStringLiteral("More"));
    QCOMPARE(more->toolTip(), QStringLiteral("More"));

    // More first, then the avatar: the More button lies left of the avatar.
    QVERIFY(more->mapTo(&widget, QPoint()).x() < chat->mapTo(&widget, QPoint()).x());

    QSignalSpy menu(&widget, &SessionItemWidget::menuRequested);
    QSignalSpy openChat(&widget, &SessionItemWidget::openChatRequested);
    click(more);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(openChat.count(), 0);
    click(chat);
    QCOMPARE(openChat.count(), 1);
    QCOMPARE(menu.count(), 1);

    widget.setMenuEnabled(false);
    QVERIFY(!widget.menuEnabled());
    click(more);
    QCOMPARE(menu.count(), 1);

    QVERIFY(widget.chatEnabled());
    widget.setChatEnabled(false);
    QVERIFY(!widget.chatEnabled());
    QVERIFY(chat->isHidden());
}

void TestSessionListWidgets::dragPictureFromCallRow_data()
{
    QTest::addColumn<CallInfo>("info");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QColor>("background");
    QTest::newRow("unnamed number")
        << call(QStringLiteral("c"), QString(), QStringLiteral("301"), CallState::Ringing) << "301" << ""
        << ApplicationColors::Inactive;
    QTest::newRow("named through a group")
        << call(QStringLiteral("c"), QStringLiteral("Ann"), QStringLiteral("301"), CallState::Connected,
                PartyType::User, QStringLiteral("g1"), QStringLiteral("Sales"))
        << "Ann" << "Sales" << ApplicationColors::BlueLight;
    QTest::newRow("named without a group")
        << call(QStringLiteral("c"), QStringLiteral("Ann"), QStringLiteral("301"), CallState::Retrieved)
        << "Ann" << "301" << ApplicationColors::BlueLight;
    QTest::newRow("held")
        << call(QStringLiteral("c"), QStringLiteral("Ann"), QStringLiteral("301"), CallState::OnHold)
        << "Ann" << "301" << ApplicationColors::Inactive;
    QTest::newRow("connected agent")
        << call(QStringLiteral("c"), QStringLiteral("Ann"), QStringLiteral("301"), CallState::Connected,
                PartyType::Agent)
        << "Ann (301)" << "301" << ApplicationColors::BlueDark;
}

void TestSessionListWidgets::dragPictureFromCallRow()
{
    QFETCH(CallInfo, info);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QColor, background);

    CallModel model(nullptr, nullptr, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addItem(info);
    QCOMPARE(model.rowCount(), 1);

    auto *data = new CallDragItemWidgetData;
    SessionDragWidget drag(data, nullptr);
    QCOMPARE(drag.dragIndicatorBackground(), QBrush(ApplicationColors::DropIndicator));
    drag.setPixmap(QPixmap(8, 8));
    data->update(model.index(0, 0));
    QCOMPARE(drag.name(), name);
    QCOMPARE(drag.description(), description);
    QCOMPARE(drag.background(), QBrush(background));
    // No party picture in the row: the drag shows an empty avatar, no wait.
    QVERIFY(drag.pixmap().isNull());
}

void TestSessionListWidgets::callDragValueOfRow()
{
    CallModel model(nullptr, nullptr, nullptr);
    CallInfo plain = call(QStringLiteral("p"), QStringLiteral("Ann"), QStringLiteral("301"), CallState::Connected);
    CallInfo conference = call(QStringLiteral("k"), QString(), QStringLiteral("501"), CallState::Connected,
                               PartyType::Conference);
    conference.specialType = SpecialCallType::Conference;
    conference.conferenceId = QStringLiteral("conf-9");
    model.addItem(plain);
    model.addItem(conference);

    QVERIFY(xoGetCallMimeData(QModelIndex()).isEmpty());

    const CallMimeData ordinary = xoGetCallMimeData(model.index(model.getRow(QStringLiteral("p")), 3));
    QCOMPARE(ordinary.id, QStringLiteral("p"));
    QCOMPARE(ordinary.number, QStringLiteral("301"));

    const CallMimeData joined = xoGetCallMimeData(model.index(model.getRow(QStringLiteral("k")), 0));
    QCOMPARE(joined.id, QStringLiteral("k"));
    QCOMPARE(int(joined.specialType), int(SpecialCallType::Conference));
    QVERIFY(!joined.number.isEmpty());
    QVERIFY(joined.number != QStringLiteral("501"));

    // The value travels through a variant (menu row data) unchanged.
    const CallMimeData back = QVariant::fromValue(joined).value<CallMimeData>();
    QCOMPARE(CallMimeData::encode(back), CallMimeData::encode(joined));
    QCOMPARE(back.partyId, joined.partyId);
}

void TestSessionListWidgets::menuTypes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");
    const QString transfer = QStringLiteral(":/call/images/light/call_transfer.svg");
    QTest::newRow("transfer") << 0 << "Transfer" << transfer;
    QTest::newRow("make conference") << 1 << "Conference" << ":/View/conference.svg";
    QTest::newRow("add to conference") << 2 << "Conference" << ":/View/conference.svg";
    QTest::newRow("web conference") << 3 << "Join web conference" << ":/View/conference_service_alt.svg";
    QTest::newRow("participants") << 4 << "Participants" << ":/Call/participants.svg";
    QTest::newRow("add calls") << 5 << "Add calls" << ":/View/add_participants.svg";
    QTest::newRow("chat group participants") << 6 << "Participants" << ":/Call/participants.svg";
    QTest::newRow("inactive participants") << 7 << "Inactive participants" << ":/View/add_participants.svg";
    QTest::newRow("add participants") << 8 << "Add participants" << ":/View/add_participants.svg";
    QTest::newRow("agent chat transfer") << 9 << "Transfer" << transfer;
    QTest::newRow("unknown") << 10 << "" << "";
    QTest::newRow("negative") << -1 << "" << "";
}

void TestSessionListWidgets::menuTypes()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(QString, icon);
    const auto type = static_cast<SessionMenuType>(value);
    QCOMPARE(sessionMenuTypeToUiStr(type), text);
    QCOMPARE(sessionMenuTypeIconPath(type), icon);
    if (icon.isEmpty())
        QVERIFY(sessionMenuTypeToIcon(type).isNull());

    const SessionActionOption finalButton(type);
    QCOMPARE(finalButton.type, SessionItemOption::Action);
    QVERIFY(!finalButton.row.isValid());
}

VESTO_TEST_MAIN(TestSessionListWidgets)
#include "tst_sessionlistwidgets.moc"
