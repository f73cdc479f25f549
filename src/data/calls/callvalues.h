#pragma once

#include "data/calls/calltypes.h"
#include "models/itemmemberchanger.h"
#include "models/party/partyid.h"
#include "models/search/servicealiases.h"
#include "models/search/phonenumbertools.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <map>


namespace PhoneNumberTools {
// Whether an SMS may go to the number: any phone number when the PBX
// routes SMS to all numbers (API feature 43), else outside numbers only.
// Any thread.
bool isSmsToNumberEnabled(const QString &text);
} // namespace PhoneNumberTools

// A request to place a call, on the user's own behalf (empty groupId) or
// on that of an agent group.
struct MakeCall
{
    QString number;
    QString groupId;

    bool isValid() const;
    bool hasNumber(const QString &other) const;
    // "<number>&<groupId>", empty for an empty number.
    QString toString() const;
};

// What the call model shows of a record, beyond its stored fields.
// The name shown for the other party: the group name for group calls, the
// name with the number for agent-group calls, the conference alias for a
// conference leg whose number is not a conference number.
QString callPartyBaseName(const CallInfo &call);
// Stores a state: a call that starts ringing or calling restarts both its
// times, one that connects (not from Connected or Retrieved) its connection
// time; nothing happens when state and flags are already stored.
void setCallState(CallInfo &call, CallState state, CallStateFlags flags);
// Stores the PBX's call-type bits and the special type they give.
void setCallFlags(CallInfo &call, quint64 flags);

// The columns of the call model in which two records differ.
template<>
struct ItemColumnsDifference<CallInfo>
{
    QList<int> operator()(const CallInfo &old, const CallInfo &now) const;
};

// "<name> (<number>)" (just the number when the name is empty or equal to
// it; the name alone for agent groups), then " [<extra>]" when given.
QString partyFullName(const QString &name, const QString &number, const QString &extra,
                      PartyType type);
QString partyDisplayNameWithoutNumber(const QString &name, const QString &number,
                                      const QString &extra, PartyType type);

Q_DECLARE_METATYPE(MakeCall)
