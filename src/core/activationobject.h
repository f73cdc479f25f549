#pragma once

#include "core/abstractactivationobject.h"

// A stored activation flag, false at construction.
class ActivationObject : public AbstractActivationObject
{
    Q_OBJECT

public:
    explicit ActivationObject(QObject *parent = nullptr);
    ~ActivationObject() override;

    bool isActivated() const override;

protected:
    // Stores the flag and signals, only on a real change.
    void setActivated(bool activated);

private:
    bool m_activated = false;
};
