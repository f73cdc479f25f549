// Chats with external web users: loaded from the PBX in chunks and merged
// with what is kept, followed as web users join and leave, their dynamic
// parameters asked for, and the web chat links asked of the PBX.

#include "session/cstasession.h"

#include "app/base/api/apiinfohandler.h"
#include "connection/kiv/currentkivhandler.h"
#include "data/messagestore/draftmanager.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/webchatevents.h"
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

} // namespace

void CstaSession::setWebChatStore(WebChatStore *store)
{
    QMutexLocker locker(&m_mutex);
    m_webChatStore = store;
}

WebChats CstaSession::webChats() const
{
    QMutexLocker locker(&m_mutex);
    return m_webChats;
}

CstaSession::WebChatIterator CstaSession::findWebChat(const QString &chatId)
{
    return std::find_if(m_webChats.begin(), m_webChats.end(),
                        [&chatId](const WebChat &chat) { return chat.id == chatId; });
}

// ---- Local chats and clearing ----

void CstaSession::loadLocalExtWebChats()
{
    QMutexLocker locker(&m_mutex);
    m_webChats = m_webChatStore ? m_webChatStore->chats() : WebChats();
    // The next new chat takes the colour after the stored ones.
    m_webChatColorIndex = m_webChats.size();
    qDebug("%s() size(%i)", "loadLocalExtWebChats", int(m_webChats.size()));
    notifyWebChats(true);
}

void CstaSession::clearExtWebChats()
{
    QMutexLocker locker(&m_mutex);
    m_webChatChunks.clear();
    m_webChats.clear();
    notifyWebChats(false);
}

void CstaSession::clearKivExtWebChats()
{
    QMutexLocker locker(&m_mutex);
    m_webChatChunks.clear();
}

// ---- Chunked load ----

void CstaSession::loadExtWebChats()
{
    if (!ApiFeatureTest::isEnabled(ApiFeature::ExternalWebChats))
        return;
    {
        // Each load gathers the list afresh: chats kept from an earlier load
        // would survive their end on the PBX.
        QMutexLocker locker(&m_mutex);
        m_webChatChunks.clear();
    }
    AsyncResponseCallback callback = answerTo(&CstaSession::loadExtWebChatsAsync);
    csta()->CstaAsyncGetExtWebSessions(0, ChatListFirstChunkSize, callback);
}

// Worker thread.
void CstaSession::loadExtWebChatsAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Chat, answer))
        return;
    const auto *response = dynamic_cast<const ExtWebSessionsResponse *>(answer.response);
    if (!response)
        return;
    QMutexLocker locker(&m_mutex);
    for (const auto &session : response->sessions) {
        if (!session) {
            qWarning("%s() null session!", "loadExtWebChatsAsync");
            continue;
        }
        WebChat chat;
        static_cast<ChatRoom &>(chat) = ChatRoom::fromCsta(*session);
        m_webChatChunks << chat;
    }
    const std::size_t count = response->sessions.size();
    qDebug("%s() chats[current(%zu) aggregate(%i)] fromIndex(%i) chunkSize(%i) totalCount(%i)",
           "loadExtWebChatsAsync", count, int(m_webChatChunks.size()), int(response->fromIndex),
           int(response->chunkSize), int(response->totalCount));
    const quint64 next = quint64(response->fromIndex) + count;
    if (chatListLoadDone(next, response->totalCount, count)) {
        qDebug("%s() full history received", "loadExtWebChatsAsync");
        changeExtWebChats(m_webChatChunks);
        loadExtWebChatsInfo();
        return;
    }
    const quint32 size = chatListNextChunkSize(response->chunkSize, response->totalCount);
    qDebug("%s() nextIndex(%i) chunkSize(%i)", "loadExtWebChatsAsync", int(next), int(size));
    AsyncResponseCallback callback = answerTo(&CstaSession::loadExtWebChatsAsync);
    csta()->CstaAsyncGetExtWebSessions(unsigned(next), size, callback);
}

