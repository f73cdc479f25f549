#pragma once

#include "core/datacacheobject.h"
#include "core/datacachecoreqobject.h"

#include <QObject>

// A QObject data cache, not changed at construction. Subclasses implement saving, restoring and resetting and set the flag with setDataChanged().
class DataCacheQObject : public QObject, public DataCacheCoreQObject<DataCacheObject>
{
    Q_OBJECT

public:
    explicit DataCacheQObject(QObject *parent = nullptr);
    ~DataCacheQObject() override;

signals:
    void dataDidChange(bool changed, DataCacheQObjectSignal);
};
