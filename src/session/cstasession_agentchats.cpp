// Agent chats: the chats the PBX routes to the user's agent roles. Loaded
// from the local store and, per role, from the PBX in chunks; answered,
// ended, shared with colleagues and transferred on the user's request;
// their participants and the roles' canned replies followed from the PBX's
// answers and events.

#include "session/cstasession.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/user/currentuserinfo.h"
#include "data/messagestore/draftmanager.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/webchatevents.h"
#include "csta/messages/imvocabulary.h"
#include "csta/messages/receivemessages.h"
#include "csta/messages/webchatrequests.h"
#include "csta/messages/webchatrooms.h"

#include <QDateTime>
#include <QMutexLocker>

#include <algorithm>

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::string toUtf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

// ---- Plug-in points and copies ----

void CstaSession::setAgentChatStore(AgentChatStore *store)
{
    QMutexLocker locker(&m_mutex);
    m_agentChatStore = store;
}

void CstaSession::setAgentChatServiceDirectory(const AgentChatServiceDirectory *directory)
{
    QMutexLocker locker(&m_mutex);
    m_agentChatServices = directory;
}

AgentChats CstaSession::agentChats() const
{
    QMutexLocker locker(&m_mutex);
    return m_agentChats;
}

AgentChatReplies CstaSession::agentChatReplies(const QString &groupId) const
{
    QMutexLocker locker(&m_mutex);
    return m_agentChatReplies.value(groupId);
}

QString CstaSession::agentRoleByChatId(const QString &chatId) const
{
    QMutexLocker locker(&m_mutex);
    for (const AgentChat &chat : m_agentChats)
        if (chat.id == chatId)
            return chat.groupId;
    return QString();
}

void CstaSession::connectAgentChatCallbacks(_CSTACallbacks &callbacks)
{
    // Direct: run on the worker thread (the facade and its table go first).
    callbacks.onWcUserAdded = [this](const WcUserParams &p) { agentChatUserAddedAsync(p); };
    callbacks.onWcUserRemoved = [this](const WcUserParams &p) { agentChatUserRemovedAsync(p); };
    callbacks.onWcGroupsReplies = [this](const WcGroupsReplies &p) { agentChatRepliesAsync(p); };
    callbacks.onExtWebUserAdded = [this](const WcUserParams &p) { extWebChatUserAddedAsync(p); };
    callbacks.onExtWebUserRemoved = [this](const WcUserParams &p) { extWebChatUserRemovedAsync(p); };
}

// ---- Helpers (under the mutex) ----

CstaSession::AgentChatIterator CstaSession::findAgentChat(const QString &chatId)
{
    return std::find_if(m_agentChats.begin(), m_agentChats.end(),
                        [&chatId](const AgentChat &chat) { return chat.id == chatId; });
}

void CstaSession::announceAgentChatUpdate(const AgentChat &chat)
{
    const QString id = chat.id;
    const QString name = chat.name;
    withDrafts([id, name](DraftManager *drafts) { drafts->updateName(id, name); });
    emit agentChatUpdated(chat);
    if (m_agentChatStore)
        m_agentChatStore->updateChat(chat);
}

// The chat's messages and its draft.
void CstaSession::clearAgentChatData(const QString &chatId)
{
    clearChatMsgs([&chatId](const MessageEntry &entry) { return entry.chatId == chatId; });
    withDrafts([chatId](DraftManager *drafts) { drafts->remove(chatId); });
}

bool CstaSession::isDirectoryUser(const QString &userId) const
{
    ChatPartyDirectory::Entry entry;
    return m_chatDirectory && m_chatDirectory->findUser(userId, entry) && entry.type == PartyType::User;
}

// ---- Local chats ----

