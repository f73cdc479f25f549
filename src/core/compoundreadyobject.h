#pragma once

#include "core/readyobject.h"
#include "core/readyobjectobserver.h"

#include <cstddef>

// Ready when at least requiredObjectCount objects are installed and every
// installed object is ready.
class CompoundReadyObject : public ReadyObject, public ReadyObjectObserver
{
public:
    CompoundReadyObject();
    ~CompoundReadyObject() override;

    std::size_t requiredObjectCount() const;
    void setRequiredObjectCount(std::size_t count);
    bool isObjectsReady() const;

protected:
    void objectReadyChanged(ReadyObject *object, bool ready) override;
    void objectInstalled(ReadyObject *object) override;
    void objectRemoved(ReadyObject *object) override;

private:
    std::size_t m_requiredObjectCount = 1;
};
