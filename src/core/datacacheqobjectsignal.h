#pragma once

#include <QMetaType>

template<typename T>
class DataCacheCoreQObject;

// The last argument of every dataDidChange signal. Only the data cache
// classes can make one, so only they can emit the signal, while anyone can
// connect. Copies are allowed so that the signal can be queued and spied on.
class DataCacheQObjectSignal
{
public:
    DataCacheQObjectSignal(const DataCacheQObjectSignal &) = default;
    DataCacheQObjectSignal &operator=(const DataCacheQObjectSignal &) = default;
    ~DataCacheQObjectSignal() = default;

private:
    DataCacheQObjectSignal() = default;

    template<typename T>
    friend class DataCacheCoreQObject;
    // The meta-type system default-constructs values of registered types.
    template<typename T, bool Accepted>
    friend struct QtMetaTypePrivate::QMetaTypeFunctionHelper;
};

Q_DECLARE_METATYPE(DataCacheQObjectSignal)