// Under the mutex; the loaded chats take their colours.
void CstaSession::changeExtWebChats(WebChats &list)
{
    WebChats added;
    for (WebChat &loaded : list) {
        const auto stored = findWebChat(loaded.id);
        if (stored != m_webChats.end()) {
            loaded.placeholderBG = stored->placeholderBG;
            if (*stored != loaded) {
                *stored = loaded;
                const QString id = stored->id;
                const QString name = stored->name;
                withDrafts([id, name](DraftManager *drafts) { drafts->updateName(id, name); });
                emit webChatUpdated(*stored);
                if (m_webChatStore)
                    m_webChatStore->updateChat(*stored);
            }
        } else if (loaded.isValid()) {
            // A chat listed twice in the answer is added once.
            const auto twice = std::find_if(added.begin(), added.end(),
                                            [&loaded](const WebChat &chat) { return chat.id == loaded.id; });
            if (twice != added.end()) {
                loaded.placeholderBG = twice->placeholderBG;
                continue;
            }
            loaded.placeholderBG = ++m_webChatColorIndex;
            added << loaded;
        }
    }
    QStringList deleted;
    for (auto it = m_webChats.begin(); it != m_webChats.end();) {
        const QString id = it->id;
        const bool listed = std::any_of(list.cbegin(), list.cend(), [&id](const WebChat &c) { return c.id == id; });
        if (!listed) {
            deleted << id;
            it = m_webChats.erase(it);
        } else {
            ++it;
        }
    }
    qDebug("%s() chats(%i) deleted(%i) added(%i)", "changeExtWebChats", int(list.size()), int(deleted.size()),
           int(added.size()));
    if (!deleted.isEmpty())
        extWebChatsDeletedImpl(deleted);
    if (!added.isEmpty())
        extWebChatsAddedImpl(added);
}

void CstaSession::extWebChatsAddedImpl(const WebChats &chats)
{
    QMutexLocker locker(&m_mutex);
    m_webChats << chats;
    emit webChatsAdded(chats);
    if (m_webChatStore)
        m_webChatStore->addChats(chats);
}

// Leaves the list alone.
void CstaSession::extWebChatsDeletedImpl(const QStringList &ids)
{
    QMutexLocker locker(&m_mutex);
    emit webChatsDeleted(ids);
    for (const QString &id : ids) {
        clearChatMsgs([&id](const MessageEntry &entry) { return entry.chatId == id; });
        withDrafts([id](DraftManager *drafts) { drafts->remove(id); });
    }
    if (m_webChatStore)
        m_webChatStore->removeChats(ids);
}

void CstaSession::extWebChatUpdatedImpl(const WebChat &chat, bool updateDraftName)
{
    QMutexLocker locker(&m_mutex);
    if (updateDraftName) {
        const QString id = chat.id;
        const QString name = chat.name;
        withDrafts([id, name](DraftManager *drafts) { drafts->updateName(id, name); });
    }
    emit webChatUpdated(chat);
    if (m_webChatStore)
        m_webChatStore->updateChat(chat);
}

// ---- Chat details ----

void CstaSession::loadExtWebChatsInfo()
{
    QMutexLocker locker(&m_mutex);
    const WebChats chats = m_webChats;
    for (const WebChat &chat : chats)
        loadExtWebChatInfo(chat.id);
}

void CstaSession::loadExtWebChatInfo(const QString &chatId)
{
    if (!ApiFeatureTest::isEnabled(ApiFeature::ExternalWebChats))
        return;
    AsyncResponseCallback callback = answerTo(&CstaSession::loadExtWebChatInfoAsync);
    csta()->CstaAsyncGetExtWebInfo(chatId.toUtf8().toStdString(), callback);
}

// Worker thread. A screen-sharing session running in the room is kept by
// the screen-sharing records, which do not take web users' sessions yet.
void CstaSession::loadExtWebChatInfoAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Chat, answer))
        return;
    const auto *response = dynamic_cast<const ExtWebInfoResponse *>(answer.response);
    if (!response)
        return;
    extWebChatDynamicParamsChangedImpl(fromUtf8(response->roomId), fromUtf8(response->joinedUserExtension),
                                       fromUtf8(response->joinedUserId));
}

