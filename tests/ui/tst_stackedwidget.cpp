#include "support/testmain.h"

#include "ui/layouts/stackedlayout.h"
#include "ui/widgets/stackedwidget.h"

namespace {

// Records every signal of a stack as "signal:name".
struct StackLog : QObject
{
    QStringList entries;
    explicit StackLog(StackedWidget *stack)
    {
        const auto add = [this](const char *signal) {
            return [this, signal](QWidget *w) { entries << QStringLiteral("%1:%2").arg(signal, w->objectName()); };
        };
        connect(stack, &StackedWidget::widgetPushingStarted, this, add("pushing"));
        connect(stack, &StackedWidget::widgetPushed, this, add("pushed"));
        connect(stack, &StackedWidget::widgetPoppingStarted, this, add("popping"));
        connect(stack, &StackedWidget::widgetPopped, this, add("popped"));
        connect(stack, &StackedWidget::widgetInserted, this, add("inserted"));
        connect(stack, &StackedWidget::widgetRemoved, this, add("removed"));
    }
};

QWidget *page(const QString &name, QWidget *parent = nullptr)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setMinimumSize(100, 80);
    return widget;
}

} // namespace

class TestStackedWidget : public QObject
{
    Q_OBJECT

private slots:
    void atOnceWhileHidden()
    {
        StackedWidget stack;
        StackLog log(&stack);
        QWidget *a = page("a", &stack);
        QWidget *b = page("b", &stack);
        stack.pushWidget(a);
        stack.pushWidget(b);
        QCOMPARE(log.entries, (QStringList{"pushing:a", "pushed:a", "pushing:b", "pushed:b"}));
        QVERIFY(a->isHidden());
        QVERIFY(!b->isHidden());
        QCOMPARE(stack.topWidget(), b);
        log.entries.clear();
        stack.popWidget();
        QCOMPARE(log.entries, (QStringList{"popping:b", "popped:b"}));
        QVERIFY(b->isHidden());
        QVERIFY(!a->isHidden());
        QCOMPARE(b->parent(), &stack); // never deleted by the stack
    }

    void popToIndexOrders()
    {
        StackedWidget stack;
        for (const char *name : {"a", "b", "c"})
            stack.pushWidget(page(name, &stack), false);
        StackLog log(&stack);
        stack.popToIndex(-5, false);
        QCOMPARE(log.entries, (QStringList{"popping:c", "popping:b", "popping:a", "popped:c", "popped:b",
                                          "popped:a"}));
        QCOMPARE(stack.count(), 0);

        for (const char *name : {"a", "b", "c", "d"})
            stack.pushWidget(page(name, &stack), false);
        log.entries.clear();
        stack.popToIndex(1, false);
        QCOMPARE(log.entries, (QStringList{"popping:d", "popping:c", "popped:d", "popped:c"}));
        QCOMPARE(stack.topWidget()->objectName(), QStringLiteral("b"));
        stack.popToIndex(5, false);
        QCOMPARE(stack.count(), 2);
    }

