#pragma once

#include "models/party/partyid.h"

#include <QFlags>
#include <QList>
#include <QMetaType>
#include <QString>

// Where the session looks for the party of a call: which kind of directory
// entry, compared by which of its number fields. Pure values; any thread.
enum class CallResolveColumnFlag : int {
    Extension = 1,
    Number = 2,
    DID = 4,
};
Q_DECLARE_FLAGS(CallResolveColumns, CallResolveColumnFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(CallResolveColumns)

struct CallResolveCandidate
{
    PartyType type = PartyType::Unknown;
    CallResolveColumns columns;

    friend bool operator==(const CallResolveCandidate &a, const CallResolveCandidate &b)
    {
        return a.type == b.type && a.columns == b.columns;
    }
};

using CallResolveCandidates = QList<CallResolveCandidate>;

// The candidates, in the order to try, for the protocol's address space of
// the call party; empty for an unknown space.
CallResolveCandidates callResolveCandidatesFromCsta(int addressSpace);
// "Extension", "Number", "DID"; empty for any other value.
QString toString(CallResolveColumnFlag flag);
// "[<type>:<flags joined by |>]" per candidate, joined by "&".
QString toString(const CallResolveCandidates &candidates);
void registerCallResolveTypes();

Q_DECLARE_METATYPE(CallResolveColumns)
Q_DECLARE_METATYPE(CallResolveCandidate)
