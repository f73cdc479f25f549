#pragma once

#include "core/basiccounttracker.h"

class CountableObject;

// The count of one countable object (not owned).
class CountableObjectTracker : public BasicCountTracker
{
    Q_OBJECT

public:
    explicit CountableObjectTracker(QObject *parent = nullptr);
    // Leaves its object with its own signals blocked.
    ~CountableObjectTracker() override;

    CountableObject *countableObject() const;
    // Stores the object and takes its count (0 for none).
    void setCountableObject(CountableObject *object);
    // Asks the bound object to remove this tracker.
    void removeFromCountableObject();

private:
    CountableObject *m_countableObject = nullptr;
};
