#pragma once

#include "core/readycoreqobject.h"
#include "core/readyobject.h"

#include <QObject>

// A QObject ready object, not ready at construction. Subclasses set the
// state with setReady().
class ReadyQObject : public QObject, public ReadyCoreQObject<ReadyObject>
{
    Q_OBJECT

public:
    explicit ReadyQObject(QObject *parent = nullptr);
    ~ReadyQObject() override;

signals:
    void readyDidChange(bool ready, ReadyQObjectSignal);
};
