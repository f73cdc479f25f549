#pragma once

#include "data/calls/calltypes.h"
#include "models/modelitemdata.h"

class CommonVideoProvider;

// Typed reading of one row of the call model, so that views never decode
// its columns and roles themselves. GUI thread.
class CallModelItemData : public ModelItemData
{
public:
    using ModelItemData::ModelItemData;

    QString id() const;
    CallState state() const;
    bool isOnHold() const;
    // True for every action while the PBX does not report per-call actions.
    bool isActionAvailable(CallAction action) const;
    // The provider carried in role 260 of column 8 or 9, or null.
    CommonVideoProvider *videoProvider(int column) const;
    // The connection time; 0 for an invalid row or a call not yet connected.
    qint64 time() const;
    // The running time as a clock text; empty while time() is 0.
    QString timeString() const;
    QString partyFullName() const;
    QString partyNameOrNumber() const;
    QString partyNumber() const;
    SpecialCallType specialType() const;
    AvailableCallActions availableActions() const;
    PartyId party() const;
    QString conferenceId() const;
    // The party id of a chat-group or conference chat-group call.
    QString conferenceGroupId() const;
};
