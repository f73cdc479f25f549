#pragma once

#include "models/modelcolumndata.h"
#include "models/modelobject.h"

// A model object that reads one column and role of the rows it judges.
template<typename T>
class ModelCommonObject : public ModelObject<T>
{
public:
    ModelCommonObject() = default;
    explicit ModelCommonObject(const ModelCommonObjectData &data)
        : m_objectData(data)
    {
    }

    const ModelCommonObjectData &objectData() const { return m_objectData; }
    void setObjectData(const ModelCommonObjectData &data)
    {
        if (data == m_objectData)
            return;
        m_objectData = data;
        this->invalidate();
    }

private:
    ModelCommonObjectData m_objectData;
};