    void animatedWhileShown()
    {
        QWidget window;
        window.resize(300, 200);
        auto *stack = new StackedWidget(&window);
        stack->resize(300, 200);
        QWidget *a = page("a", stack);
        QWidget *b = page("b", stack);
        stack->pushWidget(a, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StackLog log(stack);
        stack->pushWidget(b, true);
        QCOMPARE(log.entries, QStringList{"pushing:b"});
        QVERIFY(stack->isAnimating());
        QVERIFY(!a->isHidden()); // uncovered while b slides in
        QVERIFY(b->x() > 0);
        QTRY_COMPARE(log.entries, (QStringList{"pushing:b", "pushed:b"}));
        QCOMPARE(b->pos(), QPoint(0, 0));
        QVERIFY(a->isHidden());

        // A pop while the top is still sliding in reverses it; its push ends
        // before the pop does.
        QWidget *c = page("c", stack);
        log.entries.clear();
        stack->pushWidget(c, true);
        QVERIFY(stack->isAnimating());
        stack->popWidget(true);
        QTRY_VERIFY(log.entries.contains("popped:c"));
        QCOMPARE(log.entries, (QStringList{"pushing:c", "popping:c", "pushed:c", "popped:c"}));
        QVERIFY(c->isHidden());
        QVERIFY(!b->isHidden());
    }

    void insertAndRemove()
    {
        StackedWidget stack;
        QWidget *a = page("a", &stack);
        QWidget *b = page("b", &stack);
        stack.pushWidget(a, false);
        stack.pushWidget(b, false);
        StackLog log(&stack);
        QWidget *first = page("first", &stack);
        stack.insertWidget(0, first);
        QCOMPARE(stack.indexOf(first), 0);
        QVERIFY(first->isHidden());
        QWidget *middle = page("middle", &stack);
        stack.insertWidget(1, middle); // under hidden a: stays hidden
        QVERIFY(middle->isHidden());
        stack.removeWidgetAt(1);
        QCOMPARE(stack.widgets(), (QList<QWidget *>{first, a, b}));
        stack.removeWidget(b); // the top: a pop
        QCOMPARE(log.entries, (QStringList{"inserted:first", "inserted:middle", "removed:middle", "popping:b",
                                          "popped:b"}));
        QVERIFY(!a->isHidden());

        log.entries.clear();
        stack.pushWidget(b, false);
        stack.raiseWidget(first, false);
        QCOMPARE(stack.topWidget(), first);
        QVERIFY(log.entries.endsWith(QStringLiteral("pushed:b")) || log.entries.last() == "pushed:b");
        QCOMPARE(log.entries, (QStringList{"pushing:b", "pushed:b"})); // the raise is silent
    }

    void destroyedWidgetsAreDropped()
    {
        StackedWidget stack;
        QWidget *a = page("a", &stack);
        QWidget *b = page("b", &stack);
        stack.pushWidget(a, false);
        stack.pushWidget(b, false);
        delete b;
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.topWidget(), a);
        stack.popWidget(false);
        QCOMPARE(stack.count(), 0);
    }

    void autoHide()
    {
        QWidget window;
        auto *stack = new StackedWidget(&window);
        stack->setAutoHide(true);
        window.show();
        QVERIFY(stack->isHidden());
        QWidget *a = page("a", stack);
        stack->pushWidget(a, false);
        QVERIFY(!stack->isHidden());
        stack->popWidget(false);
        QTRY_VERIFY(stack->isHidden());
    }

    void layoutSizePolicies_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<QSize>("hint");
        QTest::newRow("current") << int(StackedLayout::AdjustToCurrentWidget) << QSize(300, 200);
        QTest::newRow("visible") << int(StackedLayout::AdjustToVisibleWidgets) << QSize(300, 200);
        QTest::newRow("all") << int(StackedLayout::AdjustToAllWidgets) << QSize(500, 200);
    }

    void layoutSizePolicies()
    {
        QFETCH(int, policy);
        QFETCH(QSize, hint);
        QWidget holder;
        auto *layout = new StackedLayout(&holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *current = new QWidget;
        current->setFixedSize(300, 200);
        auto *other = new QWidget;
        other->setFixedSize(500, 100);
        layout->addWidget(current);
        layout->addWidget(other);
        other->hide();
        layout->setSizeAdjustPolicy(StackedLayout::SizeAdjustPolicy(policy));
        QCOMPARE(layout->sizeHint(), hint);
    }

    void emptyLayoutMargins()
    {
        QWidget holder;
        auto *layout = new StackedLayout(&holder);
        layout->setContentsMargins(10, 10, 10, 10);
        QCOMPARE(layout->sizeHint(), QSize(20, 20));
        QCOMPARE(layout->minimumSize(), QSize(20, 20));
        QCOMPARE(layout->maximumSize(), QSize(524287, 524287));
        auto *w = new QWidget;
        QCOMPARE(layout->insertWidget(-1, w, Qt::AlignCenter), 0);
        QCOMPARE(layout->itemAt(0)->alignment(), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(layout->takeAt(5), nullptr);
        QCOMPARE(layout->heightForWidth(100), -1);
    }
};

VESTO_TEST_MAIN(TestStackedWidget)
#include "tst_stackedwidget.moc"
