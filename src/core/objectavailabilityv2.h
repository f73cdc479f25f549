#pragma once

#include "core/objectavailability.h"

// An availability computed from inputs: subclasses compute it in
// getAvailable() and call setAvailable() whenever an input changes.
class ObjectAvailabilityV2 : public ObjectAvailability
{
    Q_OBJECT

public:
    explicit ObjectAvailabilityV2(QObject *parent = nullptr);
    ~ObjectAvailabilityV2() override;

    using ObjectAvailability::setAvailable;

public slots:
    // setAvailable(getAvailable()).
    void setAvailable();

protected:
    virtual bool getAvailable() const = 0;
};
