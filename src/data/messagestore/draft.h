#pragma once

#include "models/party/partyid.h"

#include <QList>
#include <QMetaType>
#include <QString>

// The unsent text of one chat, kept on this machine only.
struct Draft
{
    QString id; // the chat's party id text; the key
    PartyType type = PartyType::Unknown;
    QString chatName;
    QString uuid; // braced, made once when the draft is created
    QString text;
    qint64 timestamp = 0; // seconds since the epoch of the last save
    QString messageId; // the sent message the draft edits; empty for a new one

    bool isEmpty() const { return id.isEmpty(); }
    // For log lines.
    QString toPrintString() const;

    friend bool operator==(const Draft &a, const Draft &b)
    {
        return a.id == b.id && a.type == b.type && a.chatName == b.chatName && a.uuid == b.uuid
               && a.text == b.text && a.timestamp == b.timestamp && a.messageId == b.messageId;
    }
    friend bool operator!=(const Draft &a, const Draft &b) { return !(a == b); }
};

using Drafts = QList<Draft>;

// "Draft" and "Drafts".
void registerDraftTypes();

Q_DECLARE_METATYPE(Draft)
Q_DECLARE_METATYPE(Drafts)
