#include "models/party/partyid.h"

namespace {

const char *const TypeNames[] = {"Unknown",        "User",         "LocalUser",
                                 "WebUser",        "PersonalContact", "ChatGroup",
                                 "Conference",     "ConferenceChatGroup", "SystemService",
                                 "Agent",          "BuddyGroup",   "SpeedDial",
                                 "Kiv"};

} // namespace

QString partyTypeName(PartyType type)
{
    const int value = static_cast<int>(type);
    if (value < 0 || value > static_cast<int>(PartyType::Kiv))
        return QStringLiteral("Unknown");
    return QString::fromLatin1(TypeNames[value]);
}

PartyType partyTypeFromName(const QString &name)
{
    for (int value = 1; value <= static_cast<int>(PartyType::Kiv); ++value)
        if (name == QLatin1String(TypeNames[value]))
            return static_cast<PartyType>(value);
    return PartyType::Unknown;
}

QString PartyId::toString() const
{
    if (id.isEmpty())
        return {};
    return id + QLatin1Char('&') + partyTypeName(type);
}

PartyId PartyId::fromString(const QString &text)
{
    const int separator = text.lastIndexOf(QLatin1Char('&'));
    if (separator == -1)
        return PartyId(text, PartyType::Unknown);
    return PartyId(text.left(separator), partyTypeFromName(text.mid(separator + 1)));
}
