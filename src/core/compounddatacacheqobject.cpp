#include "core/compounddatacacheqobject.h"

CompoundDataCacheQObject::CompoundDataCacheQObject(QObject *parent)
    : QObject(parent)
{
}

CompoundDataCacheQObject::~CompoundDataCacheQObject() = default;
