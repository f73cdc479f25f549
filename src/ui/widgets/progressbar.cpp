#include "ui/widgets/progressbar.h"

#include "core/deletelater.h"
#include "core/fuzzycompare.h"
#include "core/progress.h"
#include "ui/layouts/layoutfacilities.h"

#include <QBoxLayout>
#include <QParallelAnimationGroup>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {

// The shared state of the handlers of one busy cycle.
struct ProgressIndex
{
    double rotation = 0;
    double movement = 0;
    double accumulated = 0;
};

} // namespace

// ---------------------------------------------------------------------------

ProgressBarPrivate::ProgressBarPrivate(TrackWidget *track)
    : track(track)
{
}

ProgressBarPrivate::~ProgressBarPrivate() = default;

QLayout *ProgressBarPrivate::createLayout()
{
    auto *layout = new QBoxLayout(QBoxLayout::TopToBottom);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(layout, false);
    return layout;
}

void ProgressBarPrivate::setupAnimation(ProgressBarAnimation *)
{
}

RangeF ProgressBarPrivate::progressVisibleRange() const
{
    if (animationRunning())
        return animation->progressRange();
    return RangeF{0, progress};
}

void ProgressBarPrivate::initialize()
{
    track->setAttribute(Qt::WA_MouseTracking, false);
    QLayout *layout = createLayout();
    layout->addWidget(track);
    q->setLayout(layout);
}

bool ProgressBarPrivate::animationRunning() const
{
    return animation && animation->running();
}

void ProgressBarPrivate::ensureAnimation()
{
    if (animation)
        return;
    animation = new ProgressBarAnimation(q, q);
    setupAnimation(animation);
}

void ProgressBarPrivate::stopAnimation()
{
    if (animation)
        animation->stop();
}

void ProgressBarPrivate::updateProgress()
{
    const RangeF range = progressVisibleRange();
    track->setTrackStart(range.start);
    track->setTrackValue(range.length);
}

// ---------------------------------------------------------------------------

ProgressBar::ProgressBar(ProgressBarPrivate *dd, QWidget *parent)
    : QWidget(parent)
    , d(dd)
{
    d->q = this;
    d->initialize();
}

ProgressBar::~ProgressBar()
{
    if (d->animation) {
        d->animation->stop();
        // Deleted here, while the private part its handlers reach still lives.
        delete d->animation;
        d->animation = nullptr;
    }
}

double ProgressBar::progress() const
{
    return d->progress;
}

void ProgressBar::setProgress(double value)
{
    setProgress(value, d->progressAnimated);
}

void ProgressBar::setProgress(double value, bool animated)
{
    value = std::clamp(value, 0.0, 1.0);
    if (fuzzy_compare<double>::equal(value, d->progress))
        return;
    const double previous = d->progress;
    d->progress = value;
    if (d->indeterminate) {
        emit progressChanged(value);
        return;
    }
    if (isVisible()) {
        if (animated) {
            d->ensureAnimation();
            d->animation->run(previous);
        } else {
            d->stopAnimation();
        }
    }
    d->updateProgress();
    emit progressChanged(d->progress);
}

bool ProgressBar::isIndeterminate() const
{
    return d->indeterminate;
}

void ProgressBar::setIndeterminate(bool on)
{
    if (d->indeterminate == on)
        return;
    d->indeterminate = on;
    if (on) {
        d->ensureAnimation();
        d->animation->runIndeterminate();
    } else {
        d->stopAnimation();
    }
}

bool ProgressBar::progressAnimated() const
{
    return d->progressAnimated;
}

void ProgressBar::setProgressAnimated(bool animated)
{
    d->progressAnimated = animated;
}

Progress *ProgressBar::observedProgress() const
{
    return d->observed;
}

void ProgressBar::setObservedProgress(Progress *progress)
{
    if (d->observed == progress)
        return;
    if (d->observed)
        disconnect(d->observed, nullptr, this, nullptr);
    d->observed = progress;
    if (!progress)
        return;
    connect(progress, &QObject::destroyed, this, [this, progress] {
        disconnect(progress, nullptr, this, nullptr);
        if (d->observed == progress)
            d->observed = nullptr;
    });
    connect(progress, &Progress::valueChanged, this,
            [this, progress] { setProgress(progress->relativeValue(), d->progressAnimated); });
    connect(progress, &Progress::rangeChanged, this, [this, progress](int minimum, int maximum) {
        setProgress(progress->relativeValue(), false);
        setIndeterminate(minimum == maximum);
    });
}

