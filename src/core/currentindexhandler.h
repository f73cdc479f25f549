#pragma once

#include "core/abstractcounttracker.h"

#include <QMetaType>

#include <cstddef>
#include <optional>

using optional_size_t = std::optional<std::size_t>;
Q_DECLARE_METATYPE(optional_size_t)

// The current index among count entries (none: no current index). The
// count changes are signalled as countChanged. spontaneous is true when the
// change did not come from a request to set the index.
class CurrentIndexHandler : public AbstractCountTracker
{
    Q_OBJECT

public:
    explicit CurrentIndexHandler(QObject *parent = nullptr);
    ~CurrentIndexHandler() override;

    virtual optional_size_t currentIndex() const = 0;
    virtual void setCurrentIndex(std::size_t index) = 0;

signals:
    void currentIndexChanged(optional_size_t index, bool spontaneous, AbstractCountTracker::InternalSignal);
};
