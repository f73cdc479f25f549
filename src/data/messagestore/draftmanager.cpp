#include "data/messagestore/draftmanager.h"

#include "core/abstractobjectavailability.h"
#include "data/messagestore/messagedatabasemanager.h"

#include <QUuid>

namespace {

QString newUuid()
{
    return QUuid::createUuid().toString(QUuid::WithBraces);
}

} // namespace

DraftManager::DraftManager(QObject *parent) : QObject(parent)
{
}

DraftManager::~DraftManager() = default;

void DraftManager::setDatabaseManager(MessageDatabaseManager *manager)
{
    if (!m_database)
        m_database = manager;
}

void DraftManager::setChatAvailability(AbstractObjectAvailability *availability,
                                       std::function<bool()> connected)
{
    if (m_availability)
        disconnect(m_availability, nullptr, this, nullptr);
    m_availability = availability;
    m_connected = std::move(connected);
    if (availability)
        connect(availability, &AbstractObjectAvailability::availableChanged, this,
                [this](bool available) { chatAvailableChanged(available); });
}

void DraftManager::loadLocal()
{
    if (!m_database) {
        notify(true);
        return;
    }
    m_drafts = m_database->drafts();
    for (Draft &draft : m_drafts) {
        if (!draft.uuid.isEmpty())
            continue;
        draft.uuid = newUuid();
        m_database->updateDraft(draft.id, draft.uuid, draft.text, draft.timestamp, draft.messageId);
    }
    qDebug("%s(): drafts size - %i", "loadLocal", int(m_drafts.size()));
    notify(true);
}

void DraftManager::clear()
{
    m_drafts.clear();
    notify(false);
}

void DraftManager::notify(bool ready)
{
    m_ready = ready;
    emit changed(m_drafts, ready);
}

int DraftManager::indexOf(const QString &id) const
{
    for (int i = 0; i < m_drafts.size(); ++i) {
        if (m_drafts.at(i).id == id)
            return i;
    }
    return -1;
}

DraftManager::const_iterator DraftManager::find(const QString &id) const
{
    const int index = indexOf(id);
    return index < 0 ? m_drafts.cend() : m_drafts.cbegin() + index;
}

bool DraftManager::contains(const QString &id) const
{
    return indexOf(id) >= 0;
}

void DraftManager::add(const PartyId &party, const QString &chatName, const QString &text,
                       uint timestamp, const QString &messageId)
{
    const int index = indexOf(party.id);
    if (index >= 0) {
        Draft &draft = m_drafts[index];
        if (draft.text == text && draft.messageId == messageId)
            return;
        draft.chatName = chatName;
        draft.text = text;
        draft.timestamp = qint64(timestamp);
        draft.messageId = messageId;
        if (m_database)
            m_database->updateDraft(draft.id, draft.uuid, draft.text, draft.timestamp,
                                    draft.messageId);
        qDebug("%s(): Draft (%s) updated", "add", qPrintable(draft.toPrintString()));
        emit updated(draft);
        return;
    }
    Draft draft;
    draft.id = party.id;
    draft.type = party.type;
    draft.chatName = chatName;
    draft.uuid = newUuid();
    draft.text = text;
    draft.timestamp = qint64(timestamp);
    draft.messageId = messageId;
    m_drafts.append(draft);
    qDebug("%s(): Draft (%s) added", "add", qPrintable(draft.toPrintString()));
    if (m_database)
        m_database->addDraft(draft);
    emit added(draft);
}

void DraftManager::updateName(const QString &id, const QString &name)
{
    const int index = indexOf(id);
    if (index < 0 || m_drafts.at(index).chatName == name)
        return;
    m_drafts[index].chatName = name;
    qDebug("%s(): Draft name (%s) updated", "updateName", qPrintable(name));
    emit updated(m_drafts.at(index));
}

void DraftManager::remove(const QString &id)
{
    removeImpl(indexOf(id), true);
}

void DraftManager::removeFromModel(const QString &id)
{
    removeImpl(indexOf(id), false);
}

void DraftManager::removeByMessageId(const QString &messageId)
{
    for (int i = 0; i < m_drafts.size(); ++i) {
        if (m_drafts.at(i).messageId == messageId) {
            removeImpl(i, true);
            return;
        }
    }
}

void DraftManager::removeByMessagesIds(const QStringList &messageIds)
{
    for (const QString &messageId : messageIds)
        removeByMessageId(messageId);
}

void DraftManager::removeImpl(int position, bool fromDatabase)
{
    if (position < 0 || position >= m_drafts.size())
        return;
    const QString id = m_drafts.at(position).id;
    if (fromDatabase && m_database)
        m_database->removeDraft(id);
    m_drafts.removeAt(position);
    qDebug("%s(): Draft id(%s)", "removeImpl", qPrintable(id));
    emit removed(id);
}

void DraftManager::chatAvailableChanged(bool available)
{
    if (available || !m_connected || !m_connected())
        return;
    while (!m_drafts.isEmpty())
        removeImpl(0, true);
}
