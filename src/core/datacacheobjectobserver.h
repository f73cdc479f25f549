#pragma once

#include <QtGlobal>

#include <vector>

class DataCacheObject;

// Watches data cache objects. An object lists an observer exactly when the
// observer lists the object; neither owns the other. A destroyed object
// leaves its observers through objectRemoved(); a destroyed observer leaves
// its objects silently.
class DataCacheObjectObserver
{
public:
    DataCacheObjectObserver();
    virtual ~DataCacheObjectObserver();

    // Ignores null and objects already installed.
    void installObject(DataCacheObject *object);
    // Ignores objects that are not installed.
    void removeObject(DataCacheObject *object);

    const std::vector<DataCacheObject *> &objects() const;
    bool hasObject(const DataCacheObject *object) const;

protected:
    virtual void objectDataChanged(DataCacheObject *object, bool changed) = 0;
    virtual void objectInstalled(DataCacheObject *object);
    virtual void objectRemoved(DataCacheObject *object);

private:
    Q_DISABLE_COPY(DataCacheObjectObserver)

    friend class DataCacheObject;

    // Cuts both links without telling anyone.
    void unlink(DataCacheObject *object);

    std::vector<DataCacheObject *> m_objects;
};
