#pragma once

#include "core/basiccounttracker.h"

// A count computed from inputs: subclasses compute it in getCount() and call
// updateCount() whenever an input changes.
class BasicCountTrackerV2 : public BasicCountTracker
{
    Q_OBJECT

public:
    explicit BasicCountTrackerV2(QObject *parent = nullptr);
    ~BasicCountTrackerV2() override;

protected:
    virtual std::size_t getCount() const = 0;
    // setCount(getCount()).
    void updateCount();
};