void CstaSession::extWebChatDynamicParamsChangedImpl(const QString &chatId, const QString &extension,
                                                     const QString &joinedUserId)
{
    QMutexLocker locker(&m_mutex);
    const auto chat = findWebChat(chatId);
    if (chat == m_webChats.end()) {
        qWarning("%s() no chat with id(%s)!", "extWebChatDynamicParamsChangedImpl", qPrintable(chatId));
        return;
    }
    if (chat->extension != extension) {
        chat->extension = extension;
        emit webChatExtensionChanged(chatId, extension);
    }
    if (chat->joinedUserId != joinedUserId)
        chat->joinedUserId = joinedUserId;
}

// ---- Web users joining and leaving ----

// Worker thread.
void CstaSession::extWebChatUserAddedAsync(const WcUserParams &params)
{
    WebChat chat;
    chat.id = fromUtf8(params.roomId);
    chat.name = fromUtf8(params.name);
    chat.state = ChatRoomState::Connected;
    chat.timestamp = QDateTime::currentSecsSinceEpoch();
    chat.joinedUserId = fromUtf8(params.userId);
    chat.extension = fromUtf8(params.extension);
    extWebChatAddedImpl(chat);
}

// Worker thread.
void CstaSession::extWebChatUserRemovedAsync(const WcUserParams &params)
{
    const QString chatId = fromUtf8(params.roomId);
    qDebug("%s() chatId(%s) user[id(%s) name(%s)]", "extWebChatUserRemovedAsync", qPrintable(chatId),
           qPrintable(fromUtf8(params.userId)), qPrintable(fromUtf8(params.name)));
    extWebChatDisconnectedImpl(chatId);
}

// The stored chat of a returning web user is reported and stored as it now
// is: connected, with the user's name and the time of the join.
void CstaSession::extWebChatAddedImpl(WebChat &chat)
{
    QMutexLocker locker(&m_mutex);
    const auto stored = findWebChat(chat.id);
    if (stored != m_webChats.end()) {
        chat.placeholderBG = stored->placeholderBG;
        *stored = chat;
        extWebChatUpdatedImpl(chat, true);
        return;
    }
    chat.placeholderBG = ++m_webChatColorIndex;
    m_webChats << chat;
    emit webChatAdded(chat);
    if (m_webChatStore)
        m_webChatStore->addChat(chat);
}

void CstaSession::extWebChatDisconnectedImpl(const QString &chatId)
{
    QMutexLocker locker(&m_mutex);
    const auto chat = findWebChat(chatId);
    if (chat == m_webChats.end()) {
        qWarning("%s() no such chat(%s)!", "extWebChatDisconnectedImpl", qPrintable(chatId));
        return;
    }
    withDrafts([chatId](DraftManager *drafts) { drafts->remove(chatId); });
    chat->state = ChatRoomState::Disconnected;
    chat->extension.clear();
    extWebChatUpdatedImpl(*chat, false);
}

// ---- Web chat links ----

void CstaSession::getPrivateChatUrl()
{
    getExtWebUrlImpl(QString());
}

void CstaSession::getGroupChatUrl(const QString &groupId)
{
    getExtWebUrlImpl(groupId);
}

void CstaSession::getExtWebUrlImpl(const QString &groupId)
{
    qDebug("%s() groupId(%s)", "getExtWebUrlImpl", qPrintable(groupId));
    AsyncResponseCallback callback = answerTo(&CstaSession::getExtWebUrlAsync);
    csta()->CstaAsyncGetExtWebUrl(groupId.toUtf8().toStdString(), callback);
}

// Worker thread.
void CstaSession::getExtWebUrlAsync(_AsyncResponseParams &answer)
{
    if (handleGeneralResponseError(CategoryErrorType::Chat, answer))
        return;
    const auto *response = dynamic_cast<const GetExtWebUrlResponse *>(answer.response);
    if (!response)
        return;
    const QString groupId = fromUtf8(response->groupId);
    const QString path = fromUtf8(response->url);
    const QString link = buildKivWebChatLink(CurrentKivInfo::url().host, path);
    qDebug("%s() groupId(%s) url(%s)", "getExtWebUrlAsync", qPrintable(groupId), qPrintable(path));
    if (!groupId.isEmpty())
        emit groupChatUrlReceived(groupId, link);
    else
        emit privateChatUrlReceived(link);
}
