#pragma once

#include "data/messagestore/draft.h"
#include "models/party/partyid.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class AbstractObjectAvailability;
class MessageDatabaseManager;

// Owns the list of chat drafts and keeps the draft table in step with it.
// The list changes at once; the stored rows follow on the database worker
// thread. Each change emits exactly one of added, updated or removed, so
// that the draft model follows the list row by row. Owned by the session.
// GUI thread.
class DraftManager : public QObject
{
    Q_OBJECT

public:
    using const_iterator = Drafts::const_iterator;

    explicit DraftManager(QObject *parent = nullptr);
    ~DraftManager() override;

    // The first manager given stays; not owned.
    void setDatabaseManager(MessageDatabaseManager *manager);
    // When the chat feature becomes unavailable while connected() says the
    // PBX link is up, every draft is removed, stored rows included. Neither
    // is owned; a null availability object stops the watch.
    void setChatAvailability(AbstractObjectAvailability *availability,
                             std::function<bool()> connected);

    // The session's data-manager cycle: fill from the database and report
    // ready; empty and report not ready (the stored rows stay).
    virtual void loadLocal();
    virtual void clear();
    virtual void notify(bool ready);
    bool ready() const { return m_ready; }

    const Drafts &drafts() const { return m_drafts; }
    void add(const PartyId &party, const QString &chatName, const QString &text, uint timestamp,
             const QString &messageId);
    const_iterator find(const QString &id) const;
    const_iterator end() const { return m_drafts.cend(); }
    bool contains(const QString &id) const;
    // The list only; the database keeps the name of the chat row.
    void updateName(const QString &id, const QString &name);
    void remove(const QString &id);
    // The list only; the stored row stays.
    void removeFromModel(const QString &id);
    void removeByMessageId(const QString &messageId);
    void removeByMessagesIds(const QStringList &messageIds);

signals:
    void changed(const Drafts &drafts, bool ready);
    void added(const Draft &draft);
    void updated(const Draft &draft);
    void removed(const QString &id);

private:
    void removeImpl(int position, bool fromDatabase);
    void chatAvailableChanged(bool available);
    int indexOf(const QString &id) const;

    Drafts m_drafts;
    QPointer<MessageDatabaseManager> m_database; // not owned
    QPointer<AbstractObjectAvailability> m_availability; // not owned
    std::function<bool()> m_connected;
    bool m_ready = false;
};
