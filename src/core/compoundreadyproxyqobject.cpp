#include "core/compoundreadyproxyqobject.h"

CompoundReadyProxyQObject::CompoundReadyProxyQObject(QObject *parent)
    : QObject(parent)
    , ReadyCoreQObject<CommonReadyProxyObject<CompoundReadyObject>>(new CompoundReadyObject)
{
}

CompoundReadyProxyQObject::~CompoundReadyProxyQObject() = default;