// Worker thread (the agent-state answer) or any thread.
void CstaSession::loadLocalAgentChats()
{
    QMutexLocker locker(&m_mutex);
    m_agentChats = m_agentChatStore ? m_agentChatStore->chats(QString()) : AgentChats();
    qDebug("%s() size(%i)", "loadLocalAgentChats", int(m_agentChats.size()));
    QStringList deleted;
    for (auto it = m_agentChats.begin(); it != m_agentChats.end();) {
        const QString groupId = it->groupId;
        const bool known = std::any_of(m_agentRoles.cbegin(), m_agentRoles.cend(),
                                       [&groupId](const AgentRole &role) { return role.id == groupId; });
        if (!known && !it->id.isEmpty()) {
            qDebug("%s() deleted(%s)", "loadLocalAgentChats", qPrintable(it->smsNumber));
            deleted << it->id;
            it = m_agentChats.erase(it);
        } else {
            ++it;
        }
    }
    if (!deleted.isEmpty()) {
        emit agentChatsDeleted(deleted);
        for (const QString &id : qAsConst(deleted))
            clearAgentChatData(id);
        if (m_agentChatStore)
            m_agentChatStore->removeChats(deleted);
    }
    notifyAgentChats(true);
}

void CstaSession::notifyAgentChats(bool ready)
{
    QMutexLocker locker(&m_mutex);
    emit agentChatsChanged(m_agentChats, ready);
}

// ---- A role's chat information ----

void CstaSession::loadAgentRoleChatsInfo(const QString &roleId)
{
    QMutexLocker locker(&m_mutex);
    // Without a service manager there is nothing to wait for.
    const AbstractItemManager *services = m_itemManagers[int(ItemManager::Service)];
    if (!services || services->readyType() == ReadyType::Loaded) {
        loadAgentChats(roleId);
        loadAgentChatReplies(roleId);
        return;
    }
    qDebug("%s(%s) wait for services", "loadAgentRoleChatsInfo", qPrintable(roleId));
    if (!m_agentChatRolesWaiting.contains(roleId))
        m_agentChatRolesWaiting << roleId;
}

void CstaSession::agentChatServicesReady()
{
    QMutexLocker locker(&m_mutex);
    const QStringList waiting = m_agentChatRolesWaiting;
    m_agentChatRolesWaiting.clear();
    for (const QString &roleId : waiting)
        loadAgentRoleChatsInfo(roleId);
}

void CstaSession::agentRoleChatsInvalidated(const QString &roleId)
{
    QMutexLocker locker(&m_mutex);
    qDebug("%s(%s)", "agentRoleChatsInvalidated", qPrintable(roleId));
    for (auto it = m_agentChats.begin(); it != m_agentChats.end();) {
        if (it->groupId == roleId)
            it = agentChatDeletedImpl(it);
        else
            ++it;
    }
    m_agentChatChunks[roleId].clear();
    m_agentHistoryMsgs[roleId].clear();
    m_agentMsgTimestamps[roleId] = 0;
    m_agentHistoryTimestamps[roleId] = 0;
}

void CstaSession::clearAgentChats()
{
    QMutexLocker locker(&m_mutex);
    m_agentChatRolesWaiting.clear();
    m_agentChatChunks.clear();
    m_agentChats.clear();
    emit agentChatsChanged(AgentChats(), false);
}

void CstaSession::clearAgentChatReplies()
{
    QMutexLocker locker(&m_mutex);
    m_agentChatReplies.clear();
    emit agentChatRepliesCleared();
}

// ---- Chunked load of a role's chats ----

void CstaSession::loadAgentChats(const QString &groupId)
{
    if (!ApiFeatureTest::isEnabled(ApiFeature::AgentChats))
        return;
    qDebug("%s() groupId(%s)", "loadAgentChats", qPrintable(groupId));
    {
        // Each load gathers the role's list afresh: chats kept from an
        // earlier load would survive their end on the PBX.
        QMutexLocker locker(&m_mutex);
        m_agentChatChunks.remove(groupId);
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::loadAgentChatsAsync);
    csta()->CstaAsyncGetWcGroupSessions(toUtf8(groupId), 0, ChatListFirstChunkSize, callback);
}

