#pragma once

#include "models/party/partyid.h"

#include <QObject>

// The user interface's way to ask for a draft to be saved or dropped; the
// data hub routes the requests to the session. Requests without a chat id
// are dropped here. GUI thread.
class DraftBridge : public QObject
{
    Q_OBJECT

public:
    // Created on first use, destroyed at process exit.
    static DraftBridge *instance();

    void addDraft(const PartyId &party, const QString &chatName, const QString &text,
                  uint timestamp, const QString &messageId);
    void removeDraft(const QString &id);

signals:
    void addDraftRequested(const PartyId &party, const QString &chatName, const QString &text,
                           uint timestamp, const QString &messageId);
    void removeDraftRequested(const QString &id);

private:
    DraftBridge() = default;
};
