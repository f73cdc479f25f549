#pragma once

#include "core/abstractcounttracker.h"
#include "core/indexrange.h"

// The current range (a window of rows) among count rows; an empty range
// means no current range.
class CurrentIndexRangeHandler : public AbstractCountTracker
{
    Q_OBJECT

public:
    explicit CurrentIndexRangeHandler(QObject *parent = nullptr);
    ~CurrentIndexRangeHandler() override;

    virtual IndexRange currentRange() const = 0;
    virtual void setCurrentRange(const IndexRange &range) = 0;

signals:
    void currentRangeChanged(IndexRange range, bool spontaneous, AbstractCountTracker::InternalSignal);
};
