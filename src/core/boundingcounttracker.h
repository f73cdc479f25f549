#pragma once

#include "core/readycounttracker.h"

#include <limits>

// Ready while minimumCount <= count <= maximumCount.
class BoundingCountTracker : public ReadyCountTracker
{
    Q_OBJECT

public:
    explicit BoundingCountTracker(QObject *parent = nullptr);
    ~BoundingCountTracker() override;

    std::size_t minimumCount() const;
    std::size_t maximumCount() const;
    // Raises the maximum to the minimum when lower.
    void setMinimumCount(std::size_t minimum);
    // Lowers the minimum to the maximum when higher.
    void setMaximumCount(std::size_t maximum);
    // Both at once; the maximum is raised to the minimum when lower.
    void setBoudingCount(std::size_t minimum, std::size_t maximum);

protected:
    bool getReady(std::size_t count) const override;

private:
    std::size_t m_minimumCount = 0;
    std::size_t m_maximumCount = std::numeric_limits<std::size_t>::max();
};
