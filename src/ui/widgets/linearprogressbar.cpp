#include "ui/widgets/linearprogressbar.h"

#include "ui/widgets/lineartrackwidget.h"

LinearProgressBarPrivate::LinearProgressBarPrivate(LinearTrackWidget *track)
    : ProgressBarPrivate(track)
{
}

LinearTrackWidget *LinearProgressBarPrivate::linearTrackWidget() const
{
    return static_cast<LinearTrackWidget *>(track);
}

LinearProgressBar::LinearProgressBar(QWidget *parent)
    : LinearProgressBar(Qt::Horizontal, parent)
{
}

LinearProgressBar::LinearProgressBar(Qt::Orientation orientation, QWidget *parent)
    : LinearProgressBar(new LinearProgressBarPrivate(new LinearTrackWidget(orientation, nullptr)), parent)
{
}

LinearProgressBar::LinearProgressBar(LinearProgressBarPrivate *d, QWidget *parent)
    : ProgressBar(d, parent)
{
}

LinearProgressBarPrivate *LinearProgressBar::linearPrivate() const
{
    return static_cast<LinearProgressBarPrivate *>(d.get());
}

Qt::Orientation LinearProgressBar::orientation() const
{
    return linearPrivate()->linearTrackWidget()->orientation();
}

void LinearProgressBar::setOrientation(Qt::Orientation orientation)
{
    linearPrivate()->linearTrackWidget()->setOrientation(orientation);
}
