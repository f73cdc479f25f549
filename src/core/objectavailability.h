#pragma once

#include "core/abstractobjectavailability.h"

// A stored availability flag, false at construction.
class ObjectAvailability : public AbstractObjectAvailability
{
    Q_OBJECT

public:
    explicit ObjectAvailability(QObject *parent = nullptr);
    ~ObjectAvailability() override;

    bool isAvailable() const override;
    // Stores the flag and signals, only on a real change.
    void setAvailable(bool available);

private:
    bool m_available = false;
};
