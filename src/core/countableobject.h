#pragma once

#include <cstddef>
#include <vector>

class CountableObjectTracker;

// A plain object that knows its own count and pushes it to any number of
// trackers (not owned). Used on the GUI thread.
class CountableObject
{
public:
    CountableObject();
    // Unbinds the trackers from the front; each drops to 0 and signals it.
    virtual ~CountableObject();

    virtual std::size_t count() const = 0;

    // Moves the tracker here from any other countable object.
    void installCountTracker(CountableObjectTracker *tracker);
    void removeCountTracker(CountableObjectTracker *tracker);
    const std::vector<CountableObjectTracker *> &countTrackers() const;

protected:
    // Called after the count changed: every tracker gets count(), in order.
    void setCount();

private:
    CountableObject(const CountableObject &) = delete;
    CountableObject &operator=(const CountableObject &) = delete;

    std::vector<CountableObjectTracker *> m_trackers;
};
