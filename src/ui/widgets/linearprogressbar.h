#pragma once

#include "ui/widgets/progressbar.h"

class LinearTrackWidget;

class LinearProgressBarPrivate : public ProgressBarPrivate
{
public:
    explicit LinearProgressBarPrivate(LinearTrackWidget *track);
    LinearTrackWidget *linearTrackWidget() const;
};

// The progress bar drawn on a straight track, horizontal or vertical. GUI
// thread.
class LinearProgressBar : public ProgressBar
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
public:
    explicit LinearProgressBar(QWidget *parent = nullptr);
    LinearProgressBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

protected:
    LinearProgressBar(LinearProgressBarPrivate *d, QWidget *parent);
    LinearProgressBarPrivate *linearPrivate() const;
};
