#include "core/readyproxyobject.h"

ReadyProxyObject::ReadyProxyObject(SourceOwnership ownership)
    : m_ownsSource(ownership == SourceOwnership::Owned)
{
}

ReadyProxyObject::ReadyProxyObject(ReadyObject *source)
    : m_ownsSource(true)
{
    replaceSource(source);
}

ReadyProxyObject::~ReadyProxyObject()
{
    replaceSource(nullptr);
}

void ReadyProxyObject::setSourceObject(ReadyObject *source)
{
    replaceSource(source);
}

ReadyObject *ReadyProxyObject::sourceObject() const
{
    return m_source;
}

bool ReadyProxyObject::ownsSource() const
{
    return m_ownsSource;
}

void ReadyProxyObject::replaceSource(ReadyObject *source)
{
    if (source == m_source)
        return;
    ReadyObject *old = m_source;
    if (old)
        removeObject(old);
    m_source = source;
    if (old && m_ownsSource)
        delete old;
    if (source)
        installObject(source);
}

void ReadyProxyObject::objectReadyChanged(ReadyObject *, bool ready)
{
    setReady(ready);
}

void ReadyProxyObject::objectInstalled(ReadyObject *object)
{
    setReady(object->isReady());
}

void ReadyProxyObject::objectRemoved(ReadyObject *object)
{
    if (object == m_source)
        m_source = nullptr;
}
