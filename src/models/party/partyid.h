#pragma once

#include "core/stringconverter.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <functional>

// The kinds of party the client knows. The text forms are stored in the
// local databases and saved view state, so they never change.
enum class PartyType : int {
    Unknown = 0,
    User = 1,
    LocalUser = 2,
    WebUser = 3,
    PersonalContact = 4,
    ChatGroup = 5,
    Conference = 6,
    ConferenceChatGroup = 7,
    SystemService = 8,
    Agent = 9,
    BuddyGroup = 10,
    SpeedDial = 11,
    Kiv = 12,
};

template<>
struct StringConverter<PartyType>
{
    // "User" ... "Kiv"; "Unknown" for 0 and values out of range.
    static QString toString(PartyType type);
    // Exact, case-sensitive; Unknown for any other text.
    static PartyType fromString(const QString &text);
};

// The chat type of the web command interface ("user", "group", ...); empty
// for kinds that have none.
QString partyTypeToWebString(PartyType type);
PartyType webStringToPartyType(const QString &text);

// The identity of a party: its id text and its kind; equal when both are.
// Any thread.
struct PartyId
{
    QString id;
    PartyType type = PartyType::Unknown;

    PartyId() = default;
    PartyId(const QString &id, PartyType type)
        : id(id)
        , type(type)
    {
    }

    bool isEmpty() const { return id.isEmpty(); }
    // "<id>&<type text>", empty for an empty id.
    QString toString() const;
    // The first piece before "&" is the id, the second the type.
    static PartyId fromString(const QString &text);

    friend bool operator==(const PartyId &a, const PartyId &b)
    {
        return a.type == b.type && a.id == b.id;
    }
    friend bool operator!=(const PartyId &a, const PartyId &b) { return !(a == b); }
    // By type value first, then by id.
    friend bool operator<(const PartyId &a, const PartyId &b)
    {
        if (a.type != b.type)
            return int(a.type) < int(b.type);
        return a.id < b.id;
    }
};

using PartyIdList = QList<PartyId>;

// A party with its display name.
struct Party
{
    PartyId id;
    QString name;

    Party() = default;
    Party(const PartyId &id, const QString &name)
        : id(id)
        , name(name)
    {
    }

    // "id(<party id text>) name(<name>)".
    QString toString() const;

    friend bool operator==(const Party &a, const Party &b) { return a.id == b.id && a.name == b.name; }
    friend bool operator!=(const Party &a, const Party &b) { return !(a == b); }
};

inline uint qHash(PartyType type, uint seed = 0)
{
    return ::qHash(static_cast<int>(type), seed);
}

// The golden-ratio hash combination of the id, then of the type.
inline uint qHash(const PartyId &party, uint seed = 0)
{
    const uint h = seed ^ (::qHash(party.id, 0) + 0x9E3779B9u + (seed << 6) + (seed >> 2));
    return h ^ (uint(party.type) + 0x9E3779B9u + (h << 6) + (h >> 2));
}

namespace std {
template<>
struct hash<PartyId>
{
    size_t operator()(const PartyId &party) const noexcept { return qHash(party, 0); }
};
} // namespace std

// The Boost hash (multi-index hashed keys), found by argument lookup.
inline std::size_t hash_value(const PartyId &party)
{
    return qHash(party, 0);
}

// Declares the party types to the meta-type system under "PartyType",
// "PartyId", "PartyIdList" and "Party", with PartyId's equality. Repeating
// it changes nothing. GUI thread.
void registerPartyTypes();

Q_DECLARE_TYPEINFO(PartyType, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(PartyId, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(Party, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(PartyType)
Q_DECLARE_METATYPE(PartyId)
Q_DECLARE_METATYPE(Party)

// Short names of the text forms, for older callers.
inline QString partyTypeName(PartyType type)
{
    return StringConverter<PartyType>::toString(type);
}
inline PartyType partyTypeFromName(const QString &name)
{
    return StringConverter<PartyType>::fromString(name);
}
