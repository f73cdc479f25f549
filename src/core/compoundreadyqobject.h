#pragma once

#include "core/compoundreadyobject.h"
#include "core/readycoreqobject.h"

#include <QObject>

// A QObject compound: not ready at construction, requiring one object.
class CompoundReadyQObject : public QObject, public ReadyCoreQObject<CompoundReadyObject>
{
    Q_OBJECT

public:
    explicit CompoundReadyQObject(QObject *parent = nullptr);
    ~CompoundReadyQObject() override;

signals:
    void readyDidChange(bool ready, ReadyQObjectSignal);
};
