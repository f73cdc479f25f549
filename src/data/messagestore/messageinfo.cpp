#include "data/messagestore/messageinfo.h"

PartyType partyTypeFromCsta(ImMsgRecipType type)
{
    switch (type) {
    case ImRecipGroup:
        return PartyType::ChatGroup;
    case ImRecipSms:
        return PartyType::User;
    case ImRecipWebChat:
        return PartyType::Agent;
    case ImRecipExtWeb:
        return PartyType::WebUser;
    case ImRecipSystem:
        return PartyType::Kiv;
    case ImRecipUser:
        break;
    }
    return PartyType::User;
}

PartyType partyTypeFromCstaParties(const MessageParty &sender, const MessageRecipient &recipient)
{
    switch (recipient.recipType) {
    case ImRecipGroup:
        return recipient.type;
    case ImRecipSms:
        return sender.own ? recipient.type : sender.type;
    case ImRecipWebChat:
        return PartyType::Agent;
    case ImRecipExtWeb:
        return PartyType::WebUser;
    case ImRecipSystem:
        return PartyType::Kiv;
    case ImRecipUser:
        break;
    }
    return PartyType::User;
}

MessageParty cstaChatIdFromParties(const MessageParty &sender, const MessageRecipient &recipient)
{
    switch (recipient.recipType) {
    case ImRecipGroup:
    case ImRecipWebChat:
    case ImRecipExtWeb:
        return recipient;
    case ImRecipUser:
    case ImRecipSms:
    case ImRecipSystem:
        return sender.own ? MessageParty(recipient) : sender;
    }
    return MessageParty();
}
