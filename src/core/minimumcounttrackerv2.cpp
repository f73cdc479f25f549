#include "core/minimumcounttrackerv2.h"

MinimumCountTrackerV2::MinimumCountTrackerV2(AbstractCountTracker *tracker, QObject *parent)
    : MinimumCountTracker(parent)
{
    if (tracker) {
        tracker->setParent(this);
        MinimumCountTracker::setCountTracker(tracker);
    }
}

MinimumCountTrackerV2::~MinimumCountTrackerV2() = default;

void MinimumCountTrackerV2::setCountTracker(AbstractCountTracker *)
{
}
