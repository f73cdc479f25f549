#include "support/testmain.h"

#include "core/progress.h"
#include "ui/widgets/linearprogressbar.h"
#include "ui/widgets/lineartrackwidget.h"

#include <QAbstractAnimation>
#include <QImage>
#include <QVariantAnimation>

class tst_ProgressBar : public QObject
{
    Q_OBJECT

private slots:
    void setProgressClampsAndSignalsOnce();
    void equalValueChangesNothing();
    void hiddenBarSetsTrackAtOnce();
    void visibleChangeIsAnimatedAndRetargeted();
    void unanimatedChangeStopsTheRun();
    void indeterminateLeavesTheTrackAlone();
    void indeterminateCycleMovesTheSegment();
    void hidingStopsAndShowingRestartsTheBusyAnimation();
    void followsAProgressObject();
    void passThroughsReachTheTrack();
    void destroyedWhileAnimating();
    void screenshot();
};

namespace {

struct ShownBar
{
    ShownBar()
    {
        bar.resize(240, 20);
        bar.show();
    }
    LinearProgressBar bar;
};

TrackWidget *track(ProgressBar &bar)
{
    return bar.trackWidget();
}

} // namespace

void tst_ProgressBar::setProgressClampsAndSignalsOnce()
{
    LinearProgressBar bar;
    bar.setProgress(0.5);
    QSignalSpy spy(&bar, &ProgressBar::progressChanged);
    bar.setProgress(1.5);
    QCOMPARE(bar.progress(), 1.0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 1.0);
    bar.setProgress(0, false);
    spy.clear();
    bar.setProgress(-0.2);
    QCOMPARE(bar.progress(), 0.0);
    QCOMPARE(spy.count(), 0);
}

void tst_ProgressBar::equalValueChangesNothing()
{
    ShownBar shown;
    shown.bar.setProgress(0.4, false);
    QSignalSpy spy(&shown.bar, &ProgressBar::progressChanged);
    shown.bar.setProgress(0.4);
    shown.bar.setProgress(0.4 + 1e-17);
    QCOMPARE(spy.count(), 0);
    QVERIFY(!shown.bar.animation());
}

void tst_ProgressBar::hiddenBarSetsTrackAtOnce()
{
    LinearProgressBar bar;
    bar.setProgress(0.6);
    QCOMPARE(track(bar)->trackValue(), 0.6);
    QCOMPARE(track(bar)->trackStart(), 0.0);
    QVERIFY(!bar.animation());
}

void tst_ProgressBar::visibleChangeIsAnimatedAndRetargeted()
{
    ShownBar shown;
    LinearProgressBar &bar = shown.bar;
    bar.setProgress(0.2, false);
    bar.setProgress(0.7);
    QVERIFY(bar.animation());
    QVERIFY(bar.animation()->running());
    auto *run = qobject_cast<QVariantAnimation *>(bar.animation()->currentAnimation());
    QVERIFY(run);
    QCOMPARE(run->duration(), int(qAbs(0.7 - 0.2) * 1400)); // 700 ms, truncated
    QCOMPARE(run->easingCurve().type(), QEasingCurve::OutQuad);
    QCOMPARE(run->startValue().toDouble(), 0.2);
    QCOMPARE(run->endValue().toDouble(), 0.7);
    // The track shows the run's value, not the target.
    QCOMPARE(track(bar)->trackValue(), 0.2);

    run->setCurrentTime(350);
    const double shown350 = run->currentValue().toDouble();
    QCOMPARE(track(bar)->trackValue(), shown350);
    bar.setProgress(0.9);
    QCOMPARE(bar.animation()->currentAnimation(), run);
    QCOMPARE(run->startValue().toDouble(), shown350);
    QCOMPARE(run->duration(), int(qAbs(0.9 - shown350) * 1400));

    QTRY_VERIFY(!bar.animation()->running());
    QCOMPARE(track(bar)->trackValue(), 0.9);
    QTRY_VERIFY(!bar.animation()->currentAnimation());
}

void tst_ProgressBar::unanimatedChangeStopsTheRun()
{
    ShownBar shown;
    LinearProgressBar &bar = shown.bar;
    bar.setProgress(0.8);
    QVERIFY(bar.animation()->running());
    bar.setProgress(0.3, false);
    QVERIFY(!bar.animation()->running());
    QCOMPARE(track(bar)->trackValue(), 0.3);
}

void tst_ProgressBar::indeterminateLeavesTheTrackAlone()
{
    ShownBar shown;
    LinearProgressBar &bar = shown.bar;
    bar.setIndeterminate(true);
    QVERIFY(bar.animation()->running());
    const double before = track(bar)->trackValue();
    QSignalSpy spy(&bar, &ProgressBar::progressChanged);
    bar.setProgress(0.4);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(bar.progress(), 0.4);
    QCOMPARE(track(bar)->trackValue(), before);
    bar.setIndeterminate(false);
    QVERIFY(!bar.animation()->running());
    QCOMPARE(track(bar)->trackStart(), 0.0);
    QCOMPARE(track(bar)->trackValue(), 0.4);
}

