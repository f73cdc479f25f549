#include "core/compounddatacacheobject.h"

CompoundDataCacheObject::CompoundDataCacheObject() = default;

CompoundDataCacheObject::~CompoundDataCacheObject() = default;

bool CompoundDataCacheObject::isObjectsDataChanged() const
{
    for (const DataCacheObject *object : objects()) {
        if (!object->isDataChanged())
            return false;
    }
    return true;
}

void CompoundDataCacheObject::saveData()
{
    if (!isDataChanged())
        return;
    const std::vector<DataCacheObject *> installed = objects();
    for (DataCacheObject *object : installed) {
        if (hasObject(object) && object->isDataChanged())
            object->saveData();
    }
}

void CompoundDataCacheObject::restoreData()
{
    const std::vector<DataCacheObject *> installed = objects();
    for (DataCacheObject *object : installed) {
        if (hasObject(object))
            object->restoreData();
    }
}

void CompoundDataCacheObject::resetData()
{
    if (!isDataChanged())
        return;
    const std::vector<DataCacheObject *> installed = objects();
    for (DataCacheObject *object : installed) {
        if (hasObject(object) && object->isDataChanged())
            object->resetData();
    }
}

void CompoundDataCacheObject::objectDataChanged(DataCacheObject *, bool changed)
{
    setDataChanged(changed ? isObjectsDataChanged() : false);
}

void CompoundDataCacheObject::objectInstalled(DataCacheObject *object)
{
    objectDataChanged(object, object->isDataChanged());
}

void CompoundDataCacheObject::objectRemoved(DataCacheObject *)
{
    setDataChanged(isObjectsDataChanged());
}
