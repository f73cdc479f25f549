#pragma once

#include "core/readyqobjectsignal.h"

// Mixes a plain ready class T into a QObject class. The QObject class
// declares the Qt signal
//     void readyDidChange(bool ready, ReadyQObjectSignal);
// whose moc-generated body implements the abstract virtual below. A change
// of state first tells the plain observers (depth first, so proxies and
// compounds watching this object have already changed and signalled) and
// then emits readyDidChange.
template<typename T>
class ReadyCoreQObject : public T
{
public:
    using T::T;

protected:
    void readyChanged(bool ready) override
    {
        const typename T::DestructionGuard guard(this);
        T::readyChanged(ready);
        if (guard.isDestroyed())
            return; // an observer destroyed this object
        readyDidChange(ready, ReadyQObjectSignal());
    }

    virtual void readyDidChange(bool ready, ReadyQObjectSignal) = 0;
};
