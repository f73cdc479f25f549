#pragma once

#include "core/activationobject.h"

// An activation computed from inputs: subclasses compute it in
// getActivated() and call updateActivated() whenever an input changes.
class ActivationObjectV2 : public ActivationObject
{
    Q_OBJECT

public:
    explicit ActivationObjectV2(QObject *parent = nullptr);
    ~ActivationObjectV2() override;

protected:
    virtual bool getActivated() const = 0;
    // setActivated(getActivated()).
    void updateActivated();
};
