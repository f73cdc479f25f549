#pragma once

#include "models/party/partyid.h"

#include <QObject>

// Whether a party can have video in a call. The party pages provide it;
// the call model only asks and follows its changes. GUI thread.
class PartyVideoAvailability : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual bool isAvailable(const PartyId &party) const = 0;

signals:
    void availableChanged(const PartyId &party, bool available);
};

// The conference data the call model needs: the conference type (values 3
// to 7 are chat-group conferences) of the conference running on a call, or
// -1 when none does. The conference layer provides it. GUI thread.
class ConferenceCallLookup
{
public:
    virtual ~ConferenceCallLookup() = default;
    virtual int conferenceTypeOfCall(const QString &callId) const = 0;
};
