#pragma once

#include "core/readycoreqobject.h"
#include "core/readyproxyobject.h"

#include <QObject>

// A QObject ready proxy: not ready and without source at construction. It
// does not own the sources it is given unless told so.
class ReadyProxyQObject : public QObject, public ReadyCoreQObject<ReadyProxyObject>
{
    Q_OBJECT

public:
    explicit ReadyProxyQObject(QObject *parent = nullptr);
    explicit ReadyProxyQObject(SourceOwnership ownership, QObject *parent = nullptr);
    ~ReadyProxyQObject() override;

signals:
    void readyDidChange(bool ready, ReadyQObjectSignal);
};
