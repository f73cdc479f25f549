#pragma once

#include "core/datacacheproxyobject.h"
#include "core/datacachecoreqobject.h"

#include <QObject>

// A QObject proxy over one data cache, which it does not own.
class DataCacheProxyQObject : public QObject, public DataCacheCoreQObject<DataCacheProxyObject>
{
    Q_OBJECT

public:
    explicit DataCacheProxyQObject(QObject *parent = nullptr);
    ~DataCacheProxyQObject() override;

signals:
    void dataDidChange(bool changed, DataCacheQObjectSignal);
};