// Worker thread.
void CstaSession::loadAgentChatsAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Agent, answer))
        return;
    const auto *response = dynamic_cast<const WcGroupSessionsResponse *>(answer.response);
    if (!response)
        return;
    const QString groupId = fromUtf8(response->groupId);
    QMutexLocker locker(&m_mutex);
    const auto role = std::find_if(m_agentRoles.cbegin(), m_agentRoles.cend(),
                                   [&groupId](const AgentRole &r) { return r.id == groupId; });
    if (role == m_agentRoles.cend()) {
        qWarning("%s() no such role(%s)!", "loadAgentChatsAsync", qPrintable(groupId));
        return;
    }
    AgentChats chunk;
    for (const auto &session : response->sessions) {
        const auto *record = dynamic_cast<const Wc *>(session.get());
        if (!record) {
            qWarning("%s() groupId(%s) null session!", "loadAgentChatsAsync", qPrintable(groupId));
            continue;
        }
        AgentChat chat = AgentChat::fromCsta(*record);
        // The chat belongs to the role it was loaded for: the merge below
        // replaces that role's chats.
        chat.groupId = groupId;
        chat.groupName = role->name;
        chunk << chat;
    }
    if (!chunk.isEmpty())
        m_agentChatChunks[groupId] << chunk;
    const std::size_t count = response->sessions.size();
    const int aggregate = m_agentChatChunks.contains(groupId) ? m_agentChatChunks.value(groupId).size() : 0;
    qDebug("%s() groupId(%s) chats[current(%zu) aggregate(%i)] fromIndex(%i) chunkSize(%i) totalCount(%i)",
           "loadAgentChatsAsync", qPrintable(groupId), count, aggregate, int(response->fromIndex),
           int(response->chunkSize), int(response->totalCount));
    const quint64 next = quint64(response->fromIndex) + count;
    if (chatListLoadDone(next, response->totalCount, count)) {
        qDebug("%s() groupId(%s) full history received", "loadAgentChatsAsync", qPrintable(groupId));
        changeAgentChats(m_agentChatChunks.value(groupId), groupId);
        if (response->totalCount != 0)
            loadMsgKivHistory(ImRecipWebChat, groupId);
        return;
    }
    const quint32 size = chatListNextChunkSize(response->chunkSize, response->totalCount);
    qDebug("%s() groupId(%s) nextIndex(%i) chunkSize(%i)", "loadAgentChatsAsync", qPrintable(groupId), int(next),
           int(size));
    AsyncResponseCallback callback = answerTo(&CstaSession::loadAgentChatsAsync);
    csta()->CstaAsyncGetWcGroupSessions(response->groupId, unsigned(next), size, callback);
}

// Under the mutex.
void CstaSession::changeAgentChats(const AgentChats &list, const QString &groupId)
{
    AgentChats added;
    for (const AgentChat &loaded : list) {
        const auto stored = findAgentChat(loaded.id);
        if (stored == m_agentChats.end()) {
            // A chat listed twice in the answer is added once.
            const bool twice = std::any_of(added.cbegin(), added.cend(),
                                           [&loaded](const AgentChat &chat) { return chat.id == loaded.id; });
            if (!twice)
                added << loaded;
        } else if (!(*stored == loaded)) {
            *stored = loaded;
            announceAgentChatUpdate(loaded);
        }
    }
    QStringList deleted;
    for (auto it = m_agentChats.begin(); it != m_agentChats.end();) {
        const QString id = it->id;
        const bool listed = std::any_of(list.cbegin(), list.cend(), [&id](const AgentChat &c) { return c.id == id; });
        if (it->groupId == groupId && !listed) {
            deleted << id;
            it = m_agentChats.erase(it);
        } else {
            ++it;
        }
    }
    qDebug("%s() group(%s) chats(%i) deleted(%i) added(%i)", "changeAgentChats", qPrintable(groupId),
           int(list.size()), int(deleted.size()), int(added.size()));
    if (!deleted.isEmpty())
        agentChatsDeletedImpl(deleted);
    if (!added.isEmpty())
        agentChatsAddedImpl(added);
}

// ---- Canned replies ----

