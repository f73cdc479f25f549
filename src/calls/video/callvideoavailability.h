#pragma once

#include "core/objectavailability.h"

class SoftPhone;

// Whether call video is possible at all: available exactly while the
// softphone is active. The softphone reports its active state through the
// device bridge, whose change the owner connects to refresh(). GUI thread.
class CallVideoAvailability : public ObjectAvailability
{
    Q_OBJECT

public:
    // The softphone is not owned and may be null (never available).
    explicit CallVideoAvailability(SoftPhone *softPhone, QObject *parent = nullptr);

public slots:
    // Reads the softphone's active state again.
    void refresh();

private:
    SoftPhone *m_softPhone; // Not owned.
};
