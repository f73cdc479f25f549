#include "core/readyproxyqobject.h"

ReadyProxyQObject::ReadyProxyQObject(QObject *parent)
    : ReadyProxyQObject(SourceOwnership::NotOwned, parent)
{
}

ReadyProxyQObject::ReadyProxyQObject(SourceOwnership ownership, QObject *parent)
    : QObject(parent)
    , ReadyCoreQObject<ReadyProxyObject>(ownership)
{
}

ReadyProxyQObject::~ReadyProxyQObject() = default;
