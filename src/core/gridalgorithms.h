#pragma once

#include "core/gridrect.h"

namespace GridAlgorithms {

// Calls function with every cell of rect, row by row from the top, each row
// from the left. An invalid rectangle gives no call.
template<typename Function>
void foreachIndex(const GridRect &rect, Function &&function)
{
    if (!rect.isValid())
        return;
    // Counted in 64 bits so that a bound at the largest int ends the loop.
    for (qint64 row = rect.top(); row <= rect.bottom(); ++row) {
        for (qint64 column = rect.left(); column <= rect.right(); ++column)
            function(GridIndex(int(row), int(column)));
    }
}

} // namespace GridAlgorithms
