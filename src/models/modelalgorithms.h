#pragma once

#include "core/gridalgorithms.h"
#include "models/modeldatachange.h"

#include <QAbstractItemModel>

namespace ModelAlgorithms {

// Calls function with the model index of every cell of the block, row by row
// and left to right within a row.
template<typename Function>
void foreachIndex(const ModelRect &rect, Function &&function)
{
    if (!rect.model)
        return;
    GridAlgorithms::foreachIndex(rect.rect, [&](const GridIndex &cell) {
        function(rect.model->index(cell.row, cell.column, rect.parent));
    });
}

// The first model index of the block, in the same order, for which the
// predicate holds; invalid when none does.
template<typename Predicate>
QModelIndex indexOf(const ModelRect &rect, Predicate &&predicate)
{
    if (!rect.model || !rect.rect.isValid())
        return {};
    for (int row = rect.rect.top(); row <= rect.rect.bottom(); ++row) {
        for (int column = rect.rect.left(); column <= rect.rect.right(); ++column) {
            const QModelIndex index = rect.model->index(row, column, rect.parent);
            if (predicate(index))
                return index;
        }
    }
    return {};
}

} // namespace ModelAlgorithms