void tst_ProgressBar::indeterminateCycleMovesTheSegment()
{
    ShownBar shown;
    LinearProgressBar &bar = shown.bar;
    bar.setIndeterminate(true);
    QAbstractAnimation *cycle = bar.animation()->currentAnimation();
    QVERIFY(cycle);
    QCOMPARE(cycle->loopCount(), -1);
    cycle->pause();
    // Half way through the growth: rotation 0.25, length 0.05 + 0.7 * 0.5^2.
    cycle->setCurrentTime(350);
    QVERIFY(qAbs(bar.animation()->progressRange().start - 0.25) < 1e-9);
    QVERIFY(qAbs(bar.animation()->progressRange().length - 0.225) < 1e-9);
    // Half way through the shrink: rotation 0.75, eased shrink 0.75 of the
    // way back, and the start moved on by the eased movement 0.75.
    cycle->setCurrentTime(1050);
    QVERIFY(qAbs(bar.animation()->progressRange().length - 0.225) < 1e-9);
    QVERIFY(qAbs(bar.animation()->progressRange().start - 0.5) < 1e-9);
}

void tst_ProgressBar::hidingStopsAndShowingRestartsTheBusyAnimation()
{
    ShownBar shown;
    LinearProgressBar &bar = shown.bar;
    bar.setIndeterminate(true);
    QAbstractAnimation *first = bar.animation()->currentAnimation();
    bar.hide();
    QVERIFY(!bar.animation()->running());
    bar.show();
    QVERIFY(bar.animation()->running());
    QVERIFY(bar.animation()->currentAnimation() != first);
    QCOMPARE(bar.animation()->currentAnimation()->currentLoopTime(), 0);
}

void tst_ProgressBar::followsAProgressObject()
{
    LinearProgressBar bar;
    auto *progress = new Progress;
    progress->setValue(30);
    bar.setObservedProgress(progress);
    QCOMPARE(bar.observedProgress(), progress);
    // Not taken over at once: the bar follows from the next signal on.
    QCOMPARE(bar.progress(), 0.0);
    progress->setValue(50);
    QCOMPARE(bar.progress(), 0.5);
    progress->setRange(10, 10);
    QVERIFY(bar.isIndeterminate());
    progress->setRange(0, 200);
    QVERIFY(!bar.isIndeterminate());
    QCOMPARE(bar.progress(), progress->relativeValue());
    delete progress;
    QCOMPARE(bar.observedProgress(), static_cast<Progress *>(nullptr));

    const double before = bar.progress();
    Progress other;
    bar.setObservedProgress(&other);
    bar.setObservedProgress(nullptr);
    other.setValue(90);
    QCOMPARE(bar.progress(), before);
}

void tst_ProgressBar::passThroughsReachTheTrack()
{
    LinearProgressBar bar(Qt::Vertical);
    QCOMPARE(bar.orientation(), Qt::Vertical);
    bar.setOrientation(Qt::Horizontal);
    auto *linear = qobject_cast<LinearTrackWidget *>(track(bar));
    QVERIFY(linear);
    QCOMPARE(linear->orientation(), Qt::Horizontal);
    QCOMPARE(linear->parentWidget(), &bar);
    QVERIFY(!linear->testAttribute(Qt::WA_MouseTracking));
    bar.setProgressWidth(4);
    QCOMPARE(linear->trackWidth(), 4);
    QCOMPARE(bar.sizeHint(), QSize(40, 4));
    bar.setProgressBrush(QColor(Qt::red));
    QCOMPARE(linear->activeTrackBrush().color(), QColor(Qt::red));
    bar.setTrackBrush(QColor(Qt::blue));
    QCOMPARE(linear->inactiveTrackBrush().color(), QColor(Qt::blue));
    bar.setProgressMargins(QMargins(1, 2, 3, 4));
    QCOMPARE(linear->contentsMargins(), QMargins(1, 2, 3, 4));
    bar.setRounded(false);
    QVERIFY(!linear->isRounded());
    bar.setInvertedAppearance(true);
    QVERIFY(linear->isInvertedAppearance());
}

void tst_ProgressBar::destroyedWhileAnimating()
{
    auto *bar = new LinearProgressBar;
    bar->show();
    bar->setIndeterminate(true);
    QPointer<QAbstractAnimation> cycle = bar->animation()->currentAnimation();
    delete bar;
    QTRY_VERIFY(cycle.isNull());

    auto *second = new LinearProgressBar;
    second->show();
    second->setProgress(0.8);
    QPointer<QAbstractAnimation> run = second->animation()->currentAnimation();
    delete second;
    QTRY_VERIFY(run.isNull());
}

void tst_ProgressBar::screenshot()
{
    LinearProgressBar bar;
    bar.setProgressBrush(QColor(Qt::darkGreen));
    bar.setTrackBrush(QColor(Qt::lightGray));
    bar.setProgress(0.5, false);
    bar.resize(240, 12);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = bar.grab().toImage();
    QCOMPARE(image.size(), QSize(240, 12));
    QCOMPARE(image.pixelColor(60, 6), QColor(Qt::darkGreen));
    QCOMPARE(image.pixelColor(180, 6), QColor(Qt::lightGray));
}

VESTO_TEST_MAIN(tst_ProgressBar)
#include "tst_progressbar.moc"
