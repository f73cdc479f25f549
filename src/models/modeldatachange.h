#pragma once

#include "core/gridrect.h"
#include "core/gridregion.h"

#include <QModelIndex>
#include <QVector>

class QAbstractItemModel;

// A change of a block of cells: the parent of the cells, the cells, and the
// changed roles (empty means all roles).
struct ModelDataChange
{
    QModelIndex parent;
    GridRegion region;
    QVector<int> roles;

    ModelDataChange() = default;
    ModelDataChange(const QModelIndex &parent, const GridRegion &region,
                    const QVector<int> &roles = {})
        : parent(parent)
        , region(region)
        , roles(roles)
    {
    }
    ModelDataChange(const QModelIndex &parent, const GridRect &rect, const QVector<int> &roles = {})
        : parent(parent)
        , region({rect})
        , roles(roles)
    {
    }

    friend bool operator==(const ModelDataChange &a, const ModelDataChange &b)
    {
        return a.parent == b.parent && a.region == b.region && a.roles == b.roles;
    }
    friend bool operator!=(const ModelDataChange &a, const ModelDataChange &b) { return !(a == b); }
};

// A block of cells of one model (the model is not owned).
struct ModelRect
{
    const QAbstractItemModel *model = nullptr;
    QModelIndex parent;
    GridRect rect;

    ModelRect() = default;
    ModelRect(const QAbstractItemModel *model, const QModelIndex &parent, const GridRect &rect)
        : model(model)
        , parent(parent)
        , rect(rect)
    {
    }
};
