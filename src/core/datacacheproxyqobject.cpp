#include "core/datacacheproxyqobject.h"

DataCacheProxyQObject::DataCacheProxyQObject(QObject *parent)
    : QObject(parent)
{
}

DataCacheProxyQObject::~DataCacheProxyQObject() = default;