void CstaSession::loadAgentChatReplies(const QString &groupId)
{
    if (!ApiFeatureTest::isEnabled(ApiFeature::AgentChats))
        return;
    qDebug("%s() groupId(%s)", "loadAgentChatReplies", qPrintable(groupId));
    AsyncResponseCallback callback = answerTo(&CstaSession::loadAgentChatRepliesAsync);
    csta()->CstaAsyncGetWcReplies(toUtf8(groupId), callback);
}

// Worker thread.
void CstaSession::loadAgentChatRepliesAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Agent, answer))
        return;
    const auto *response = dynamic_cast<const GetWcRepliesResponse *>(answer.response);
    if (!response)
        return;
    const QString groupId = fromUtf8(response->groupId);
    qDebug("%s() groupId(%s) replies(%zu)", "loadAgentChatRepliesAsync", qPrintable(groupId),
           response->replies.size());
    agentChatRepliesImpl(groupId, response->replies);
}

// Worker thread (the replies event).
void CstaSession::agentChatRepliesAsync(const WcGroupsReplies &params)
{
    const QString groupId = fromUtf8(params.groupId);
    qDebug("%s() groupId(%s) replies(%zu)", "agentChatRepliesAsync", qPrintable(groupId), params.replies.size());
    agentChatRepliesImpl(groupId, params.replies);
}

void CstaSession::agentChatRepliesImpl(const QString &groupId, const std::vector<WcReply> &replies)
{
    AgentChatReplies list;
    for (const WcReply &reply : replies) {
        list << AgentChatReply::fromCstaWcReply(reply, groupId);
        qDebug("\tid(%s) description(%s)", qPrintable(list.last().id), qPrintable(list.last().description));
    }
    QMutexLocker locker(&m_mutex);
    m_agentChatReplies[groupId] = list;
    emit agentChatRepliesChanged(groupId, list);
}

// ---- Adding, answering and ending chats ----

void CstaSession::agentChatAddUpdate(const AgentChat &chat)
{
    QMutexLocker locker(&m_mutex);
    const auto stored = findAgentChat(chat.id);
    if (stored == m_agentChats.end()) {
        agentChatAddedImpl(chat);
        return;
    }
    if (stored->state != ChatRoomState::Pending && stored->state != ChatRoomState::Disconnected) {
        qWarning("%s() not allowed in state(%s)!", "agentChatAddUpdate", qPrintable(chatRoomStateName(stored->state)));
        return;
    }
    const QString keptNumber = stored->smsNumber;
    *stored = chat;
    if (chat.type == AgentChatType::Sms && chat.smsNumber.isEmpty() && !keptNumber.isEmpty())
        stored->smsNumber = keptNumber;
    announceAgentChatUpdate(*stored);
}

void CstaSession::agentChatUpdatedImpl(const AgentChat &chat)
{
    QMutexLocker locker(&m_mutex);
    announceAgentChatUpdate(chat);
}

void CstaSession::agentChatAddedImpl(const AgentChat &chat)
{
    QMutexLocker locker(&m_mutex);
    m_agentChats << chat;
    emit agentChatAdded(chat);
    if (m_agentChatStore)
        m_agentChatStore->addChat(chat);
}

void CstaSession::agentChatsAddedImpl(const AgentChats &chats)
{
    QMutexLocker locker(&m_mutex);
    m_agentChats << chats;
    emit agentChatsAdded(chats);
    if (m_agentChatStore)
        m_agentChatStore->addChats(chats);
}

// Leaves the list alone.
void CstaSession::agentChatsDeletedImpl(const QStringList &ids)
{
    QMutexLocker locker(&m_mutex);
    emit agentChatsDeleted(ids);
    for (const QString &id : ids)
        clearAgentChatData(id);
    if (m_agentChatStore)
        m_agentChatStore->removeChats(ids);
}

// Leaves the local table alone.
CstaSession::AgentChatIterator CstaSession::agentChatDeletedImpl(AgentChatIterator position)
{
    const QString id = position->id;
    emit agentChatDeleted(id);
    clearAgentChatData(id);
    return m_agentChats.erase(position);
}

