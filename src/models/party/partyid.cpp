#include "models/party/partyid.h"

#include <QVector>

namespace {

// Built once before main; every call returns a shared copy.
const QString TypeTexts[] = {
    QStringLiteral("Unknown"),         QStringLiteral("User"),
    QStringLiteral("LocalUser"),       QStringLiteral("WebUser"),
    QStringLiteral("PersonalContact"), QStringLiteral("ChatGroup"),
    QStringLiteral("Conference"),      QStringLiteral("ConferenceChatGroup"),
    QStringLiteral("SystemService"),   QStringLiteral("Agent"),
    QStringLiteral("BuddyGroup"),      QStringLiteral("SpeedDial"),
    QStringLiteral("Kiv"),
};

// The order in which a text is matched.
const PartyType FromStringOrder[] = {
    PartyType::Agent,         PartyType::User,       PartyType::LocalUser,
    PartyType::WebUser,       PartyType::PersonalContact, PartyType::ChatGroup,
    PartyType::Conference,    PartyType::ConferenceChatGroup, PartyType::SystemService,
    PartyType::BuddyGroup,    PartyType::SpeedDial,  PartyType::Kiv,
};

const QString WebUser = QStringLiteral("user");
const QString WebGroup = QStringLiteral("group");
const QString WebExternal = QStringLiteral("extwebuser");
const QString WebAgent = QStringLiteral("agentwebchat");
const QString WebSystem = QStringLiteral("system");

} // namespace

QString StringConverter<PartyType>::toString(PartyType type)
{
    const int value = static_cast<int>(type);
    if (value < 0 || value > static_cast<int>(PartyType::Kiv))
        return TypeTexts[0];
    return TypeTexts[value];
}

PartyType StringConverter<PartyType>::fromString(const QString &text)
{
    for (PartyType type : FromStringOrder) {
        if (text == TypeTexts[int(type)])
            return type;
    }
    return PartyType::Unknown;
}

QString partyTypeToWebString(PartyType type)
{
    switch (type) {
    case PartyType::Unknown:
    case PartyType::User:
    case PartyType::LocalUser:
    case PartyType::PersonalContact:
    case PartyType::SpeedDial:
        return WebUser;
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup:
        return WebGroup;
    case PartyType::WebUser:
        return WebExternal;
    case PartyType::Agent:
        return WebAgent;
    case PartyType::Kiv:
        return WebSystem;
    case PartyType::Conference:
    case PartyType::SystemService:
    case PartyType::BuddyGroup:
        break;
    }
    return QString();
}

PartyType webStringToPartyType(const QString &text)
{
    if (text == WebUser)
        return PartyType::User;
    if (text == WebGroup)
        return PartyType::ChatGroup;
    if (text == WebExternal)
        return PartyType::WebUser;
    if (text == WebAgent)
        return PartyType::Agent;
    if (text == WebSystem)
        return PartyType::Kiv;
    return PartyType::Unknown;
}

QString PartyId::toString() const
{
    if (id.isEmpty())
        return QString();
    return id + QLatin1Char('&') + StringConverter<PartyType>::toString(type);
}

PartyId PartyId::fromString(const QString &text)
{
    if (text.isEmpty())
        return PartyId();
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char('&'), Qt::KeepEmptyParts);
    const PartyType type = pieces.size() > 1
        ? StringConverter<PartyType>::fromString(pieces.at(1).toString())
        : PartyType::Unknown;
    return PartyId(pieces.at(0).toString(), type);
}

QString Party::toString() const
{
    return QStringLiteral("id(%1) name(%2)").arg(id.toString(), name);
}

void registerPartyTypes()
{
    if (!QMetaType::type("PartyType"))
        qRegisterMetaType<PartyType>("PartyType");
    if (!QMetaType::type("PartyId"))
        qRegisterMetaType<PartyId>("PartyId");
    if (!QMetaType::type("PartyIdList"))
        qRegisterMetaType<PartyIdList>("PartyIdList");
    if (!QMetaType::hasRegisteredComparators<PartyId>())
        QMetaType::registerEqualsComparator<PartyId>();
    if (!QMetaType::type("Party"))
        qRegisterMetaType<Party>("Party");
}
