#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

#include <functional>

// The kinds of party the client knows. Stored and shown by name.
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

// The identity of a party: its id text and its kind; equal when both are.
// This is the small value the model layer needs; the central data hub keeps
// its own helpers around it.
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
    // "<id>&<type name>", empty for an empty id.
    QString toString() const;
    static PartyId fromString(const QString &text);

    friend bool operator==(const PartyId &a, const PartyId &b)
    {
        return a.type == b.type && a.id == b.id;
    }
    friend bool operator!=(const PartyId &a, const PartyId &b) { return !(a == b); }
};

// The stored name of a party type ("Unknown" for values out of range), and
// back (Unknown for any other text).
QString partyTypeName(PartyType type);
PartyType partyTypeFromName(const QString &name);

inline uint qHash(PartyType type, uint seed = 0)
{
    return ::qHash(static_cast<int>(type), seed);
}

inline uint qHash(const PartyId &party, uint seed = 0)
{
    return qHash(party.id, seed) ^ (uint(party.type) * 0x9e3779b9U);
}

namespace std {
template<>
struct hash<PartyId>
{
    size_t operator()(const PartyId &party) const noexcept { return qHash(party); }
};
} // namespace std

Q_DECLARE_TYPEINFO(PartyType, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(PartyId, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(PartyType)
Q_DECLARE_METATYPE(PartyId)
