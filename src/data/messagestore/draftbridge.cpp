#include "data/messagestore/draftbridge.h"

DraftBridge *DraftBridge::instance()
{
    static DraftBridge bridge;
    return &bridge;
}

void DraftBridge::addDraft(const PartyId &party, const QString &chatName, const QString &text,
                           uint timestamp, const QString &messageId)
{
    if (party.id.isEmpty())
        return;
    emit addDraftRequested(party, chatName, text, timestamp, messageId);
}

void DraftBridge::removeDraft(const QString &id)
{
    if (id.isEmpty())
        return;
    emit removeDraftRequested(id);
}
