#include "core/basiccounttrackerv2.h"

BasicCountTrackerV2::BasicCountTrackerV2(QObject *parent)
    : BasicCountTracker(parent)
{
}

BasicCountTrackerV2::~BasicCountTrackerV2() = default;

void BasicCountTrackerV2::updateCount()
{
    setCount(getCount());
}
