#pragma once

#include "ui/widgets/trackwidget.h"

#include <QBrush>
#include <QMargins>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <memory>

class Progress;
class ProgressBar;
class ProgressBarAnimation;
class ProgressBarAnimationPrivate;
class QAbstractAnimation;
class QLayout;

class ProgressBarPrivate
{
public:
    explicit ProgressBarPrivate(TrackWidget *track);
    virtual ~ProgressBarPrivate();

    // The layout hosting the track: top to bottom, no spacing, no margins.
    virtual QLayout *createLayout();
    // Called once right after the animation controller has been made.
    virtual void setupAnimation(ProgressBarAnimation *animation);
    // The (start, length) the track shows: the animation's range while it
    // runs, otherwise (0, progress).
    virtual RangeF progressVisibleRange() const;

    void initialize();
    bool animationRunning() const;
    void ensureAnimation();
    void stopAnimation();
    void updateProgress();

    bool indeterminate = false;
    double progress = 0;
    bool progressAnimated = true;
    ProgressBarAnimation *animation = nullptr; // Child of the bar.
    TrackWidget *track = nullptr;               // Child of the bar through its layout.
    Progress *observed = nullptr;               // Not owned.
    ProgressBar *q = nullptr;
};

// The base of the toolkit's progress indicators: a value between 0 and 1
// shown on a track widget the concrete bar supplies, animated changes, an
// endless busy animation in the indeterminate mode, and optionally a
// Progress object it follows. GUI thread.
class ProgressBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool rounded READ isRounded WRITE setRounded)
    Q_PROPERTY(bool invertedAppearance READ isInvertedAppearance WRITE setInvertedAppearance)
    Q_PROPERTY(bool indeterminate READ isIndeterminate WRITE setIndeterminate)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(int progressWidth READ progressWidth WRITE setProgressWidth)
    Q_PROPERTY(QBrush progressBrush READ progressBrush WRITE setProgressBrush)
    Q_PROPERTY(QBrush trackBrush READ trackBrush WRITE setTrackBrush)
    Q_PROPERTY(QMargins progressMargins READ progressMargins WRITE setProgressMargins)
public:
    ~ProgressBar() override;

    double progress() const;
    void setProgress(double value);
    // Clamped to 0..1; a (fuzzily) equal value changes nothing.
    void setProgress(double value, bool animated);
    bool isIndeterminate() const;
    void setIndeterminate(bool on);
    bool progressAnimated() const;
    void setProgressAnimated(bool animated);
    Progress *observedProgress() const;
    // Follows the object's value and range from its next signal on.
    void setObservedProgress(Progress *progress);

    bool isRounded() const;
    void setRounded(bool rounded);
    bool isInvertedAppearance() const;
    void setInvertedAppearance(bool inverted);
    int progressWidth() const;
    void setProgressWidth(int width);
    QBrush progressBrush() const;
    void setProgressBrush(const QBrush &brush);
    QBrush trackBrush() const;
    void setTrackBrush(const QBrush &brush);
    QMargins progressMargins() const;
    void setProgressMargins(const QMargins &margins);

    TrackWidget *trackWidget() const;
    ProgressBarAnimation *animation() const;

signals:
    void progressChanged(double progress);

protected:
    ProgressBar(ProgressBarPrivate *d, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

    std::unique_ptr<ProgressBarPrivate> d;
    friend class ProgressBarAnimation;
    friend class ProgressBarAnimationPrivate;
    friend class ProgressBarPrivate;
};

// Runs the animations of one progress bar: the eased move to a new value and
// the endless busy cycle. GUI thread.
class ProgressBarAnimation : public QObject
{
    Q_OBJECT
public:
    ProgressBarAnimation(ProgressBar *bar, QObject *parent);
    ~ProgressBarAnimation() override;

    std::chrono::milliseconds duration() const;
    void setDuration(std::chrono::milliseconds duration);
    double progressMinimumHint() const;
    void setProgressMinimumHint(double hint);
    double progressMaximumHint() const;
    void setProgressMaximumHint(double hint);
    double progressShrinkMovement() const;
    void setProgressShrinkMovement(double movement);

    RangeF progressRange() const;
    bool running() const;
    // The Qt animation now held, for checks; null when none.
    QAbstractAnimation *currentAnimation() const;

    // Animates the track from `from` to the bar's progress.
    void run(double from);
    void runIndeterminate();
    void stop();

private:
    std::unique_ptr<ProgressBarAnimationPrivate> d;
};
