#pragma once

#include "core/compounddatacacheobject.h"
#include "core/datacachecoreqobject.h"
#include "core/datacacheproxyobject.h"

#include <QObject>

// A QObject proxy over a compound it creates and owns; callers install their
// data caches into sourceObject().
class CompoundDataCacheProxyQObject : public QObject,
                                      public DataCacheCoreQObject<DataCacheProxyObjectV2<CompoundDataCacheObject>>
{
    Q_OBJECT

public:
    explicit CompoundDataCacheProxyQObject(QObject *parent = nullptr);
    ~CompoundDataCacheProxyQObject() override;

signals:
    void dataDidChange(bool changed, DataCacheQObjectSignal);
};
