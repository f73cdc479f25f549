#pragma once

#include "core/datacacheobject.h"
#include "core/datacacheobjectobserver.h"

// Mirrors the flag of one source and forwards save, restore and reset to it.
// Letting go of the source keeps the last flag. When the proxy owns its
// sources, every source it lets go of is deleted.
class DataCacheProxyObject : public DataCacheObject, public DataCacheObjectObserver
{
public:
    enum class SourceOwnership { NotOwned, Owned };

    explicit DataCacheProxyObject(SourceOwnership ownership = SourceOwnership::NotOwned);
    // Owns the given source (and every later one).
    explicit DataCacheProxyObject(DataCacheObject *source);
    ~DataCacheProxyObject() override;

    void setSourceObject(DataCacheObject *source);
    DataCacheObject *sourceObject() const { return m_source; }
    bool ownsSource() const { return m_ownsSource; }

    // Forwarded to the source; nothing without one.
    void saveData() override;
    void restoreData() override;
    void resetData() override;

protected:
    void objectDataChanged(DataCacheObject *object, bool changed) override;
    void objectInstalled(DataCacheObject *object) override;
    // Forgets a source removed or destroyed elsewhere; the flag stays.
    void objectRemoved(DataCacheObject *object) override;

private:
    DataCacheObject *m_source = nullptr;
    const bool m_ownsSource;
};

// A proxy whose source is of the data cache class T.
template<typename T>
class DataCacheProxyObjectV2 : public DataCacheProxyObject
{
public:
    explicit DataCacheProxyObjectV2(SourceOwnership ownership = SourceOwnership::NotOwned)
        : DataCacheProxyObject(ownership)
    {
    }
    explicit DataCacheProxyObjectV2(T *source)
        : DataCacheProxyObject(static_cast<DataCacheObject *>(source))
    {
    }

    void setSourceObject(T *source) { DataCacheProxyObject::setSourceObject(source); }
    T *sourceObject() const { return static_cast<T *>(DataCacheProxyObject::sourceObject()); }
};
