#pragma once

#include "csta/messages/imvocabulary.h"
#include "csta/messages/sendimmsgrequest.h"
#include "data/messagestore/messagetypes.h"
#include "models/party/partyid.h"

#include <QString>

#include <cstdint>

// The session's form of one instant message, as it hands it to the message
// store: the protocol record with the parties resolved.

// One side of an instant message.
struct MessageParty
{
    bool own = false; // the logged-in user
    QString id;
    PartyType type = PartyType::Unknown;
    QString name;
};

// The receiving side, with the protocol's recipient type and the delivery
// state the session worked out.
struct MessageRecipient : MessageParty
{
    ImMsgRecipType recipType = ImRecipUser;
    AckType delivery = IMS_ERROR;
};

struct MessageInfo
{
    std::int32_t time = 0; // seconds since the epoch
    QString text;
    QString smsNumber;
    QuoteParams quote;
    ForwardImMsgParams forward;
    MessageParty sender;
    QString id;
    MessageRecipient recipient;
    bool system = false;
    bool edited = false;
    bool sms = false;
    std::int64_t recordingId = 0;
    int recordingKivId = 0;
    int recordingFlags = 0; // protocol bits, see recordingFlagToCsta
};

// The application party type of a protocol recipient type.
PartyType partyTypeFromCsta(ImMsgRecipType type);
// The party type of the conversation a message belongs to.
PartyType partyTypeFromCstaParties(const MessageParty &sender, const MessageRecipient &recipient);
// The party of the conversation a message belongs to; empty for an unknown
// recipient type.
MessageParty cstaChatIdFromParties(const MessageParty &sender, const MessageRecipient &recipient);
