#pragma once

#include "core/compounddatacacheobject.h"
#include "core/datacachecoreqobject.h"

#include <QObject>

// A QObject compound of data caches.
class CompoundDataCacheQObject : public QObject, public DataCacheCoreQObject<CompoundDataCacheObject>
{
    Q_OBJECT

public:
    explicit CompoundDataCacheQObject(QObject *parent = nullptr);
    ~CompoundDataCacheQObject() override;

signals:
    void dataDidChange(bool changed, DataCacheQObjectSignal);
};
