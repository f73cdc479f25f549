#pragma once

#include "models/modelindexfinder.h"

// The finder a keyed model registers for itself: the identifier is taken as
// a key and looked up in the model's hashed index. The role is not used,
// since the key is not cell data.
template<typename Model, typename Key>
class ItemModelIndexFinder : public ModelIndexFinder
{
public:
    explicit ItemModelIndexFinder(const Model *model)
        : m_model(model)
    {
    }

    QModelIndex index(const QVariant &identifier, int column, int) const override
    {
        if (!m_model || !identifier.isValid() || !identifier.canConvert<Key>())
            return {};
        return m_model->getIndex(identifier.value<Key>(), column);
    }

private:
    const Model *m_model; // Not owned; the finder goes before the model.
};
