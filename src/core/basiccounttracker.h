#pragma once

#include "core/abstractcounttracker.h"

// A stored count, 0 at construction.
class BasicCountTracker : public AbstractCountTracker
{
    Q_OBJECT

public:
    explicit BasicCountTracker(QObject *parent = nullptr);
    ~BasicCountTracker() override;

    std::size_t count() const override;
    // Stores the count and signals (count, previous), only on a change.
    void setCount(std::size_t count);

private:
    std::size_t m_count = 0;
};