bool ProgressBar::isRounded() const
{
    return d->track->isRounded();
}

void ProgressBar::setRounded(bool rounded)
{
    d->track->setRounded(rounded);
}

bool ProgressBar::isInvertedAppearance() const
{
    return d->track->isInvertedAppearance();
}

void ProgressBar::setInvertedAppearance(bool inverted)
{
    d->track->setInvertedAppearance(inverted);
}

int ProgressBar::progressWidth() const
{
    return d->track->trackWidth();
}

void ProgressBar::setProgressWidth(int width)
{
    d->track->setTrackWidth(width);
}

QBrush ProgressBar::progressBrush() const
{
    return d->track->activeTrackBrush();
}

void ProgressBar::setProgressBrush(const QBrush &brush)
{
    d->track->setActiveTrackBrush(brush);
}

QBrush ProgressBar::trackBrush() const
{
    return d->track->inactiveTrackBrush();
}

void ProgressBar::setTrackBrush(const QBrush &brush)
{
    d->track->setInactiveTrackBrush(brush);
}

QMargins ProgressBar::progressMargins() const
{
    return d->track->contentsMargins();
}

void ProgressBar::setProgressMargins(const QMargins &margins)
{
    d->track->setContentsMargins(margins);
}

TrackWidget *ProgressBar::trackWidget() const
{
    return d->track;
}

ProgressBarAnimation *ProgressBar::animation() const
{
    return d->animation;
}

void ProgressBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (d->indeterminate) {
        d->ensureAnimation();
        d->animation->runIndeterminate();
    }
}

void ProgressBar::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    d->stopAnimation();
}

// ---------------------------------------------------------------------------

class ProgressBarAnimationPrivate
{
public:
    void release()
    {
        QAbstractAnimation *held = animation;
        animation = nullptr;
        DeleteLater()(held);
    }
    void updateTrack() { bar->d->updateProgress(); }

    std::chrono::milliseconds duration{1400};
    QAbstractAnimation *animation = nullptr; // Owned; released with deleteLater().
    double rangeStart = 0;
    double rangeLength = 0;
    double minimumHint = 0.05;
    double maximumHint = 0.75;
    double shrinkMovement = 1.0;
    ProgressBar *bar = nullptr;
    ProgressBarAnimation *q = nullptr;
};

ProgressBarAnimation::ProgressBarAnimation(ProgressBar *bar, QObject *parent)
    : QObject(parent)
    , d(new ProgressBarAnimationPrivate)
{
    d->bar = bar;
    d->q = this;
}

ProgressBarAnimation::~ProgressBarAnimation()
{
    stop();
    if (d->animation)
        d->release();
}

std::chrono::milliseconds ProgressBarAnimation::duration() const
{
    return d->duration;
}

void ProgressBarAnimation::setDuration(std::chrono::milliseconds duration)
{
    d->duration = duration;
}

double ProgressBarAnimation::progressMinimumHint() const
{
    return d->minimumHint;
}

void ProgressBarAnimation::setProgressMinimumHint(double hint)
{
    d->minimumHint = hint;
}

double ProgressBarAnimation::progressMaximumHint() const
{
    return d->maximumHint;
}

void ProgressBarAnimation::setProgressMaximumHint(double hint)
{
    d->maximumHint = hint;
}

double ProgressBarAnimation::progressShrinkMovement() const
{
    return d->shrinkMovement;
}

void ProgressBarAnimation::setProgressShrinkMovement(double movement)
{
    d->shrinkMovement = movement;
}

RangeF ProgressBarAnimation::progressRange() const
{
    return RangeF{d->rangeStart, d->rangeLength};
}

bool ProgressBarAnimation::running() const
{
    return d->animation && d->animation->state() == QAbstractAnimation::Running;
}

QAbstractAnimation *ProgressBarAnimation::currentAnimation() const
{
    return d->animation;
}

