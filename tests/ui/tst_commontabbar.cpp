#include "support/testmain.h"

#include "ui/widgets/commontabbar.h"
#include "ui/widgets/geometryanimation.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>

namespace {

ToolButton *button(const QString &name)
{
    auto *b = new ToolButton;
    b->setObjectName(name);
    b->setText(name);
    b->setCheckable(true);
    b->setFixedSize(60, 24);
    return b;
}

// A shown bar 120 × 30 with tabs "a" (x 0) and "b" (x 60).
struct Bar
{
    CommonTabBar bar;
    CommonTabBarItem *a = new CommonTabBarItem(button("a"));
    CommonTabBarItem *b = new CommonTabBarItem(button("b"));
    Bar()
    {
        bar.addTab("a", a);
        bar.addTab("b", b);
        bar.resize(120, 30);
        bar.show();
    }
    QWidget *line() const { return bar.tabIndicator()->widget(); }
};

} // namespace

class TestCommonTabBar : public QObject
{
    Q_OBJECT

private slots:
    void indicatorStaysAndIsALine()
    {
        CommonTabBar bar;
        CommonTabBarIndicator *indicator = bar.tabIndicator();
        QVERIFY(indicator);
        QCOMPARE(indicator->animationType(), AnimationType::Move);
        QCOMPARE(indicator->lineWidth(), 2);
        TabBarIndicator other;
        bar.setTabIndicator(&other);
        QCOMPARE(bar.tabIndicator(), indicator);
        QCOMPARE(indicator->widget()->sizeHint(), QSize(0, 2));

        CommonTabBar vertical(Qt::Vertical);
        QCOMPARE(vertical.tabIndicator()->widget()->sizeHint(), QSize(2, 0));
    }

    void clickSelectsAndChecks()
    {
        Bar f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
        QTest::mouseClick(f.a->button(), Qt::LeftButton);
        QCOMPARE(f.bar.selectedTabItem(), f.a);
        QVERIFY(f.a->button()->isChecked());
        QTest::mouseClick(f.a->button(), Qt::LeftButton); // a click never unchecks the selected tab
        QVERIFY(f.a->button()->isChecked());
        f.bar.selectTab(-1);
        QVERIFY(!f.a->button()->isChecked());
        QCOMPARE(f.a->badgeText(), QString());
    }

    void moveGlides()
    {
        Bar f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
        f.bar.selectTab(0);
        const QRect first = f.line()->geometry(); // the first placement is at once
        QCOMPARE(first, QRect(0, 27, 60, 2));
        f.bar.selectTab(1);
        auto *animation = f.line()->findChild<QPropertyAnimation *>();
        QVERIFY(animation);
        QCOMPARE(animation->duration(), 200);
        QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutQuad);
        QVERIFY(f.line()->geometry() != QRect(60, 27, 60, 2));
        QTRY_COMPARE(f.line()->geometry(), QRect(60, 27, 60, 2));
        QTRY_VERIFY(!f.line()->findChild<QPropertyAnimation *>()); // deleted when done
    }

    void fadeAndNone()
    {
        Bar f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.bar));
        f.bar.tabIndicator()->setAnimationType(AnimationType::Fade);
        f.bar.selectTab(0);
        f.bar.selectTab(1);
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(f.line()->graphicsEffect());
        QVERIFY(effect);
        QCOMPARE(f.line()->geometry(), QRect(60, 27, 60, 2)); // jumps
        QVERIFY(effect->opacity() < 1.0);
        QTRY_COMPARE(effect->opacity(), 1.0);

        f.bar.tabIndicator()->setAnimationType(AnimationType::None);
        f.bar.selectTab(0);
        QCOMPARE(f.line()->geometry(), QRect(0, 27, 60, 2));
    }

    void geometryAnimationWithoutFactory()
    {
        QWidget widget;
        GeometryAnimation animation;
        QVERIFY(!animation.animate(&widget, QRect(1, 2, 3, 4))); // not shown yet
        widget.show();
        QVERIFY(animation.animate(&widget, QRect(1, 2, 30, 40)));
        QCOMPARE(widget.geometry(), QRect(1, 2, 30, 40));
        QVERIFY(!animation.animate(nullptr, QRect()));
    }
};

VESTO_TEST_MAIN(TestCommonTabBar)
#include "tst_commontabbar.moc"
