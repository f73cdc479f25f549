#include "session/messages/chatpartydirectory.h"

QString msgRecipientTypeStr(ImMsgRecipType type)
{
    switch (type) {
    case ImRecipGroup: return QStringLiteral("group");
    case ImRecipSms: return QStringLiteral("sms");
    case ImRecipWebChat: return QStringLiteral("webchat");
    case ImRecipExtWeb: return QStringLiteral("extWeb");
    case ImRecipSystem: return QStringLiteral("system");
    default: return QStringLiteral("user");
    }
}

QString msgRecipientTypeName(ImMsgRecipType type)
{
    switch (type) {
    case ImRecipUser: return QStringLiteral("User");
    case ImRecipGroup: return QStringLiteral("Group");
    case ImRecipSms: return QStringLiteral("Sms");
    case ImRecipWebChat: return QStringLiteral("WebChat");
    case ImRecipExtWeb: return QStringLiteral("ExtWeb");
    case ImRecipSystem: return QStringLiteral("System");
    }
    return QString();
}

std::optional<ImMsgRecipType> recipTypeForChat(PartyType type)
{
    switch (type) {
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup: return ImRecipGroup;
    case PartyType::Unknown:
    case PartyType::User:
    case PartyType::LocalUser:
    case PartyType::PersonalContact:
    case PartyType::SpeedDial: return ImRecipUser;
    case PartyType::WebUser: return ImRecipExtWeb;
    case PartyType::Agent: return ImRecipWebChat;
    case PartyType::Kiv: return ImRecipSystem;
    default: return std::nullopt;
    }
}

ImMsgRecipType recipTypeFomPartyType(PartyType type)
{
    switch (type) {
    case PartyType::WebUser: return ImRecipExtWeb;
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup: return ImRecipGroup;
    case PartyType::Agent: return ImRecipWebChat;
    case PartyType::Kiv: return ImRecipSystem;
    default: return ImRecipUser;
    }
}
