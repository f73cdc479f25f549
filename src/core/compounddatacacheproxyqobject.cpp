#include "core/compounddatacacheproxyqobject.h"

CompoundDataCacheProxyQObject::CompoundDataCacheProxyQObject(QObject *parent)
    : QObject(parent)
    , DataCacheCoreQObject<DataCacheProxyObjectV2<CompoundDataCacheObject>>(new CompoundDataCacheObject)
{
}

CompoundDataCacheProxyQObject::~CompoundDataCacheProxyQObject() = default;
