#pragma once

#include "core/objectavailabilityv2.h"

#include <QList>

// Available when it holds availabilities and all of them are available.
// Members are not owned; a destroyed member is removed.
class CompoundObjectAvailability : public ObjectAvailabilityV2
{
    Q_OBJECT

public:
    explicit CompoundObjectAvailability(QObject *parent = nullptr);
    ~CompoundObjectAvailability() override;

    void addAvailability(AbstractObjectAvailability *availability);
    void removeAvailability(AbstractObjectAvailability *availability);
    QList<AbstractObjectAvailability *> availabilities() const;

protected:
    bool getAvailable() const override;

private:
    QList<AbstractObjectAvailability *> m_availabilities;
};
