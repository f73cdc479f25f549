#include "core/datacacheqobject.h"

DataCacheQObject::DataCacheQObject(QObject *parent)
    : QObject(parent)
{
}

DataCacheQObject::~DataCacheQObject() = default;
