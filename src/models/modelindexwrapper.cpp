#include "models/modelindexwrapper.h"

ModelIndexWrapper::~ModelIndexWrapper() = default;

ModelIndexWrapper *ModelIndexWrapper::create(ModelIndexType type, const QModelIndex &index)
{
    switch (type) {
    case ModelIndexType::Index:
        return new ModelIndexBasicWrapper<QModelIndex>(index);
    case ModelIndexType::PersistentIndex:
        return new ModelIndexBasicWrapper<QPersistentModelIndex>(index);
    }
    return nullptr;
}
