#pragma once

#include "core/activationobjectv2.h"

#include <QList>

// Activated when it holds objects and all of them are activated. Members are
// not owned; a destroyed member is removed.
class CompoundActivationObject : public ActivationObjectV2
{
    Q_OBJECT

public:
    explicit CompoundActivationObject(QObject *parent = nullptr);
    ~CompoundActivationObject() override;

    void addActivationObject(AbstractActivationObject *object);
    void removeActivationObject(AbstractActivationObject *object);
    QList<AbstractActivationObject *> activationObjects() const;

protected:
    bool getActivated() const override;

private:
    QList<AbstractActivationObject *> m_objects;
};