void ProgressBarAnimation::run(double from)
{
    if (d->bar->isIndeterminate())
        return;
    auto *animation = qobject_cast<QVariantAnimation *>(d->animation);
    if (animation) {
        // Retarget the run under way from where the track is now.
        from = animation->currentValue().toDouble();
        animation->blockSignals(true);
        animation->stop();
    } else {
        if (d->animation) {
            d->animation->blockSignals(true);
            d->animation->stop();
            d->release();
        }
        animation = new QVariantAnimation;
        animation->setEasingCurve(QEasingCurve::OutQuad);
        connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            d->rangeLength = value.toDouble();
            d->updateTrack();
        });
        connect(animation, &QAbstractAnimation::finished, this, [this, animation] {
            d->rangeLength = 0;
            if (d->animation == animation)
                d->release();
        });
        d->animation = animation;
        animation->blockSignals(true);
    }
    const double to = d->bar->progress();
    animation->setDuration(int(std::abs(to - from) * double(d->duration.count())));
    animation->setStartValue(from);
    animation->setEndValue(to);
    d->rangeStart = 0;
    d->rangeLength = from;
    animation->blockSignals(false);
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

void ProgressBarAnimation::runIndeterminate()
{
    if (!d->bar->isIndeterminate())
        return;
    stop();
    auto *group = new QParallelAnimationGroup;
    group->setLoopCount(-1);
    auto index = std::make_shared<ProgressIndex>();
    const int full = int(d->duration.count());
    const int half = full / 2;

    auto *rotation = new QVariantAnimation(group);
    rotation->setStartValue(0.0);
    rotation->setEndValue(1.0);
    rotation->setDuration(full);
    rotation->setEasingCurve(QEasingCurve::Linear);
    connect(rotation, &QVariantAnimation::valueChanged, rotation, [this, index](const QVariant &value) {
        index->rotation = value.toDouble();
        d->rangeStart = std::fmod(index->rotation + index->movement + index->accumulated, 1.0);
        d->updateTrack();
    }, Qt::DirectConnection);

    d->rangeLength = d->minimumHint;

    auto *sequence = new QSequentialAnimationGroup(group);
    auto *grow = new QVariantAnimation(sequence);
    grow->setStartValue(d->minimumHint);
    grow->setEndValue(d->maximumHint);
    grow->setDuration(half);
    grow->setEasingCurve(QEasingCurve::InQuad);
    connect(grow, &QVariantAnimation::valueChanged, grow,
            [this](const QVariant &value) { d->rangeLength = value.toDouble(); }, Qt::DirectConnection);
    sequence->addAnimation(grow);

    auto *shrinkGroup = new QParallelAnimationGroup(sequence);
    auto *shrink = new QVariantAnimation(shrinkGroup);
    shrink->setStartValue(d->maximumHint);
    shrink->setEndValue(d->minimumHint);
    shrink->setDuration(half);
    shrink->setEasingCurve(QEasingCurve::OutQuad);
    connect(shrink, &QVariantAnimation::valueChanged, shrink,
            [this](const QVariant &value) { d->rangeLength = value.toDouble(); }, Qt::DirectConnection);
    shrinkGroup->addAnimation(shrink);

    auto *move = new QVariantAnimation(shrinkGroup);
    move->setStartValue(0.0);
    move->setEndValue(d->shrinkMovement);
    move->setDuration(half);
    move->setEasingCurve(QEasingCurve::OutQuad);
    connect(move, &QVariantAnimation::valueChanged, move, [this, index](const QVariant &value) {
        index->movement = value.toDouble();
        d->rangeStart = std::fmod(index->movement + index->rotation + index->accumulated, 1.0);
    }, Qt::DirectConnection);
    connect(move, &QAbstractAnimation::finished, move, [this, index] {
        index->accumulated = std::fmod(index->accumulated + index->movement, 1.0);
        index->movement = 0;
        d->rangeStart = std::fmod(index->accumulated + index->rotation, 1.0);
    }, Qt::DirectConnection);
    shrinkGroup->addAnimation(move);
    sequence->addAnimation(shrinkGroup);

    group->addAnimation(rotation);
    group->addAnimation(sequence);

    if (d->animation) {
        d->animation->blockSignals(true);
        d->animation->stop();
        d->release();
    }
    d->animation = group;
    group->start(QAbstractAnimation::KeepWhenStopped);
}

void ProgressBarAnimation::stop()
{
    if (!running())
        return;
    d->animation->blockSignals(true);
    d->animation->stop();
    d->release();
    d->rangeStart = 0;
    d->rangeLength = 0;
    d->updateTrack();
}
