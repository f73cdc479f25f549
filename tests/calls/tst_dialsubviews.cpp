#include "calls/dial/dialcallpanelactionwidget.h"
#include "calls/dial/dialkeypad.h"
#include "calls/dial/dialkeypadview.h"
#include "ui/widgets/toolbutton.h"

#include "../support/testmain.h"

#include <QGridLayout>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

void hover(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, widget->rect().center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void click(QWidget *widget)
{
    hover(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

class PlainSubView : public DialSubView
{
public:
    PlainSubView()
        : DialSubView(std::nullopt)
    {
    }
    void reset() override {}
};

} // namespace

class tst_DialSubViews : public QObject
{
    Q_OBJECT

private slots:
    void controlsByName()
    {
        DialCallPanelActionWidget widget;
        for (const char *name : {"Mute", "Keypad", "AddCall", "Transfer", "Hold", "Park", "AutoRecording",
                                 "EndCall", "Answer", "Recording"})
            QVERIFY2(widget.findChild<ToolButton *>(QLatin1String(name)), name);
        QCOMPARE(widget.button(CallActionType::Hold)->text(), QStringLiteral("Hold"));
        QCOMPARE(widget.button(CallActionType::Hold)->checkedText(), QStringLiteral("Retrieve"));
        QCOMPARE(widget.button(CallActionType::AddCall)->text(), QStringLiteral("New call"));
    }

    void clicks_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<bool>("checkedAfter");
        // Hold and mute keep their state: the owner sets it from the call.
        QTest::newRow("hold on hold") << int(CallActionType::Hold) << true << true << true;
        QTest::newRow("hold talking") << int(CallActionType::Hold) << false << false << false;
        QTest::newRow("mute") << int(CallActionType::Mute) << false << false << false;
        // The recording controls flip and report the new state.
        QTest::newRow("recording") << int(CallActionType::Recording) << false << true << true;
        QTest::newRow("auto recording") << int(CallActionType::AutoRecording) << true << false << false;
        QTest::newRow("park") << int(CallActionType::Park) << false << false << false;
    }
    void clicks()
    {
        QFETCH(int, action);
        QFETCH(bool, checkedBefore);
        QFETCH(bool, reported);
        QFETCH(bool, checkedAfter);
        const auto type = CallActionType(action);
        DialCallPanelActionWidget widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.setChecked(type, checkedBefore);
        QList<QPair<int, bool>> reports;
        connect(&widget, &DialCallPanelActionWidget::triggered, this,
                [&](CallActionType t, bool checked) { reports.append({int(t), checked}); });
        click(widget.button(type));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.at(0).first, action);
        QCOMPARE(reports.at(0).second, reported);
        QCOMPARE(widget.isChecked(type), checkedAfter);
    }

    void endControlMoves()
    {
        DialCallPanelActionWidget widget;
        auto *grid = widget.findChild<QGridLayout *>();
        QVERIFY(grid);
        auto columnOf = [&](QWidget *w) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
            return QPair<int, int>(row, column);
        };
        QWidget *end = widget.button(CallActionType::EndCall);
        QCOMPARE(columnOf(end), qMakePair(2, 2));
        widget.moveEndCallButton(Qt::AlignLeft);
        QCOMPARE(columnOf(end), qMakePair(2, 1));
        widget.moveEndCallButton(Qt::AlignCenter);
        QCOMPARE(columnOf(end), qMakePair(2, 2));
        QCOMPARE(columnOf(widget.button(CallActionType::Hold)), qMakePair(1, 2));
    }

    void answerMenu()
    {
        DialCallPanelActionWidget widget;
        QPointer<QMenu> first = new QMenu(&widget);
        QPointer<QMenu> second = new QMenu(&widget);
        widget.setAnswerButtonMenu(first);
        QCOMPARE(widget.button(CallActionType::Answer)->menu(), first.data());
        widget.setAnswerButtonMenu(second);
        QCOMPARE(widget.button(CallActionType::Answer)->menu(), second.data());
        QTRY_VERIFY(first.isNull());
        widget.setAnswerButtonMenu(nullptr);
        QCOMPARE(widget.button(CallActionType::Answer)->menu(), nullptr);
        QTRY_VERIFY(second.isNull());
    }

    void actionData()
    {
        DialCallPanelActionWidget widget;
        widget.setButtonActionData(CallActionType::Answer,
                                   ActionData(ActionDataInterface<BasicCallAction::Value>{CallActionType::AnswerByRetrieve},
                                              IconTheme::Default));
        auto *answer = widget.button(CallActionType::Answer);
        QCOMPARE(answer->objectName(), QStringLiteral("AnswerByRetrieve"));
        QCOMPARE(answer->toolTip(), QStringLiteral("Retrieve"));
    }

    void keypadView()
    {
        DialKeypadView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.backButton());
        QCOMPARE(view.backButton()->text(), QStringLiteral("Keypad"));
        QSignalSpy keys(&view, &DialKeypadView::triggered);
        QSignalSpy back(&view, &DialSubView::backRequested);
        for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_NumberSign})
            view.keypad()->activated(key);
        QCOMPARE(keys.count(), 3);
        QCOMPARE(view.digits(), QStringLiteral("12#"));
        view.reset();
        QCOMPARE(view.digits(), QString());
        click(view.backButton());
        QCOMPARE(back.count(), 1);
    }

    void subViewWithoutAction()
    {
        PlainSubView view;
        QCOMPARE(view.backButton(), nullptr);
        QCOMPARE(view.findChild<ToolButton *>(), nullptr);
    }
};

VESTO_TEST_MAIN(tst_DialSubViews)
#include "tst_dialsubviews.moc"
