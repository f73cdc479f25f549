#pragma once

#include "core/minimumcounttracker.h"

// A minimum tracker over one count tracker fixed for its whole life: the
// tracker becomes its Qt child (owned), and later setCountTracker calls
// change nothing.
class MinimumCountTrackerV2 : public MinimumCountTracker
{
    Q_OBJECT

public:
    explicit MinimumCountTrackerV2(AbstractCountTracker *tracker, QObject *parent = nullptr);
    ~MinimumCountTrackerV2() override;

    void setCountTracker(AbstractCountTracker *tracker) override;
};
