#pragma once

#include "core/readyproxyobject.h"

// A ready proxy whose source must be of the ready class T; an object of
// another class counts as no source.
template<typename T>
class CommonReadyProxyObject : public ReadyProxyObject
{
public:
    explicit CommonReadyProxyObject(SourceOwnership ownership = SourceOwnership::NotOwned)
        : ReadyProxyObject(ownership)
    {
    }
    // Owns the given source (and every later one).
    explicit CommonReadyProxyObject(T *source)
        : ReadyProxyObject(static_cast<ReadyObject *>(source))
    {
    }

    void setSourceObject(ReadyObject *source) override
    {
        ReadyProxyObject::setSourceObject(dynamic_cast<T *>(source));
    }

    T *sourceObject() const { return static_cast<T *>(ReadyProxyObject::sourceObject()); }
};
