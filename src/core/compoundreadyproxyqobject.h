#pragma once

#include "core/commonreadyproxyobject.h"
#include "core/compoundreadyobject.h"
#include "core/readycoreqobject.h"

#include <QObject>

// A QObject proxy over a compound it creates and owns (requiring one
// object). Callers install their ready objects into sourceObject() and may
// change its required count. A source that is not a CompoundReadyObject
// counts as no source.
class CompoundReadyProxyQObject : public QObject,
                                  public ReadyCoreQObject<CommonReadyProxyObject<CompoundReadyObject>>
{
    Q_OBJECT

public:
    explicit CompoundReadyProxyQObject(QObject *parent = nullptr);
    ~CompoundReadyProxyQObject() override;

signals:
    void readyDidChange(bool ready, ReadyQObjectSignal);
};
