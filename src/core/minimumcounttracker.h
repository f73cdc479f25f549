#pragma once

#include "core/readycounttracker.h"

// Ready while the count is at least minimumCount (1 unless set otherwise).
class MinimumCountTracker : public ReadyCountTracker
{
    Q_OBJECT

public:
    explicit MinimumCountTracker(QObject *parent = nullptr);
    ~MinimumCountTracker() override;

    std::size_t minimumCount() const;
    // A minimum of 0 is taken as 1.
    void setMinimumCount(std::size_t minimum);

protected:
    bool getReady(std::size_t count) const override;

private:
    std::size_t m_minimumCount = 1;
};