void CstaSession::answerAgentChatRequest(const AgentChatId &id, bool accept)
{
    qDebug("%s() chatId(%s) groupId(%s) accept(%i)", "answerAgentChatRequest", qPrintable(id.chatId),
           qPrintable(id.groupId), int(accept));
    agentChatAckRequestImpl(id.chatId, id.groupId, accept ? IMS_WC_ACCEPTED : IMS_WC_DECLINED);
    QMutexLocker locker(&m_mutex);
    const auto chat = findAgentChat(id.chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "answerAgentChatRequest", qPrintable(id.chatId));
        return;
    }
    if (accept) {
        agentChatConnectImpl(chat);
    } else if (chat->type == AgentChatType::Sms) {
        agentChatDisconnectImpl(chat);
    } else {
        const QString chatId = chat->id;
        agentChatDeletedImpl(chat);
        if (m_agentChatStore)
            m_agentChatStore->removeChat(chatId);
    }
}

void CstaSession::agentChatAckRequestImpl(const QString &chatId, const QString &groupId, AckType code)
{
    WcInfo context;
    context.roomId = toUtf8(chatId);
    context.callGroupId = toUtf8(groupId);
    csta()->CstaMsgAck(chatId.toStdWString(), std::wstring(), std::wstring(), code, std::wstring(), std::wstring(), 0,
                       false, &context, ImRecipWebChat);
}

void CstaSession::agentChatConnectImpl(AgentChatIterator position)
{
    position->state = ChatRoomState::Connected;
    position->timestamp = QDateTime::currentSecsSinceEpoch();
    announceAgentChatUpdate(*position);
    loadAgentChatInfoImpl(position->id);
}

void CstaSession::loadAgentChatInfoImpl(const QString &chatId)
{
    loadAgentChatUsersImpl(chatId);
    loadAgentChatHistoryImpl(chatId);
}

void CstaSession::disconnectAgentChat(const AgentChatId &id)
{
    QMutexLocker locker(&m_mutex);
    const auto chat = findAgentChat(id.chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "disconnectAgentChat", qPrintable(id.chatId));
        return;
    }
    qDebug("%s() chatId(%s) groupId(%s)", "disconnectAgentChat", qPrintable(id.chatId), qPrintable(id.groupId));
    disconnectAgentChatImpl(chat);
}

void CstaSession::disconnectAgentChatImpl(AgentChatIterator position)
{
    agentChatAckRequestImpl(position->id, position->groupId, IMS_WC_CANCELLED);
    agentChatDisconnectImpl(position);
}

void CstaSession::agentChatDisconnectImpl(AgentChatIterator position)
{
    position->activeParticipants.clear();
    if (position->state != ChatRoomState::Disconnected) {
        position->state = ChatRoomState::Disconnected;
        announceAgentChatUpdate(*position);
        return;
    }
    qDebug("%s(%s) force disconnect", "agentChatDisconnectImpl", qPrintable(position->id));
    emit agentChatForceDisconnected(position->id);
}

void CstaSession::meRemovedFromAgentChatImpl(const QString &chatId)
{
    QMutexLocker locker(&m_mutex);
    const auto chat = findAgentChat(chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "meRemovedFromAgentChatImpl", qPrintable(chatId));
        return;
    }
    qDebug("%s() chatId(%s)", "meRemovedFromAgentChatImpl", qPrintable(chatId));
    agentChatDisconnectImpl(chat);
}

void CstaSession::removePendingAgentChat(const QString &chatId)
{
    QMutexLocker locker(&m_mutex);
    // The draft manager lives on this (the GUI) thread.
    if (m_draftManager && m_draftManager->contains(chatId))
        return;
    const auto chat = findAgentChat(chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "removePendingAgentChat", qPrintable(chatId));
        return;
    }
    agentChatDeletedImpl(chat);
}

// ---- Participants ----

