#include "core/datacacheproxyobject.h"

DataCacheProxyObject::DataCacheProxyObject(SourceOwnership ownership)
    : m_ownsSource(ownership == SourceOwnership::Owned)
{
}

DataCacheProxyObject::DataCacheProxyObject(DataCacheObject *source)
    : m_ownsSource(true)
{
    setSourceObject(source);
}

DataCacheProxyObject::~DataCacheProxyObject()
{
    setSourceObject(nullptr);
}

void DataCacheProxyObject::setSourceObject(DataCacheObject *source)
{
    if (source == m_source)
        return;
    DataCacheObject *old = m_source;
    if (old)
        removeObject(old);
    m_source = source;
    if (old && m_ownsSource)
        delete old;
    if (source)
        installObject(source);
}

void DataCacheProxyObject::saveData()
{
    if (m_source)
        m_source->saveData();
}

void DataCacheProxyObject::restoreData()
{
    if (m_source)
        m_source->restoreData();
}

void DataCacheProxyObject::resetData()
{
    if (m_source)
        m_source->resetData();
}

void DataCacheProxyObject::objectDataChanged(DataCacheObject *, bool changed)
{
    setDataChanged(changed);
}

void DataCacheProxyObject::objectInstalled(DataCacheObject *object)
{
    setDataChanged(object->isDataChanged());
}

void DataCacheProxyObject::objectRemoved(DataCacheObject *object)
{
    if (object == m_source)
        m_source = nullptr;
}
