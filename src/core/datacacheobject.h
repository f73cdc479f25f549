#pragma once

#include "core/datacachebasicobject.h"

#include <QtGlobal>

#include <vector>

class DataCacheObjectObserver;

// A data cache with a "data changed" flag whose observers are told, by
// direct virtual calls in order of installation, whenever it changes. Not a
// QObject; used on the thread that owns it (the GUI thread).
// DataCacheCoreQObject<T> adds the Qt signal dataDidChange.
class DataCacheObject : public DataCacheBasicObject
{
public:
    DataCacheObject();
    ~DataCacheObject() override;

    bool isDataChanged() const override;

    // The observers in order of installation (not owned).
    std::vector<DataCacheObjectObserver *> observers() const;

protected:
    // Stores the flag and calls dataChanged() when it differs.
    void setDataChanged(bool changed);
    // Tells each observer, in order of installation.
    virtual void dataChanged(bool changed);

private:
    Q_DISABLE_COPY(DataCacheObject)

    friend class DataCacheObjectObserver;

    bool m_dataChanged = false;
    std::vector<DataCacheObjectObserver *> m_observers;
};
