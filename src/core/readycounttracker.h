#pragma once

#include "core/abstractcounttracker.h"
#include "core/readyqobject.h"

#include <QPointer>

// Turns the count of a count tracker (not owned) into a ready state. Not
// ready after construction until its tracker or its bounds are first set.
class ReadyCountTracker : public ReadyQObject
{
    Q_OBJECT

public:
    explicit ReadyCountTracker(QObject *parent = nullptr);
    ~ReadyCountTracker() override;

    AbstractCountTracker *countTracker() const;
    // Follows the tracker's count and forgets it when it is destroyed; the
    // ready state is then computed from its count (0 without a tracker).
    virtual void setCountTracker(AbstractCountTracker *tracker);

    // The tracker's count, or 0.
    std::size_t getCount() const;

protected:
    virtual bool getReady(std::size_t count) const = 0;
    // The ready state becomes getReady(count).
    void setReady(std::size_t count);
    // The same with the current tracker's count.
    void setReady();

private:
    // The identity of the tracker set last, and a guarded pointer that reads
    // null once it is destroyed (also where setCountTracker keeps it).
    AbstractCountTracker *m_currentTracker = nullptr;
    QPointer<AbstractCountTracker> m_countTracker;
};
