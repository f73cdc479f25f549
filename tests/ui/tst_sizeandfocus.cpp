#include "support/testmain.h"

#include "ui/widgets/effectivesizewidget.h"
#include "ui/widgets/focushintwidget.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

class FixedHintWidget : public QWidget
{
public:
    QSize sizeHint() const override { return QSize(100, 40); }
    QSize minimumSizeHint() const override { return QSize(20, 10); }
};

} // namespace

class TestSizeAndFocus : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data();
    void bounds();
    void tabPassesThroughContainer_data();
    void tabPassesThroughContainer();
};

void TestSizeAndFocus::bounds_data()
{
    QTest::addColumn<QSize>("lower");
    QTest::addColumn<QSize>("upper");
    QTest::addColumn<QSize>("preferred");
    QTest::newRow("no bounds") << QSize(-1, -1) << QSize(-1, -1) << QSize(100, 40);
    QTest::newRow("lower width only") << QSize(240, 0) << QSize(-1, -1) << QSize(240, 40);
    QTest::newRow("upper") << QSize(-1, -1) << QSize(80, 30) << QSize(80, 30);
    QTest::newRow("upper with a negative side is ignored") << QSize(-1, -1) << QSize(80, -1) << QSize(100, 40);
    QTest::newRow("both") << QSize(120, 0) << QSize(110, 35) << QSize(110, 35);
}

void TestSizeAndFocus::bounds()
{
    QFETCH(QSize, lower);
    QFETCH(QSize, upper);
    QFETCH(QSize, preferred);
    EffectiveSizeWidget<FixedHintWidget> widget;
    widget.setLowerBound(Qt::PreferredSize, lower);
    widget.setUpperBound(Qt::PreferredSize, upper);
    QCOMPARE(widget.sizeHint(), preferred);
    QCOMPARE(widget.minimumSizeHint(), QSize(20, 10));
}

void TestSizeAndFocus::tabPassesThroughContainer_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("tab") << false;
    QTest::newRow("backtab") << true;
}

void TestSizeAndFocus::tabPassesThroughContainer()
{
    QFETCH(bool, backwards);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *container = new TabFocusSkipWidget<QWidget>(&window);
    auto *inner = new QLineEdit(container);
    (new QVBoxLayout(container))->addWidget(inner);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(container);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(container->focusPolicy(), Qt::TabFocus);
    if (backwards) {
        after->setFocus();
        QTest::keyClick(after, Qt::Key_Backtab);
        // Backtab into the container goes on to the field before it.
        QTRY_VERIFY(inner->hasFocus() || before->hasFocus());
        QVERIFY(!container->hasFocus());
    } else {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(inner->hasFocus());
    }
    // A click-style focus stays on the container.
    container->setFocus(Qt::MouseFocusReason);
    QVERIFY(container->hasFocus());
}

VESTO_TEST_MAIN(TestSizeAndFocus)
#include "tst_sizeandfocus.moc"
