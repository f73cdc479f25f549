#pragma once

#include "models/itemmodel.h"
#include "models/modeldatachange.h"

#include <QAbstractItemModel>

// Brackets a change of cells of an item model: beginChangeData() with a
// change of the root and no roles on construction, endChangeData() on
// destruction. A null model announces nothing.
template<typename Model = ItemModel>
class ModelChangeDataV1
{
public:
    ModelChangeDataV1(Model *model, const GridRegion &region)
        : m_model(model)
    {
        if (m_model)
            m_model->beginChangeData(ModelDataChange(QModelIndex(), region));
    }
    ModelChangeDataV1(Model *model, const GridRect &rect)
        : ModelChangeDataV1(model, GridRegion({rect}))
    {
    }
    ModelChangeDataV1(Model *model, const GridIndex &cell)
        : ModelChangeDataV1(model, GridRect(cell, cell))
    {
    }
    ~ModelChangeDataV1()
    {
        if (m_model)
            m_model->endChangeData();
    }
    ModelChangeDataV1(const ModelChangeDataV1 &) = delete;
    ModelChangeDataV1 &operator=(const ModelChangeDataV1 &) = delete;

private:
    Model *m_model;
};

// For models that are not item models (proxies): announces nothing in
// advance and emits dataChanged for each rectangle of the change on
// destruction, leaving out rectangles whose corners are not both valid.
template<typename Model>
class ModelChangeDataV2
{
public:
    ModelChangeDataV2(Model *model, const ModelDataChange &change)
        : m_model(model)
        , m_change(change)
    {
    }
    ~ModelChangeDataV2()
    {
        if (!m_model)
            return;
        for (const GridRect &rect : qAsConst(m_change.region)) {
            const QModelIndex topLeft = m_model->index(rect.top(), rect.left(), m_change.parent);
            const QModelIndex bottomRight =
                m_model->index(rect.bottom(), rect.right(), m_change.parent);
            if (topLeft.isValid() && bottomRight.isValid())
                emit m_model->dataChanged(topLeft, bottomRight, m_change.roles);
        }
    }
    ModelChangeDataV2(const ModelChangeDataV2 &) = delete;
    ModelChangeDataV2 &operator=(const ModelChangeDataV2 &) = delete;

private:
    Model *m_model;
    ModelDataChange m_change;
};