void CstaSession::loadAgentChatUsersImpl(const QString &chatId)
{
    AsyncResponseCallback callback = answerTo(&CstaSession::loadAgentChatUsersAsync);
    csta()->CstaAsyncGetWcUsers(toUtf8(chatId), callback);
}

// Worker thread.
void CstaSession::loadAgentChatUsersAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Agent, answer))
        return;
    const auto *response = dynamic_cast<const WcUsersResponse *>(answer.response);
    if (!response)
        return;
    const QString chatId = fromUtf8(response->roomId);
    QMutexLocker locker(&m_mutex);
    const auto chat = findAgentChat(chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "loadAgentChatUsersAsync", qPrintable(chatId));
        return;
    }
    qDebug("%s() chatId(%s) users(%zu)", "loadAgentChatUsersAsync", qPrintable(chatId), response->users.size());
    QStringList ids;
    for (const WcUser &user : response->users) {
        const QString id = fromUtf8(user.id);
        ids << id;
        if (!chat->activeParticipants.contains(id)) {
            chat->activeParticipants << id;
            emit agentChatPartipantAdded(chatId, id);
        }
    }
    const QStringList participants = chat->activeParticipants;
    for (const QString &id : participants) {
        if (!ids.contains(id) && chat->activeParticipants.removeAll(id) > 0)
            emit agentChatPartipantRemoved(chatId, id);
    }
}

void CstaSession::loadAgentChatHistoryImpl(const QString &chatId)
{
    AsyncResponseCallback callback = answerTo(&CstaSession::agentChatErrorAsync);
    csta()->CstaAsyncGetWcHistory(toUtf8(chatId), 0, ChatListFirstChunkSize, callback);
}

// Worker thread. The answers that only report an error: the changes come as
// the PBX's events.
void CstaSession::agentChatErrorAsync(_AsyncResponseParams &answer)
{
    handleGeneralResponseError(CategoryErrorType::Agent, answer);
}

void CstaSession::addUserToAgentChat(const QString &chatId, const QString &userId)
{
    qDebug("%s() chatId(%s) userId(%s)", "addUserToAgentChat", qPrintable(chatId), qPrintable(userId));
    QMutexLocker locker(&m_mutex);
    const auto chat = findAgentChat(chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "addUserToAgentChatImpl", qPrintable(chatId));
        return;
    }
    if (!isDirectoryUser(userId)) {
        qWarning("%s() no such user(%s)!", "addUserToAgentChatImpl", qPrintable(userId));
        return;
    }
    if (chat->activeParticipants.contains(userId)) {
        qWarning("%s() chatId(%s) duplicated participant(%s) in '%s'", "addUserToAgentChatImpl", qPrintable(chatId),
                 qPrintable(userId), qPrintable(chat->activeParticipants.join(QLatin1Char(','))));
        return;
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::agentChatErrorAsync);
    csta()->CstaAsyncAddWcUser(toUtf8(chatId), toUtf8(userId), callback);
}

void CstaSession::removeUserFromAgentChat(const QString &chatId, const QString &userId)
{
    QMutexLocker locker(&m_mutex);
    const auto chat = findAgentChat(chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "removeUserFromAgentChat", qPrintable(chatId));
        return;
    }
    if (!isDirectoryUser(userId)) {
        qWarning("%s() no such user(%s)!", "removeUserFromAgentChat", qPrintable(userId));
        return;
    }
    if (!chat->activeParticipants.contains(userId)) {
        qWarning("%s() chatId(%s) no participant(%s)", "removeUserFromAgentChat", qPrintable(chatId),
                 qPrintable(userId));
        return;
    }
    qDebug("%s() chatId(%s) userId(%s)", "removeUserFromAgentChat", qPrintable(chatId), qPrintable(userId));
    AsyncResponseCallback callback = answerTo(&CstaSession::agentChatErrorAsync);
    csta()->CstaAsyncRemoveWcUser(toUtf8(chatId), toUtf8(userId), callback);
}

void CstaSession::agentChatUserAddedImpl(AgentChatIterator position, const QString &userId)
{
    position->activeParticipants << userId;
    emit agentChatPartipantAdded(position->id, userId);
}

