#include "support/testmain.h"

#include "ui/widgets/buttongroup.h"
#include "ui/widgets/standardbutton.h"

#include <QPainter>

namespace {

// The smallest concrete button: a fixed content size, nothing drawn inside.
class PlainButton : public StandardButton
{
public:
    using StandardButton::StandardButton;
    QSize contentSizeHint() const override { return QSize(40, 20); }
    int contentDraws = 0;

protected:
    void drawContent(QPainter *, const QRect &) override { ++contentDraws; }
};

class PlainButtonBuilder : public StandardButtonBuilder
{
public:
    QWidget *createWidget() override { return new PlainButton; }
};

// Records a button's signals in order.
struct SignalLog : QObject
{
    QStringList entries;
    void watch(AbstractButton *button, const QString &name = QString())
    {
        const QString prefix = name.isEmpty() ? QString() : name + QLatin1Char('.');
        connect(button, &AbstractButton::pressed, this,
                [=](PressReason r) { entries << prefix + QStringLiteral("pressed(%1)").arg(int(r)); });
        connect(button, &AbstractButton::clicked, this,
                [=](bool c) { entries << prefix + QStringLiteral("clicked(%1)").arg(c); });
        connect(button, &AbstractButton::toggled, this,
                [=](bool c) { entries << prefix + QStringLiteral("toggled(%1)").arg(c); });
    }
    void watch(ButtonGroup *group)
    {
        connect(group, &ButtonGroup::clicked, this, [=](const QVariant &key, AbstractButton *, bool c) {
            entries << QStringLiteral("group.clicked(%1,%2)").arg(key.toString()).arg(c);
        });
        connect(group, &ButtonGroup::toggled, this, [=](const QVariant &key, AbstractButton *, bool c) {
            entries << QStringLiteral("group.toggled(%1,%2)").arg(key.toString()).arg(c);
        });
    }
};

void doubleClick(QWidget *widget, const QPoint &at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &dbl);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace

class TestButtons : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ControlWidgetBinder::clear(); }

    void signalOrders_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("click") << "click" << false << QStringList{"pressed(1)", "clicked(0)"};
        QTest::newRow("click checkable") << "click" << true << QStringList{"pressed(1)", "toggled(1)", "clicked(1)"};
        QTest::newRow("release outside") << "outside" << false << QStringList{"pressed(1)"};
        QTest::newRow("double click")
            << "double" << false << QStringList{"pressed(1)", "clicked(0)", "pressed(2)"};
        QTest::newRow("right button") << "right" << false << QStringList{};
        QTest::newRow("space") << "space" << true << QStringList{"pressed(3)", "toggled(1)", "clicked(1)"};
        QTest::newRow("programmatic") << "program" << false << QStringList{"pressed(4)", "clicked(0)"};
    }

    void signalOrders()
    {
        QFETCH(QString, action);
        QFETCH(bool, checkable);
        QFETCH(QStringList, expected);
        QWidget window;
        auto *button = new PlainButton(&window);
        button->setCheckable(checkable);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        SignalLog log;
        log.watch(button);
        const QPoint inside(10, 10);
        // The pointer arrives over the button (a move event, whatever the
        // cursor position of an earlier row was).
        QMouseEvent move(QEvent::MouseMove, inside, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        QVERIFY(button->isHover());
        if (action == "click") {
            QTest::mouseClick(button, Qt::LeftButton, {}, inside);
        } else if (action == "outside") {
            QTest::mousePress(button, Qt::LeftButton, {}, inside);
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 200));
            QVERIFY(!button->isPressed());
        } else if (action == "double") {
            doubleClick(button, inside);
        } else if (action == "right") {
            QTest::mouseClick(button, Qt::RightButton, {}, inside);
        } else if (action == "space") {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            button->click();
        }
        QCOMPARE(log.entries, expected);
    }

    void clickRefusals()
    {
        PlainButton button;
        SignalLog log;
        log.watch(&button);
        button.setEnabled(false);
        button.click();
        button.setEnabled(true);
        button.setInteractionFlag(ControlInteractionFlag::PressAccessibleByOther, false);
        button.click();
        QVERIFY(log.entries.isEmpty());
        button.setChecked(true); // not checkable
        QVERIFY(!button.isChecked());
        button.setCheckable(true);
        button.setChecked(true);
        button.setCheckable(false);
        QCOMPARE(log.entries, (QStringList{"toggled(1)", "toggled(0)"}));
        QCOMPARE(button.minimumSizeHint(), button.sizeHint());
        QCOMPARE(button.sizeHint(), QSize(40, 20));
        button.setBorder(Border(3, Qt::red));
        QCOMPARE(button.sizeHint(), QSize(46, 26));
    }

    void checkedToolTip()
    {
        PlainButton button;
        button.setCheckable(true);
        button.setToolTip(QStringLiteral("A"));
        button.setCheckedToolTip(QStringLiteral("B"));
        button.setChecked(true);
        QCOMPARE(button.toolTip(), QStringLiteral("B"));
        button.setChecked(false);
        QCOMPARE(button.toolTip(), QStringLiteral("A"));
        button.setChecked(true);
        button.setToolTip(QStringLiteral("C"));
        QCOMPARE(button.toolTip(), QStringLiteral("C"));
        button.setChecked(false);
        QCOMPARE(button.toolTip(), QStringLiteral("C"));
    }

    void groupOrders()
    {
        ButtonGroup group;
        PlainButton a;
        PlainButton b;
        a.setCheckable(true);
        b.setCheckable(true);
        SignalLog log;
        log.watch(&group);
        group.addButton(QStringLiteral("a"), &a); // empty strong group: checked at once
        QCOMPARE(log.entries, QStringList{"group.toggled(a,1)"});
        group.addButton(QStringLiteral("b"), &b);
        group.addButton(QStringLiteral("other"), &b); // the first key stays
        QCOMPARE(group.buttonKey(&b), QVariant(QStringLiteral("b")));
        log.entries.clear();

        b.click();
        QCOMPARE(log.entries, (QStringList{"group.toggled(b,1)", "group.toggled(a,0)", "group.clicked(b,1)"}));
        log.entries.clear();
        b.click(); // the exclusive checked button refuses to uncheck
        QCOMPARE(log.entries, QStringList{"group.clicked(b,1)"});
        QCOMPARE(group.checkedKey(), QVariant(QStringLiteral("b")));

        group.setCheckMode(CheckMode::Single);
        log.entries.clear();
        b.click();
        QCOMPARE(log.entries, (QStringList{"group.toggled(b,0)", "group.clicked(b,0)"}));
        QVERIFY(!group.checkedKey().isValid());
    }

    void multiGroupLimits()
    {
        ButtonGroup group(CheckMode::Multi);
        group.setCheckLimit(2);
        PlainButton buttons[3];
        for (int i = 0; i < 3; ++i) {
            buttons[i].setCheckable(true);
            group.addButton(i, &buttons[i]);
        }
        QVERIFY(!group.isAnyChecked());
        buttons[0].click();
        buttons[1].click();
        buttons[2].click();
        QCOMPARE(group.checkedKeys(), (QList<QVariant>{1, 2}));
        QVERIFY(!buttons[0].isChecked());

        group.setCheckLimit(0);
        buttons[0].click();
        QCOMPARE(group.checkedButtons().size(), 3);
        group.setCheckMode(CheckMode::Single);
        QCOMPARE(group.checkedKeys(), QList<QVariant>{0});

        QCOMPARE(group.removeButton(QVariant(42)), nullptr);
        QCOMPARE(group.count(), 3);
    }

    void strongGroupRechecksAfterRemoval()
    {
        ButtonGroup group;
        auto *a = new PlainButton;
        PlainButton b;
        a->setCheckable(true);
        b.setCheckable(true);
        group.addButton(1, a);
        group.addButton(2, &b);
        a->click();
        QVERIFY(a->isChecked());
        delete a; // leaves the group; the other one is checked
        QCOMPARE(group.count(), 1);
        QVERIFY(b.isChecked());

        PlainButton plain;
        group.addButton(3, &plain);
        QVERIFY(!plain.isChecked());
    }

    void groupDestructionIsSilent()
    {
        PlainButton a;
        a.setCheckable(true);
        auto *group = new ButtonGroup;
        group->addButton(1, &a);
        QSignalSpy spy(group, &ButtonGroup::toggled);
        delete group;
        QCOMPARE(spy.count(), 0);
        QCOMPARE(a.group(), nullptr);
    }

    void paletteResolution()
    {
        ControlPalette palette;
        QCOMPARE(palette.brush(0, {}).style(), Qt::NoBrush);
        palette.setBrush(0, ControlStateFlag::Hover, Qt::blue);
        QCOMPARE(palette.brush(0, {}).style(), Qt::NoBrush);
        QCOMPARE(palette.brush(0, ControlStateFlag::Hover | ControlStateFlag::Focus).color(), QColor(Qt::blue));
        palette.setBrush(0, ControlStateFlag::Pressed, Qt::green);
        QCOMPARE(palette.brush(0, ControlStateFlag::Hover | ControlStateFlag::Pressed).color(), QColor(Qt::green));

        ControlPalette red;
        red.setBrush(1, {}, QColor(255, 0, 0));
        QCOMPARE(red.brush(1, ControlStateFlag::Disabled).color(), QColor(87, 87, 87));
        red.setBrush(1, ControlStateFlag::Disabled, Qt::yellow);
        QCOMPARE(red.brush(1, ControlStateFlag::Disabled | ControlStateFlag::Hover).color(), QColor(Qt::yellow));

        ControlPalette copy = red;
        QVERIFY(copy.isSharedWith(red));
        QVERIFY(!copy.setBrush(1, {}, QColor(255, 0, 0)));
        QVERIFY(copy.setBrush(1, {}, QBrush()));
        QVERIFY(!copy.isSharedWith(red));
        QCOMPARE(red.brush(1, {}).color(), QColor(255, 0, 0));
        QCOMPARE(copy.brush(1, {}).style(), Qt::NoBrush);

        ControlPalette merged;
        merged.unite(red);
        QVERIFY(merged == red);
        QVERIFY(ControlPalette() == ControlPalette());
    }

    void builderAndPaletteEvents()
    {
        ButtonGroup group;
        QWidget parent;
        parent.setObjectName(QStringLiteral("Panel"));
        PlainButtonBuilder builder;
        builder.setCheckable(true);
        builder.setChecked(true);
        builder.setGroup(&group, QStringLiteral("key"));
        builder.setBrush(StandardButton::BackgroundRole, {}, QBrush(Qt::red));
        builder.setName(QStringLiteral("send")).setParent(&parent);
        auto *button = static_cast<PlainButton *>(builder.build());
        QCOMPARE(button->objectName(), QStringLiteral("PanelsendButton"));
        QVERIFY(button->isChecked());
        QCOMPARE(group.checkedButton(), button);
        QCOMPARE(button->backgroundBrush({}).color(), QColor(Qt::red));

        int paletteEvents = 0;
        struct Counter : QObject
        {
            int *count;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::PaletteChange)
                    ++*count;
                return false;
            }
        } counter;
        counter.count = &paletteEvents;
        button->installEventFilter(&counter);
        button->setBackgroundBrush({}, QBrush(Qt::red));
        QCOMPARE(paletteEvents, 0);
        button->setBackgroundBrush({}, QBrush(Qt::blue));
        QCOMPARE(paletteEvents, 1);
    }

    void paintsBackgroundAndFocusFrame()
    {
        QWidget window;
        auto *button = new PlainButton(&window);
        button->resize(40, 20);
        button->setBackgroundBrush({}, QBrush(Qt::red));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QImage plain = button->grab().toImage();
        QCOMPARE(plain.pixelColor(20, 10), QColor(Qt::red));
        QCOMPARE(button->contentDraws > 0, true);

        button->resize(0, 20);
        const int draws = button->contentDraws;
        button->repaint();
        QCOMPARE(button->contentDraws, draws);
    }

    void listenersFollowTheTarget()
    {
        struct Listener : ControlWidgetListener
        {
            QList<ControlStateFlag> flags;
            void stateFlagChanged(ControlStateFlag flag, bool, const QVariant &, const ControlWidget *) override
            {
                flags << flag;
            }
        };
        PlainButton a;
        PlainButton b;
        const int before = ControlWidgetBinder::bindingCount();
        {
            Listener listener;
            listener.startListen(&a);
            listener.startListen(&a);
            a.setCheckable(true);
            a.setChecked(true);
            QCOMPARE(listener.flags, QList<ControlStateFlag>{ControlStateFlag::Checked});
            listener.startListenOne(&b);
            a.setChecked(false);
            QCOMPARE(listener.flags.size(), 1);
        }
        QCOMPARE(ControlWidgetBinder::bindingCount(), before);
    }
};

VESTO_TEST_MAIN(TestButtons)
#include "tst_buttons.moc"
