#pragma once

#include "core/datacacheqobjectsignal.h"

// Mixes a plain data cache class T into a QObject class, which declares the
// Qt signal
//     void dataDidChange(bool changed, DataCacheQObjectSignal);
// A change of the flag first tells the plain observers, then emits it.
template<typename T>
class DataCacheCoreQObject : public T
{
public:
    using T::T;

protected:
    void dataChanged(bool changed) override
    {
        T::dataChanged(changed);
        dataDidChange(changed, DataCacheQObjectSignal());
    }

    virtual void dataDidChange(bool changed, DataCacheQObjectSignal) = 0;
};