void CstaSession::agentChatUserRemovedImpl(AgentChatIterator position, const QString &userId)
{
    position->activeParticipants.removeAll(userId);
    emit agentChatPartipantRemoved(position->id, userId);
}

// Worker thread.
void CstaSession::agentChatUserAddedAsync(const WcUserParams &params)
{
    const QString chatId = fromUtf8(params.roomId);
    const QString userId = fromUtf8(params.userId);
    QMutexLocker locker(&m_mutex);
    const auto chat = findAgentChat(chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "agentChatUserAddedAsync", qPrintable(chatId));
        return;
    }
    if (chat->activeParticipants.contains(userId)) {
        qWarning("%s() chatId(%s) duplicated participant(%s) in '%s'", "agentChatUserAddedAsync", qPrintable(chatId),
                 qPrintable(userId), qPrintable(chat->activeParticipants.join(QLatin1Char(','))));
        return;
    }
    qDebug("%s() chatId(%s) user[id(%s) name(%s)]", "agentChatUserAddedAsync", qPrintable(chatId),
           qPrintable(userId), qPrintable(fromUtf8(params.name)));
    agentChatUserAddedImpl(chat, userId);
}

// Worker thread.
void CstaSession::agentChatUserRemovedAsync(const WcUserParams &params)
{
    const QString chatId = fromUtf8(params.roomId);
    const QString userId = fromUtf8(params.userId);
    QMutexLocker locker(&m_mutex);
    const auto chat = findAgentChat(chatId);
    if (chat == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "agentChatUserRemovedAsync", qPrintable(chatId));
        return;
    }
    if (!chat->activeParticipants.contains(userId)) {
        qWarning("%s() chatId(%s) no participant(%s)", "agentChatUserRemovedAsync", qPrintable(chatId),
                 qPrintable(userId));
        return;
    }
    qDebug("%s() chatId(%s) user[id(%s) name(%s)]", "agentChatUserRemovedAsync", qPrintable(chatId),
           qPrintable(userId), qPrintable(fromUtf8(params.name)));
    if (userId == CurrentUserInfo::id())
        meRemovedFromAgentChatImpl(chatId);
    else
        agentChatUserRemovedImpl(chat, userId);
}

// ---- Transfer ----

void CstaSession::transferAgentChat(const QString &chatId, const QString &toId, PartyType toType)
{
    QMutexLocker locker(&m_mutex);
    if (findAgentChat(chatId) == m_agentChats.end()) {
        qWarning("%s() no such chat(%s)!", "transferAgentChat", qPrintable(chatId));
        return;
    }
    eOwnerType owner = OwnerUser;
    switch (toType) {
    case PartyType::SystemService: {
        bool chat = false;
        if (!m_agentChatServices || !m_agentChatServices->findService(toId, chat)) {
            qWarning("%s() no such service(%s)!", "transferAgentChat", qPrintable(toId));
            return;
        }
        if (!chat) {
            qWarning("%s() service(%s) does not support chat!", "transferAgentChat", qPrintable(toId));
            return;
        }
        owner = OwnerGroup;
        break;
    }
    case PartyType::User:
        if (!isDirectoryUser(toId)) {
            qWarning("%s() no such user(%s)!", "transferAgentChat", qPrintable(toId));
            return;
        }
        owner = OwnerUser;
        break;
    default:
        qWarning("%s() id(%s) of unsupported type(%s)!", "transferAgentChat", qPrintable(toId),
                 qPrintable(partyTypeName(toType)));
        return;
    }
    qDebug("%s() chatId(%s) to[id(%s) type(%s)]", "transferAgentChat", qPrintable(chatId), qPrintable(toId),
           qPrintable(partyTypeName(toType)));
    AsyncResponseCallback callback = answerTo(&CstaSession::agentChatErrorAsync);
    csta()->CstaAsyncTransferWc(toUtf8(chatId), toUtf8(toId), owner, callback);
}
