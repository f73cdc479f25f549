#pragma once

#include "core/datacacheobject.h"
#include "core/datacacheobjectobserver.h"

// Changed when every installed object reports changed data (also with none
// installed). Saving and resetting reach the changed objects only, and only
// when the compound itself is changed; restoring reaches all of them.
class CompoundDataCacheObject : public DataCacheObject, public DataCacheObjectObserver
{
public:
    CompoundDataCacheObject();
    ~CompoundDataCacheObject() override;

    bool isObjectsDataChanged() const;

    void saveData() override;
    void restoreData() override;
    void resetData() override;

protected:
    void objectDataChanged(DataCacheObject *object, bool changed) override;
    void objectInstalled(DataCacheObject *object) override;
    void objectRemoved(DataCacheObject *object) override;
};
