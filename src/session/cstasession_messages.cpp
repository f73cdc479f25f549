// The session's instant messages and SMS: resolving chat parties, sending,
// receiving, history, delivery acknowledgements, typing, edit and delete.

#include "session/cstasession.h"
#include "session/cstagroupmanager.h"
#include "app/base/user/currentuserinfo.h"
#include "app/base/config/callmessagehistoryconfiguration.h"

#include "data/messagestore/draftmanager.h"
#include "data/messagestore/emoji.h"
#include "data/messagestore/messagedatabasemanager.h"
#include "data/messagestore/partydatabasemanager.h"
#include "models/search/phonenumbertools.h"
#include "storage/database/invokeasync.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/chatmessageevents.h"
#include "csta/events/chatmsgackevent.h"
#include "csta/events/cstacallbacks.h"
#include "csta/xml/xmlcharbuffer.h"

#include <QDateTime>
#include <QThread>
#include <QMutexLocker>

#include <algorithm>
#include <memory>

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

std::wstring toWide(const QString &text)
{
    return text.toStdWString();
}

QString dateText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString();
}

qint64 toSeconds(const std::string &text)
{
    bool ok = false;
    const qint64 value = QString::fromStdString(text).toLongLong(&ok);
    return ok ? value : 0;
}

quint32 toRequestNumber(const std::string &text)
{
    bool ok = false;
    const quint32 value = QString::fromStdString(text).toUInt(&ok);
    return ok ? value : 0;
}

bool isTableChat(PartyType type)
{
    switch (type) {
    case PartyType::Unknown:
    case PartyType::User:
    case PartyType::LocalUser:
    case PartyType::PersonalContact:
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup:
    case PartyType::SpeedDial:
    case PartyType::Kiv:
        return true;
    default:
        return false;
    }
}

bool isOneToOne(ImMsgRecipType type)
{
    return type == ImRecipUser || type == ImRecipSms || type == ImRecipExtWeb || type == ImRecipSystem;
}

// The chat context that names the room of agent and web-user chats.
std::unique_ptr<ImContext> roomContext(ImMsgRecipType type, const QString &roomId)
{
    std::unique_ptr<ExtWebInfo> context;
    if (type == ImRecipWebChat)
        context.reset(new WcInfo);
    else if (type == ImRecipExtWeb)
        context.reset(new ExtWebInfo);
    if (context)
        context->roomId = roomId.toStdString();
    return context;
}

QString makeRecipTypeString(const QList<ImMsgRecipType> &types)
{
    QStringList names;
    for (ImMsgRecipType type : types)
        names << msgRecipientTypeName(type);
    return names.join(QLatin1Char(','));
}

bool forwardComplete(const ForwardImMsgParams &forward)
{
    return !forward.msgId.empty() && !forward.senderName.empty() && forward.sendTime != 0
           && (!forward.senderId.empty() || !forward.recipId.empty()) && !forward.recipName.empty();
}

// The largest chunk the session asks for at once.
constexpr int MaxHistoryChunk = 100;
constexpr int FirstHistoryChunk = 50;

} // namespace

// ---- Wiring ----

void CstaSession::connectMessageCallbacks(_CSTACallbacks &callbacks)
{
    callbacks.onImMessage = [this](const ImMsgParams &p) { imMsgAsync(p); };
    callbacks.onImMessageHistoryChunk = [this](const ImMsgHistoryParams &p) { msgHistoryChunkAsync(p); };
    callbacks.onImMessageAck = [this](const ImMsgAckParams &p) { msgAckAsync(p); };
}

void CstaSession::setChatPartyDirectory(const ChatPartyDirectory *directory)
{
    QMutexLocker locker(&m_mutex);
    m_chatDirectory = directory;
}

MessageEntries CstaSession::messages() const
{
    QMutexLocker locker(&m_mutex);
    return m_messages;
}

bool CstaSession::messagesReady() const
{
    QMutexLocker locker(&m_mutex);
    return m_msgsReady;
}

QList<quint32> CstaSession::pendingRequestNumbers() const
{
    QMutexLocker locker(&m_pendingLock);
    QList<quint32> numbers;
    for (const PendingMessage &pending : m_pendingMessages)
        numbers << pending.requestNumber;
    return numbers;
}

// ---- Chat identities ----

bool CstaSession::findChat(const QString &chatId, PartyType type, QList<ImMsgRecipType> &types) const
{
    const int before = types.size();
    switch (type) {
    case PartyType::User:
    case PartyType::LocalUser: {
        ChatPartyDirectory::Entry entry;
        if (m_chatDirectory && m_chatDirectory->findUser(chatId, entry) && entry.type == PartyType::User)
            types << ImRecipUser;
        types << ImRecipSms;
        break;
    }
    case PartyType::WebUser: types << ImRecipExtWeb; break;
    case PartyType::PersonalContact:
    case PartyType::SpeedDial: types << ImRecipSms; break;
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup:
        for (const ChatGroup &group : m_chatGroupManager->groups())
            if (group.id == chatId) {
                types << ImRecipGroup;
                break;
            }
        break;
    case PartyType::Kiv: types << ImRecipSystem; break;
    default:
        // Agent chats are kept by the agent-chat list, which this session
        // does not hold.
        qWarning("%s() not supported type(%s)!", "findChat", qPrintable(partyTypeName(type)));
        break;
    }
    return types.size() > before;
}

bool CstaSession::resolveMessageRecipientParty(const QString &id, ImMsgRecipType type, bool needSmsNumber, bool,
                                               QString &, MessageRecipient &recipient) const
{
    const char *name = "resolveMessageRecipientParty";
    if (id.isEmpty()) {
        qWarning("%s() partyId is empty!", name);
        return false;
    }
    QMutexLocker locker(&m_mutex);
    recipient.id = id;
    recipient.recipType = type;
    switch (type) {
    case ImRecipUser: {
        ChatPartyDirectory::Entry entry;
        if (m_chatDirectory && m_chatDirectory->findUser(id, entry)) {
            recipient.name = entry.name;
            return true;
        }
        qWarning("%s() no user with id(%s)!", name, qPrintable(id));
        return false;
    }
    case ImRecipGroup:
        for (const ChatGroup &group : m_chatGroupManager->groups())
            if (group.id == id) {
                recipient.name = group.name;
                recipient.type =
                    group.type == ChatGroup::Conference ? PartyType::ConferenceChatGroup : PartyType::ChatGroup;
                return true;
            }
        qWarning("%s() no group with id(%s)!", name, qPrintable(id));
        return false;
    case ImRecipSms: {
        MessageParty party = recipient;
        if (!resolveSmsParty(id, needSmsNumber, party))
            return false;
        static_cast<MessageParty &>(recipient) = party;
        return true;
    }
    case ImRecipWebChat:
    case ImRecipExtWeb:
        // Agent chats and web-user chats are kept by their own lists, which
        // this session does not hold yet.
        qWarning("%s() no chat with id(%s)!", name, qPrintable(id));
        return false;
    default:
        return true;
    }
}

bool CstaSession::resolveSmsParty(const QString &id, bool needSmsNumber, MessageParty &party) const
{
    ChatPartyDirectory::Entry entry;
    if (m_chatDirectory && m_chatDirectory->findSmsParty(id, entry)) {
        if (entry.smsNumber.isEmpty() && needSmsNumber)
            return false;
        party.own = entry.type == PartyType::User && entry.id == CurrentUserInfo::id();
        party.id = needSmsNumber ? entry.smsNumber : entry.id;
        party.type = entry.type;
        party.name = entry.name;
        return true;
    }
    if (PhoneNumberTools::isPhoneNumber(id)) {
        party.own = false;
        party.id = id;
        party.type = PartyType::Unknown;
        party.name = id;
        return true;
    }
    qWarning("%s(): %s is neither a valid phone number nor known user/speed dial contact id", "resolveSmsParty",
             qPrintable(id));
    return false;
}

MessageParty CstaSession::resolveSenderParty(const ImMsgParamsBase &params) const
{
    MessageParty party;
    party.id = params.from == "0" ? QString() : fromUtf8(params.from);
    party.name = fromUtf8(params.name);
    party.own = !party.id.isEmpty() && party.id == CurrentUserInfo::id();
    if (params.recipType == ImRecipSms) {
        MessageParty resolved = party;
        if (!party.id.isEmpty() && resolveSmsParty(party.id, false, resolved))
            party = resolved;
    }
    return party;
}

MessageRecipient CstaSession::resolveRecipientParty(const ImMsgParamsBase &params, bool needSmsNumber,
                                                    bool history, QString &smsNumber) const
{
    MessageRecipient r;
    switch (params.recipType) {
    case ImRecipUser:
    case ImRecipSms:
    case ImRecipSystem: r.id = fromUtf8(params.toRecipId); break;
    case ImRecipGroup: r.id = fromUtf8(params.groupId); break;
    case ImRecipWebChat:
    case ImRecipExtWeb:
        if (auto *context = dynamic_cast<const ExtWebInfo *>(params.context.get())) {
            r.id = fromUtf8(context->roomId);
            r.name = fromUtf8(context->name);
        }
        break;
    }
    if (params.recipType == ImRecipUser)
        if (auto *message = dynamic_cast<const ImMsgParams *>(&params))
            r.name = fromUtf8(message->toRecipName);
    if (resolveMessageRecipientParty(r.id, params.recipType, needSmsNumber, history, smsNumber, r))
        r.own = r.id == CurrentUserInfo::id();
    r.recipType = params.recipType;
    return r;
}

PartyType CstaSession::resolvePartyType(const QString &chatId, PartyType type) const
{
    if (type != PartyType::ChatGroup)
        return type;
    for (const ChatGroup &group : m_chatGroupManager->groups())
        if (group.id == chatId && group.type == ChatGroup::Conference)
            return PartyType::ConferenceChatGroup;
    return type;
}

// ---- Sending ----

void CstaSession::sendMessage(const QString &toId, PartyType chatType, const QString &content,
                              const MessageQuote &quote, const MessageForward &forward)
{
    // The session mutex before the pending lock, everywhere.
    QMutexLocker locker(&m_mutex);
    QMutexLocker pendingLocker(&m_pendingLock);
    const std::optional<ImMsgRecipType> recipType = recipTypeForChat(chatType);
    if (!recipType) {
        qWarning("%s() cannot resolve recipient type for id(%s) chatType(%s)", "sendMessage", qPrintable(toId),
                 qPrintable(partyTypeName(chatType)));
        return;
    }
    sendMessageImpl(toId, chatType, *recipType, content, quote, forward, QString(), QString(), QString());
}

void CstaSession::sendSms(const QString &toId, PartyType chatType, const QString &content, const QString &groupId,
                          const QString &chatName)
{
    qDebug("%s() id(%s) type(%s) name(%s)", "sendSms", qPrintable(toId), qPrintable(partyTypeName(chatType)),
           qPrintable(chatName));
    QMutexLocker locker(&m_mutex);
    QMutexLocker pendingLocker(&m_pendingLock);
    sendMessageImpl(toId, chatType, ImRecipSms, content, MessageQuote(), MessageForward(), groupId, chatName,
                    QString());
}

quint32 CstaSession::nextRequestNumber() const
{
    // Counted from the loaded and the pending messages, as the PBX's
    // numbering expects; but a number still carried by a pending message is
    // never given out again (a deleted message shrinks the count).
    quint32 number;
    {
        QMutexLocker locker(&m_mutex);
        number = quint32(m_messages.size() + m_pendingMessages.size() + 1);
    }
    for (const PendingMessage &pending : m_pendingMessages)
        number = qMax(number, pending.requestNumber + 1);
    return number;
}

void CstaSession::sendMessageImpl(const QString &toId, PartyType chatType, ImMsgRecipType recipType,
                                  const QString &content, const MessageQuote &quote, const MessageForward &forward,
                                  const QString &callGroupId, const QString &roomName, const QString &smsNumber)
{
    MessageInfo m;
    if (!resolveMessageRecipientParty(toId, recipType, true, false, m.smsNumber, m.recipient)) {
        handleError(CategoryErrorType::Chat, tr("Can't send message"));
        return;
    }
    QString target = m.recipient.id;
    m.recipient.id = toId;
    if (recipType == ImRecipWebChat && !smsNumber.isEmpty())
        m.smsNumber = smsNumber;
    if (recipType == ImRecipSms) {
        QString full;
        {
            QMutexLocker locker(&m_mutex);
            full = m_fullSmsNumbers.value(target);
        }
        if (!full.isEmpty()) {
            if (target == toId) {
                m.recipient.name = m.recipient.name == toId ? full : QString();
                m.recipient.type = chatType;
                m.recipient.id = full;
            }
            target = full;
        }
        m.smsNumber = target;
    }
    const quint32 requestNumber = nextRequestNumber();
    m.recipient.recipType = recipType;
    m.text = Emoji::replaceStrWithEmoji(content);
    m.time = std::int32_t(QDateTime::currentSecsSinceEpoch());
    m.sender = MessageParty {true, CurrentUserInfo::id(), PartyType::User, CurrentUserInfo::name()};
    if (!quote.empty()) {
        MessageQuote copy = quote;
        copy.content = Emoji::replaceStrWithEmoji(copy.content);
        m.quote = messageQuoteToCsta(copy);
    }
    if (!forward.empty()) {
        // The body on the wire is the forwarded text; the forward element
        // carries what the user typed.
        MessageForward copy = forward;
        m.text = Emoji::replaceStrWithEmoji(forward.content);
        copy.content = Emoji::replaceStrWithEmoji(content);
        const std::optional<ImMsgRecipType> sourceType = recipTypeForChat(forward.chatType);
        MessageRecipient source;
        QString sourceSms;
        resolveMessageRecipientParty(forward.chatId, sourceType.value_or(ImRecipWebChat), true, false, sourceSms,
                                     source);
        m.forward = messageForwardToCsta(copy);
        m.forward.recipId = source.id.toStdString();
        m.forward.recipType = source.recipType;
        m.forward.recipName = source.name.toStdString();
        QMutexLocker locker(&m_mutex);
        const int index = msgIndex(forward.id);
        if (index >= 0) {
            const QString senderId = m_messages.at(index).senderId;
            m.forward.senderId = senderId.toStdString();
            if (senderId != CurrentUserInfo::id() && m.forward.senderId == m.forward.recipId
                && (source.recipType == ImRecipUser || source.recipType == ImRecipSms
                    || source.recipType == ImRecipExtWeb)) {
                m.forward.recipId = CurrentUserInfo::id().toStdString();
                m.forward.recipType = ImRecipUser;
                m.forward.recipName = CurrentUserInfo::name().toStdString();
            }
        }
    }
    m_pendingMessages.append(PendingMessage {requestNumber, m});

    const std::unique_ptr<ImContext> context = roomContext(recipType, target);
    SendImMsgRequestParams params;
    params.text = m.text.toStdString();
    params.msgId = requestNumber;
    params.to = target.toStdString();
    params.recipType = recipType;
    params.quote = m.quote;
    params.forward = m.forward;
    params.context = context.get();
    if (!callGroupId.isEmpty() && callGroupId != CurrentUserInfo::id())
        params.callGroupId = callGroupId.toStdString();
    if (!roomName.isEmpty())
        params.roomName = roomName.toStdString();
    const int result = csta()->CstaSendMessage(params);
    if (result != 0)
        qWarning("%s() failed %i", "sendMessageRequestImpl", result);
    qDebug("%s() id(%u) to(%s, %s) msg(%s)", "sendMessageRequestImpl", requestNumber, qPrintable(target),
           qPrintable(msgRecipientTypeStr(recipType)), qPrintable(m.text));
}

// ---- History ----

void CstaSession::loadMsgKivHistory(ImMsgRecipType type, const QString &id)
{
    qint64 start;
    {
        QMutexLocker locker(&m_mutex);
        start = loadMsgTimestamp(type, id);
    }
    qDebug("loadMsgKivHistory() id(%s) type(%s) timestamp(%s)", qPrintable(id),
           qPrintable(msgRecipientTypeStr(type)), qPrintable(dateText(start)));
    requestHistoryChunk(type, id, start, 0, FirstHistoryChunk);
}

void CstaSession::loadMsgKivHistoryChatGroups()
{
    for (const ChatGroup &group : m_chatGroupManager->groups()) {
        if (group.type == ChatGroup::Private || m_chatGroupManager->isMeMember(group.id))
            loadMsgKivHistory(ImRecipGroup, group.id);
    }
}

// Any thread: the request is only queued.
void CstaSession::requestHistoryChunk(ImMsgRecipType type, const QString &id, qint64 start, int first, int count)
{
    CSTAGeneralResponse response;
    csta()->CstaGetImHistoryByChunks(long(start), unsigned(first), unsigned(count), toWide(id), type, &response);
    if (response.isError)
        qWarning("loadMsgKivHistory() error(%s)!", response.errorText.c_str());
}

// Worker thread.
void CstaSession::imMsgAsync(const ImMsgParams &params)
{
    QMutexLocker locker(&m_mutex);
    // A live message is acknowledged as delivered before anything else.
    if (!params.history)
        ackRequestImpl(MessageDelivery::Delivered, QString(), params.recipType, fromUtf8(params.persistId),
                       fromUtf8(params.msgId), nullptr);
    if (filePacketType(params.packetType))
        fileAsyncImpl(params);
    else if (msgPacketType(params.packetType))
        msgAsyncImpl(params);
}

// Worker thread.
void CstaSession::msgHistoryChunkAsync(const ImMsgHistoryParams &params)
{
    QMutexLocker locker(&m_mutex);
    // The protocol library pads a short chunk with empty records: they are
    // no messages and do not count.
    int received = 0;
    for (const std::unique_ptr<ImMsgParams> &message : params.messages) {
        if (!message || (message->persistId.empty() && message->from.empty() && message->text.empty()))
            continue;
        ++received;
        if (filePacketType(message->packetType))
            fileAsyncImpl(*message);
        else
            msgAsyncImpl(*message);
    }
    const QString id = fromUtf8(params.recipId);
    const qint64 next = qint64(params.fromIndex) + received;
    // An answer without records, a chunk size of 0 or a start past the total
    // ends the paging: what was collected is complete.
    if (received > 0 && params.chunkSize > 0 && next < qint64(params.totalCount)) {
        int size = params.chunkSize;
        if (qint64(params.totalCount) >= 11LL * params.chunkSize)
            size = params.totalCount / 10;
        size = qBound(1, size, MaxHistoryChunk);
        const qint64 start = historyTimestamp(params.recipType, id);
        locker.unlock();
        requestHistoryChunk(params.recipType, id, start, int(next), size);
        return;
    }
    QList<MessageInfo> &list = historyMessages(params.recipType, id);
    const QList<MessageInfo> complete = list;
    list.clear();
    messagesAddedImpl(complete);
}

QList<MessageInfo> &CstaSession::historyMessages(ImMsgRecipType type, const QString &key)
{
    if (isOneToOne(type))
        return m_historyMsgs;
    if (type == ImRecipGroup)
        return m_groupHistoryMsgs[key];
    if (type == ImRecipWebChat)
        return m_agentHistoryMsgs[key];
    qWarning("%s() unsupported type(%s)!", "historyMessages", qPrintable(msgRecipientTypeStr(type)));
    return m_historyMsgs;
}

void CstaSession::removeMessagesOlderThan(qint64 timestamp, bool reset)
{
    qDebug("%s(): from(%s) reset(%i)", "removeMessagesOlderThan", qPrintable(dateText(timestamp)), int(reset));
    QMutexLocker locker(&m_mutex);
    safeUpdateMaxMsgTimestamp(m_chatMsgTimestamp, timestamp, reset);
    for (qint64 &time : m_groupMsgTimestamps)
        safeUpdateMaxMsgTimestamp(time, timestamp, reset);
    for (qint64 &time : m_agentMsgTimestamps)
        safeUpdateMaxMsgTimestamp(time, timestamp, reset);
    if (!reset) {
        m_messageDatabase->removeMessagesOlder(timestamp);
        m_messageDatabase->removeFilesOlder(timestamp);
        const QStringList ids =
            clearChatMsgs([timestamp](const MessageEntry &entry) { return entry.timestamp < timestamp; });
        withDrafts([ids](DraftManager *drafts) { drafts->removeByMessagesIds(ids); });
        emit messagesOlderThanRemoved(timestamp);
        return;
    }
    while (!m_messages.isEmpty()) {
        const QString chatId = m_messages.first().chatId;
        clearChatMsgs([&chatId](const MessageEntry &entry) { return entry.chatId == chatId; });
        m_messageDatabase->removeChatMessages(chatId);
        m_messageDatabase->removeChatFiles(chatId);
    }
    m_msgsReady = true;
    emit messagesChanged(m_messages, true);
    locker.unlock();
    loadMsgKivHistory(ImRecipUser, QString());
    loadMsgKivHistoryChatGroups();
}

void CstaSession::safeUpdateMaxMsgTimestamp(qint64 &time, qint64 value, bool force)
{
    if (value > QDateTime::currentSecsSinceEpoch()) {
        qWarning("message with broken timestamp(%s)!", qPrintable(dateText(value)));
        return;
    }
    if (force || time < value)
        time = value;
}

// ---- Removed parties ----

void CstaSession::resetMsgs(const QString &chatId)
{
    if (chatId.isEmpty())
        return;
    withDrafts([chatId](DraftManager *drafts) { drafts->remove(chatId); });
    MessageEntries moved;
    QStringList removedMessages;
    QStringList removedFiles;
    {
        QMutexLocker locker(&m_mutex);
        for (int i = 0; i < m_messages.size();) {
            MessageEntry &entry = m_messages[i];
            if (entry.chatId != chatId) {
                ++i;
                continue;
            }
            if (entry.activity.provider == ActivityProvider::SMS && !entry.smsNumber.isEmpty()) {
                entry.chatId = entry.smsNumber;
                entry.chatName = entry.smsNumber;
                entry.partyType = PartyType::Unknown;
                moved << entry;
                emit messageUpdated(entry);
                ++i;
                continue;
            }
            (entry.activity.type == ActivityType::File ? removedFiles : removedMessages) << entry.id;
            const QString id = entry.id;
            m_messages.removeAt(i);
            emit messageDeleted(id);
        }
    }
    // One ordered pass: the moved rows leave the chat before the chat goes,
    // which takes its remaining rows with it.
    MessageDatabaseManager *messages = m_messageDatabase;
    PartyDatabaseManager *parties = m_partyDatabase;
    InvokeAsync<BackgroundAsyncTag>::run(this, [messages, parties, chatId, moved, removedMessages, removedFiles] {
        // Background thread.
        for (const MessageEntry &entry : moved) {
            const PartyId party(entry.chatId, PartyType::Unknown);
            if (!parties->partyExists(party))
                parties->addParty(party);
            if (!messages->chatExists(entry.chatId))
                messages->addChat(ChatInfo {entry.chatId, entry.chatId, entry.chatId, PartyType::Unknown}, true);
            if (entry.activity.type == ActivityType::File)
                messages->updateFileChatId(entry.id, entry.chatId);
            else
                messages->updateMessageChatId(entry.id, entry.chatId);
        }
        for (const QString &id : removedMessages)
            messages->removeMessage(id);
        for (const QString &id : removedFiles)
            messages->removeFile(id);
        messages->removeChatFiles(chatId);
        messages->removeChat(chatId);
    });
}

// ---- Drafts ----

void CstaSession::setDraftManager(DraftManager *manager)
{
    QMutexLocker locker(&m_mutex);
    m_draftManager = manager;
}

void CstaSession::withDrafts(std::function<void(DraftManager *)> f)
{
    QMutexLocker locker(&m_mutex);
    DraftManager *manager = m_draftManager.data();
    if (!manager)
        return;
    if (manager->thread() == QThread::currentThread()) {
        f(manager);
        return;
    }
    QPointer<DraftManager> guard(manager);
    QMetaObject::invokeMethod(
        manager, [guard, f] { if (guard) f(guard.data()); }, Qt::QueuedConnection);
}

// GUI thread.
void CstaSession::addDraft(const PartyId &party, const QString &name, const QString &text, unsigned int time,
                           const QString &messageId)
{
    {
        QMutexLocker locker(&m_mutex);
        if (!m_messageDatabase->chatExists(party.id)) {
            MessageEntry chat;
            chat.chatId = party.id;
            chat.partyType = party.type;
            chat.chatName = name;
            chat.timestamp = time;
            dbInsertUpdateChat(chat);
        }
    }
    withDrafts([party, name, text, time, messageId](DraftManager *drafts) {
        drafts->add(party, name, text, time, messageId);
    });
}

// GUI thread.
void CstaSession::removeDraft(const QString &chatId)
{
    withDrafts([chatId](DraftManager *drafts) { drafts->remove(chatId); });
}

// ---- Local chat records and times (under m_mutex) ----

QString CstaSession::partyByChatId(PartyType type, const QString &chatId) const
{
    if (isTableChat(type) || type == PartyType::WebUser)
        return chatId;
    if (type == PartyType::Agent)
        qWarning("%s() no agent group for chat id(%s)!", "partyByChatId", qPrintable(chatId));
    else
        qWarning("%s() unsupported type(%s)!", "partyByChatId", qPrintable(partyTypeName(type)));
    return chatId;
}

void CstaSession::dbInsertUpdateChat(const MessageEntry &entry)
{
    if (!isTableChat(entry.partyType)) {
        qWarning("%s() unsupported chatType %s", "dbInsertChat", qPrintable(partyTypeName(entry.partyType)));
        return;
    }
    const ChatInfo row = m_messageDatabase->chat(entry.chatId);
    if (row.id.isEmpty() && row.name.isEmpty() && row.partyId.isEmpty()) {
        const PartyId party(entry.chatId, entry.partyType);
        if (!m_partyDatabase->partyExists(party))
            m_partyDatabase->addParty(party);
        m_messageDatabase->addChat(ChatInfo {entry.chatId, entry.chatName, entry.chatId, entry.partyType}, true);
        return;
    }
    if (!row.id.isEmpty() && row.name.isEmpty() && !entry.chatName.isEmpty()) {
        qDebug("%s() updating name(%s) for chat(%s)", "dbInsertUpdateChat", qPrintable(entry.chatName),
               qPrintable(row.id));
        m_messageDatabase->updateChatName(row.id, entry.chatName);
    }
}

qint64 &CstaSession::maxMsgTimestamp(const MessageEntry &entry)
{
    switch (entry.partyType) {
    case PartyType::ChatGroup:
    case PartyType::ConferenceChatGroup:
        return m_groupMsgTimestamps[partyByChatId(entry.partyType, entry.chatId)];
    case PartyType::Agent: return m_agentMsgTimestamps[partyByChatId(entry.partyType, entry.chatId)];
    case PartyType::Conference:
    case PartyType::SystemService:
    case PartyType::BuddyGroup:
        qWarning("%s() unsupported type(%s)!", "maxMsgTimestamp", qPrintable(partyTypeName(entry.partyType)));
        return m_chatMsgTimestamp;
    default: return m_chatMsgTimestamp;
    }
}

qint64 CstaSession::historyTimestamp(ImMsgRecipType type, const QString &key) const
{
    if (isOneToOne(type))
        return m_chatHistoryTimestamp;
    if (type == ImRecipGroup)
        return m_groupHistoryTimestamps.value(key);
    if (type == ImRecipWebChat)
        return m_agentHistoryTimestamps.value(key);
    qWarning("%s() unsupported type(%s)!", "historyTimestamp", qPrintable(msgRecipientTypeStr(type)));
    return m_chatHistoryTimestamp;
}

qint64 CstaSession::loadMsgTimestamp(ImMsgRecipType type, const QString &key)
{
    // The history goes back as far as the user's settings keep it, unless a
    // later message is known.
    const qint64 base = CallMessageHistoryConfiguration::loadMessageTimestamp();
    if (isOneToOne(type))
        return m_chatHistoryTimestamp = qMax(m_chatMsgTimestamp, base);
    if (type == ImRecipGroup)
        return m_groupHistoryTimestamps[key] = qMax(base, m_groupMsgTimestamps.value(key));
    if (type == ImRecipWebChat)
        return m_agentHistoryTimestamps[key] = qMax(base, m_agentMsgTimestamps.value(key));
    return base;
}

// Worker thread, under m_mutex.
void CstaSession::loadLocalMsgHistoryImpl()
{
    const int interval = CallMessageHistoryConfiguration::messageInterval();
    qint64 start = 0;
    if (interval >= 0) {
        start = CallMessageHistoryConfiguration::timestampFromInterval(interval);
        CallMessageHistoryConfiguration::saveMessageTimestamp(start);
        removeMessagesOlderThan(start, false);
    }
    // The removal of the stored rows is still under way: what it removes is
    // not loaded either.
    const auto kept = [start](MessageEntries entries) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [start](const MessageEntry &entry) { return entry.timestamp < start; }),
                      entries.end());
        return entries;
    };
    const MessageEntries stored = kept(m_messageDatabase->messages(QString()));
    m_messages.append(stored);
    qDebug("%s(). msgs(%i)", "loadLocalMsgHistoryImpl", int(stored.size()));
    const MessageEntries files = kept(m_messageDatabase->files(QString()));
    m_messages.append(files);
    qDebug("%s(). files(%i)", "loadLocalMsgHistoryImpl", int(files.size()));
    for (const MessageEntry &entry : qAsConst(m_messages))
        safeUpdateMaxMsgTimestamp(maxMsgTimestamp(entry), entry.timestamp, false);
}

void CstaSession::clearLocalMsgs()
{
    QMutexLocker locker(&m_mutex);
    m_chatMsgTimestamp = 0;
    m_groupMsgTimestamps.clear();
    m_agentMsgTimestamps.clear();
    m_messages.clear();
    m_historyMsgs.clear();
    m_groupHistoryMsgs.clear();
    m_agentHistoryMsgs.clear();
    m_msgsReady = false;
    emit messagesChanged(m_messages, false);
}

int CstaSession::msgIndex(const QString &id) const
{
    for (int i = 0; i < m_messages.size(); ++i)
        if (m_messages.at(i).id == id)
            return i;
    return -1;
}

QStringList CstaSession::clearChatMsgs(const std::function<bool(const MessageEntry &)> &predicate)
{
    QStringList ids;
    for (int i = 0; i < m_messages.size();) {
        if (predicate(m_messages.at(i))) {
            ids << m_messages.at(i).id;
            m_messages.removeAt(i);
        } else {
            ++i;
        }
    }
    return ids;
}

// ---- Receiving (worker thread, under m_mutex) ----

void CstaSession::msgAsyncImpl(const ImMsgParams &params)
{
    QMutexLocker locker(&m_mutex);
    if (!msgPacketType(params.packetType)) {
        qWarning("msgAsyncImpl() id(%s) unexpected packetType(%s)!", params.persistId.c_str(),
                 packetType2Str(params.packetType).c_str());
        return;
    }
    MessageInfo info;
    info.id = fromUtf8(params.persistId);
    info.time = std::int32_t(toSeconds(params.timestamp));
    info.sms = params.packetType == PTC_SMS;
    info.system = params.packetType == PTC_SYS;
    info.edited = params.edited;
    // Kept as the PBX sent it: the views show it as plain text.
    info.text = Emoji::replaceStrWithEmoji(fromUtf8(params.text));
    info.quote = params.quote;
    info.forward = params.forward;
    info.sender = resolveSenderParty(params);
    info.recordingId = params.crId;
    info.recordingKivId = params.crNodeId;
    info.recordingFlags = (params.autoVoiceRecording ? 1 : 0) | (params.autoTranscription ? 2 : 0);
    const bool history = params.history;
    info.recipient = resolveRecipientParty(params, false, history, info.smsNumber);
    if (params.seen)
        info.recipient.delivery = IMS_SEEN;
    else if (info.sender.own)
        info.recipient.delivery = params.delivered ? IMS_DELIVERED : IMS_SAVED;
    else
        info.recipient.delivery = IMS_DELIVERED;
    if (info.sms || info.recipient.recipType == ImRecipSms)
        info.smsNumber = info.recipient.own ? fromUtf8(params.from) : fromUtf8(params.toRecipId);

    const MessageParty chat = cstaChatIdFromParties(info.sender, info.recipient);
    if (chat.id.isEmpty() || info.id.isEmpty()) {
        handleError(CategoryErrorType::General, info.text);
        return;
    }
    qDebug("msgAsyncImpl() type(%s) id(%s) persistId(%s) from(%s, %s) to(%s, %s) timestamp(%s) history(%i) "
           "delivered(%i) seen(%i)",
           qPrintable(msgRecipientTypeStr(params.recipType)), params.msgId.c_str(), qPrintable(info.id),
           qPrintable(info.sender.id), qPrintable(info.sender.name), qPrintable(info.recipient.id),
           qPrintable(info.recipient.name), qPrintable(dateText(info.time)), int(history), int(params.delivered),
           int(params.seen));
    addIncomingMessage(info, history);
}

void CstaSession::addIncomingMessage(const MessageInfo &info, bool history)
{
    if (!m_msgsReady) {
        // The history load that follows the local load brings it again.
        qWarning("%s() not ready!", "addIncomingMessage");
        return;
    }
    if (!history) {
        messageAddedImpl(info);
        return;
    }
    const PartyType chatType = partyTypeFromCstaParties(info.sender, info.recipient);
    const QString key = partyByChatId(chatType, cstaChatIdFromParties(info.sender, info.recipient).id);
    QList<MessageInfo> &list = historyMessages(info.recipient.recipType, key);
    bool duplicate = msgIndex(info.id) >= 0;
    for (const MessageInfo &collected : qAsConst(list))
        duplicate = duplicate || collected.id == info.id;
    if (duplicate) {
        qWarning("%s() duplicated(%s)", "addIncomingMessage", qPrintable(info.id));
        return;
    }
    list.append(info);
}

void CstaSession::messageAddedImpl(const MessageInfo &info)
{
    QMutexLocker locker(&m_mutex);
    const MessageEntry entry = MessageEntry::fromCstaMessage(info);
    if (msgIndex(entry.id) >= 0) {
        qWarning("%s() duplicated(%s)!", "messageAddedImpl", qPrintable(entry.id));
        return;
    }
    if (historyTimestamp(recipTypeFomPartyType(entry.partyType), partyByChatId(entry.partyType, entry.chatId)) != 0)
        safeUpdateMaxMsgTimestamp(maxMsgTimestamp(entry), entry.timestamp, false);
    m_messages.append(entry);
    dbInsertUpdateChat(entry);
    m_messageDatabase->addMessage(entry, false);
    emit messageAdded(entry);
}

void CstaSession::messagesAddedImpl(const QList<MessageInfo> &list)
{
    qDebug("%s() size(%i)", "messagesAddedImpl", int(list.size()));
    if (list.isEmpty())
        return;
    MessageEntries entries;
    QList<ChatInfo> rows;
    for (const MessageInfo &info : list) {
        const MessageEntry entry = MessageEntry::fromCstaMessage(info);
        safeUpdateMaxMsgTimestamp(maxMsgTimestamp(entry), entry.timestamp, false);
        entries << entry;
        const ChatInfo row {entry.chatId, entry.chatName, entry.chatId, entry.partyType};
        if (!rows.contains(row))
            rows << row;
    }
    m_messages.append(entries);
    for (const ChatInfo &row : qAsConst(rows)) {
        if (!isTableChat(row.partyType) || m_messageDatabase->chatExists(row.id))
            continue;
        const PartyId party(row.partyId, row.partyType);
        if (!m_partyDatabase->partyExists(party))
            m_partyDatabase->addParty(party);
        m_messageDatabase->addChat(row, true);
    }
    m_messageDatabase->addMessages(entries);
    emit messagesAdded(entries);
}

// ---- Acknowledgements (worker thread) ----

void CstaSession::msgAckAsync(const ImMsgAckParams &ack)
{
    qDebug("%s() code(%s) msgId(%s) persistId(%s) from(%s) type(%s)", "msgAckAsync",
           ackType2Str(ack.ackType).c_str(), ack.msgId.c_str(), ack.persistId.c_str(), ack.from.c_str(),
           qPrintable(msgRecipientTypeStr(ack.recipType)));
    switch (ack.ackType) {
    case IMS_EDITED: msgEditedAckAsync(ack); return;
    case IMS_CHAT_SINGLE_MSG_DELETED: deleteMessageImpl(fromUtf8(ack.persistId)); return;
    case IMS_CHAT_MSGS_DELETED: msgsDeletedAckAsync(ack); return;
    case IMS_TYPING: msgTypingAckAsync(ack); return;
    case IMS_FILE_DOWNLOAD: fileDownloadReadyAckAsync(ack); return;
    case IMS_FILE_DELETED: fileDeletedAckAsync(ack); return;
    case IMS_FILES_DELETED: filesDeletedAckAsync(ack); return;
    default: break;
    }
    if (ack.packetType == PTC_WC)
        return; // agent chats and web-user chats have their own handlers
    const MessageDelivery delivery =
        ack.recipType == ImRecipGroup ? MessageDelivery::Delivered : ackTypeToMessageDelivery(ack.ackType);
    if (msgPacketType(ack.packetType)) {
        sendMsgAckAsync(ack, delivery);
    } else if (filePacketType(ack.packetType)) {
        if (delivery != MessageDelivery::None)
            fileUploadedAckAsync(ack, delivery);
        else if (ack.packetType == PTC_BINARY)
            handleError(CategoryErrorType::Chat, tr("Deprecated file transfer"));
    }
}

void CstaSession::sendMsgAckAsync(const ImMsgAckParams &ack, MessageDelivery delivery)
{
    const char *name = "sendMsgAckAsync";
    const QString persistId = fromUtf8(ack.persistId);
    const qint64 time = toSeconds(ack.timestamp);
    if (persistId.isEmpty()) {
        qWarning("%s() empty persistId!", name);
        return;
    }
    QMutexLocker locker(&m_mutex);
    if (msgIndex(persistId) < 0) {
        QMutexLocker pendingLocker(&m_pendingLock);
        const quint32 requestNumber = toRequestNumber(ack.msgId);
        int index = -1;
        for (int i = 0; i < m_pendingMessages.size() && index < 0; ++i)
            if (m_pendingMessages.at(i).requestNumber == requestNumber)
                index = i;
        if (index < 0) {
            qWarning("%s() no pending msg with id(%u)!", name, requestNumber);
        } else {
            MessageInfo message = m_pendingMessages.at(index).info;
            if (time != 0)
                message.time = std::int32_t(time);
            message.id = persistId;
            message.recipient.delivery = messageDeliveryToAckType(delivery);
            qDebug("%s() msg(%u, %s) sent at (%s)", name, requestNumber, qPrintable(persistId),
                   qPrintable(dateText(time)));
            messageAddedImpl(message);
            m_pendingMessages.removeAt(index);
            return;
        }
    }
    if (ack.recipType == ImRecipGroup)
        return;
    qDebug("%s() msg(%s) delivery(%s) changed", name, qPrintable(persistId), qPrintable(StringConverter<MessageDelivery>::toString(delivery)));
    msgAckImpl(persistId, ActivityType::Message, delivery);
    if (delivery != MessageDelivery::Seen)
        return;
    // Seen spreads to the earlier outgoing messages of the chat.
    const int index = msgIndex(persistId);
    if (index < 0)
        return;
    const QString chatId = m_messages.at(index).chatId;
    for (MessageEntry &entry : m_messages) {
        if (entry.chatId != chatId || !(entry.activity.state & ActivityStateFlag::Outgoing)
            || entry.delivery == MessageDelivery::Seen || entry.timestamp > time)
            continue;
        entry.delivery = MessageDelivery::Seen;
        emit messageDeliveryChanged(entry.id, MessageDelivery::Seen);
        if (entry.activity.type == ActivityType::File)
            m_messageDatabase->updateFileDelivery(entry.id, MessageDelivery::Seen);
        else
            m_messageDatabase->updateMessageState(entry.id, MessageDelivery::Seen);
    }
}

void CstaSession::msgAckImpl(const QString &id, ActivityType type, MessageDelivery delivery)
{
    QMutexLocker locker(&m_mutex);
    const int index = msgIndex(id);
    if (index >= 0)
        m_messages[index].delivery = delivery;
    emit messageDeliveryChanged(id, delivery);
    if (type == ActivityType::Message)
        m_messageDatabase->updateMessageState(id, delivery);
    else if (type == ActivityType::File)
        m_messageDatabase->updateFileDelivery(id, delivery);
}

void CstaSession::msgTypingAckAsync(const ImMsgAckParams &ack)
{
    const QString userId = fromUtf8(ack.from);
    QString userName = fromUtf8(ack.name);
    QString chatId = userId;
    if (ack.recipType != ImRecipUser && ack.recipType != ImRecipSms) {
        switch (ack.recipType) {
        case ImRecipGroup: chatId = fromUtf8(ack.groupId); break;
        case ImRecipWebChat:
        case ImRecipExtWeb:
            if (auto *context = dynamic_cast<const ExtWebInfo *>(ack.context.get()))
                chatId = fromUtf8(context->roomId);
            break;
        default: chatId = fromUtf8(ack.toRecipId); break;
        }
    }
    if (userName.isEmpty()) {
        MessageRecipient resolved;
        QString sms;
        if (resolveMessageRecipientParty(userId, chatId == userId ? ack.recipType : ImRecipUser, false, false, sms,
                                         resolved))
            userName = resolved.name;
    }
    qDebug("%s() chat[id(%s) type(%s)] typingUser[id(%s) name(%s)] started(%i)", "msgTypingAckAsync",
           qPrintable(chatId), qPrintable(msgRecipientTypeName(ack.recipType)), qPrintable(userId),
           qPrintable(userName), int(ack.actionStart));
    emit msgTypingChanged(chatId, userId, userName, ack.actionStart);
}

void CstaSession::msgEditedAckAsync(const ImMsgAckParams &ack)
{
    auto *context = dynamic_cast<const EditedImContext *>(ack.context.get());
    if (!context) {
        qWarning("%s() wrong context!", "msgEditedAckAsync");
        return;
    }
    const QString id = fromUtf8(ack.persistId);
    const QString content = fromUtf8(context->text);
    const QString forward = forwardComplete(context->forward) ? fromUtf8(context->forward.text) : QString();
    qDebug("%s() id(%s) content(%s) forward(%s)", "msgEditedAckAsync", qPrintable(id), qPrintable(content),
           qPrintable(forward));
    editMessageImpl(id, content, forward);
}

void CstaSession::editMessageImpl(const QString &id, const QString &content, const QString &forwardContent)
{
    if (id.isEmpty() || content.isEmpty()) {
        qWarning("%s() id(%s) or content(%s) is empty!", "editMessageImpl", qPrintable(id), qPrintable(content));
        return;
    }
    QMutexLocker locker(&m_mutex);
    const int index = msgIndex(id);
    if (index < 0) {
        qWarning("%s: no message with id(%s)!", "editMessageImpl", qPrintable(id));
        handleError(CategoryErrorType::Chat, tr("Can't edit removed message!"));
        return;
    }
    MessageEntry &entry = m_messages[index];
    const bool bodyChanged = entry.body != content;
    const bool forwardChanged = entry.forward.content != forwardContent;
    entry.body = content;
    entry.forward.content = forwardContent;
    entry.activity.state |= ActivityStateFlag::Edited;
    MessageDatabaseManager *database = m_messageDatabase;
    InvokeAsync<BackgroundAsyncTag>::run(this, [database, id, content] { database->updateMessageContent(id, content); });
    if (bodyChanged)
        emit messageBodyChanged(id, content);
    if (forwardChanged)
        emit messageForwardContentChanged(id, forwardContent);
    emit messageActivityStateFlagChanged(id, ActivityStateFlag::Edited, true);
}

void CstaSession::deleteMessageImpl(const QString &id)
{
    QMutexLocker locker(&m_mutex);
    const int index = msgIndex(id);
    if (index < 0) {
        qDebug("%s() no such message(%s)", "deleteMessageImpl", qPrintable(id));
        return;
    }
    withDrafts([id](DraftManager *drafts) { drafts->removeByMessageId(id); });
    const bool file = m_messages.at(index).activity.type == ActivityType::File;
    m_messages.removeAt(index);
    emit messageDeleted(id);
    if (file)
        m_messageDatabase->removeFile(id);
    else
        m_messageDatabase->removeMessage(id);
}

void CstaSession::msgsDeletedAckAsync(const ImMsgAckParams &ack)
{
    QString chatId;
    if (ack.recipType == ImRecipUser || ack.recipType == ImRecipSms) {
        chatId = fromUtf8(ack.from);
    } else {
        QString sms;
        chatId = ack.recipType == ImRecipGroup ? fromUtf8(ack.groupId) : fromUtf8(ack.toRecipId);
    }
    const PartyType type = resolvePartyType(chatId, partyTypeFromCsta(ack.recipType));
    qDebug("%s() chatId(%s) chatType(%s)", "msgsDeletedAckAsync", qPrintable(chatId), qPrintable(partyTypeName(type)));
    if (type != PartyType::ChatGroup && type != PartyType::ConferenceChatGroup) {
        qDebug("%s() ignore for this type of chat!", "msgsDeletedAckAsync");
        return;
    }
    QMutexLocker locker(&m_mutex);
    clearChatMsgs([&chatId](const MessageEntry &entry) { return entry.chatId == chatId; });
    withDrafts([chatId](DraftManager *drafts) { drafts->remove(chatId); });
    MessageDatabaseManager *database = m_messageDatabase;
    InvokeAsync<BackgroundAsyncTag>::run(this, [database, chatId] {
        database->removeChatMessages(chatId);
        database->removeChatFiles(chatId);
    });
    emit messagesDeleted(chatId);
}

// ---- Reading state and typing (GUI thread) ----

void CstaSession::outgoingMessagesDelivered(const QString &chatId, PartyType chatType)
{
    QStringList ids;
    {
        QMutexLocker locker(&m_mutex);
        const QString me = CurrentUserInfo::id();
        for (MessageEntry &entry : m_messages)
            if (entry.chatId == chatId && entry.senderId == me && entry.delivery == MessageDelivery::Saved) {
                entry.delivery = MessageDelivery::Delivered;
                ids << entry.id;
            }
    }
    if (ids.isEmpty())
        return;
    emit messagesDeliveryChanged(ids, MessageDelivery::Delivered);
    QList<ImMsgRecipType> types;
    if (!findChat(chatId, chatType, types)) {
        qWarning("%s() can't find chat[id(%s) type(%s)]!", "outgoingMessagesDeliveredImpl", qPrintable(chatId),
                 qPrintable(partyTypeName(chatType)));
        return;
    }
    types.removeAll(ImRecipSms);
    if (types.isEmpty()) {
        qDebug("%s() chat(%s): no available recipients to update", "outgoingMessagesDeliveredImpl",
               qPrintable(chatId));
        return;
    }
    MessageDatabaseManager *database = m_messageDatabase;
    InvokeAsync<BackgroundAsyncTag>::run(this, [database, chatId] {
        database->updateChatMessagesState(chatId, MessageDelivery::Delivered, false, 0);
        database->updateChatFilesDelivery(chatId, MessageDelivery::Delivered, false, 0);
    });
}

void CstaSession::seeIncomingMessage(const QString &id)
{
    MessageEntry entry;
    {
        QMutexLocker locker(&m_mutex);
        const int index = msgIndex(id);
        if (index < 0) {
            qWarning("%s: no message with id(%s)!", "seeIncomingMessage", qPrintable(id));
            return;
        }
        MessageEntry &stored = m_messages[index];
        if (stored.activity.state & ActivityStateFlag::Outgoing) {
            qWarning("%s: is outgoing message(%s)!", "seeIncomingMessage", qPrintable(id));
            return;
        }
        if (stored.delivery == MessageDelivery::Seen) {
            qWarning("%s: message(%s) is already seen!", "seeIncomingMessage", qPrintable(id));
            return;
        }
        stored.delivery = MessageDelivery::Seen;
        entry = stored;
    }
    emit messageDeliveryChanged(id, MessageDelivery::Seen);
    incomingChatMessagesSeen(entry.chatId, entry.partyType, {entry.activityInfo()}, entry.timestamp);
}

void CstaSession::seeIncomingMessages(const QString &chatId, qint64 to)
{
    seeIncomingMessagesImpl(chatId, to);
}

void CstaSession::seeAllIncomingMessages(const QString &chatId)
{
    seeIncomingMessagesImpl(chatId, std::nullopt);
}

void CstaSession::seeIncomingMessagesImpl(const QString &chatId, std::optional<qint64> to)
{
    QStringList ids;
    QList<ActivityInfo> activities;
    PartyType chatType = PartyType::Unknown;
    qint64 latest = 0;
    {
        QMutexLocker locker(&m_mutex);
        for (MessageEntry &entry : m_messages) {
            if (entry.chatId != chatId || !(entry.activity.state & ActivityStateFlag::Incoming)
                || entry.delivery == MessageDelivery::Seen || (to && entry.timestamp > *to))
                continue;
            entry.delivery = MessageDelivery::Seen;
            ids << entry.id;
            activities << entry.activityInfo();
            chatType = entry.partyType;
            latest = qMax(latest, entry.timestamp);
        }
    }
    qDebug("%s(): see mesages(%i)", "seeIncomingMessagesImpl", int(ids.size()));
    if (ids.isEmpty()) {
        qWarning("%s() chat(%s) to(%s) no messages found!", "seeIncomingMessagesImpl", qPrintable(chatId),
                 qPrintable(dateText(to.value_or(0))));
        return;
    }
    emit messagesDeliveryChanged(ids, MessageDelivery::Seen);
    incomingChatMessagesSeen(chatId, chatType, activities, to.value_or(latest));
}

void CstaSession::incomingChatMessagesSeen(const QString &chatId, PartyType chatType,
                                           const QList<ActivityInfo> &activities, qint64 to)
{
    InvokeAsync<BackgroundAsyncTag>::run(this, [this, chatId, chatType, activities, to] {
        incomingChatMessagesSeenImpl(chatId, chatType, activities, to);
    });
}

// Background thread (dropped when the session is gone).
void CstaSession::incomingChatMessagesSeenImpl(const QString &chatId, PartyType chatType,
                                               const QList<ActivityInfo> &activities, qint64 to)
{
    if (activities.isEmpty()) {
        qWarning("%s() empty messages list!", "incomingChatMessagesSeenImpl");
        return;
    }
    QStringList names;
    for (const ActivityInfo &activity : activities)
        names << QStringLiteral("%1(%2)").arg(activity.id, StringConverter<ActivityProvider>::toString(activity.provider));
    qDebug("%s() chat(%s) type(%s) ids(%s) to(%s)", "incomingChatMessagesSeenImpl", qPrintable(chatId),
           qPrintable(partyTypeName(chatType)), qPrintable(names.join(QLatin1Char(','))), qPrintable(dateText(to)));

    const ActivityInfo &last = activities.last();
    const bool sms = last.provider == ActivityProvider::SMS;
    const std::optional<ImMsgRecipType> chatRecipType = recipTypeForChat(chatType);
    ImMsgRecipType type = chatRecipType.value_or(ImRecipUser);
    bool resolved = chatRecipType.has_value();
    if (resolved && type == ImRecipUser && sms)
        type = ImRecipSms;
    else if (resolved && type == ImRecipGroup && sms)
        resolved = false;
    if (last.id.isEmpty() || chatId.isEmpty()) {
        qWarning("%s() activity id(%s) or chatId(%s) is empty!", "seeIncomingMessageReq", qPrintable(last.id),
                 qPrintable(chatId));
    } else if (!resolved) {
        qWarning("%s() id(%s), chatId(%s), partyType(%s) - cannot resolve recipient type!", "seeIncomingMessageReq",
                 qPrintable(last.id), qPrintable(chatId), qPrintable(partyTypeName(chatType)));
    } else {
        const std::unique_ptr<ImContext> context = roomContext(type, chatId);
        ackRequestImpl(MessageDelivery::Seen, chatId, type, last.id, QString(), context.get());
    }
    if (activities.size() > 1) {
        m_messageDatabase->updateChatMessagesState(chatId, MessageDelivery::Seen, true, to);
        m_messageDatabase->updateChatFilesDelivery(chatId, MessageDelivery::Seen, true, to);
    } else if (last.type == ActivityType::Message) {
        m_messageDatabase->updateMessageState(last.id, MessageDelivery::Seen);
    } else if (last.type == ActivityType::File) {
        m_messageDatabase->updateFileDelivery(last.id, MessageDelivery::Seen);
    }
}

void CstaSession::ackRequestImpl(MessageDelivery delivery, const QString &to, ImMsgRecipType recipType,
                                 const QString &persistId, const QString &msgId, ImContext *context)
{
    qDebug("%s() id[persist(%s) msg(%s)] type(%s) to[id(%s) type(%s)]", "ackRequestImpl", qPrintable(persistId),
           qPrintable(msgId), qPrintable(StringConverter<MessageDelivery>::toString(delivery)), qPrintable(to),
           qPrintable(msgRecipientTypeName(recipType)));
    csta()->CstaMsgAck(toWide(to), toWide(msgId), std::wstring(), messageDeliveryToAckType(delivery),
                       toWide(persistId), std::wstring(), 0, false, context, recipType);
}

void CstaSession::changeTypingState(const QString &chatId, PartyType chatType, bool started)
{
    QList<ImMsgRecipType> types;
    if (!findChat(chatId, chatType, types)) {
        qWarning("%s() can't find chat[id(%s) type(%s)]!", "changeTypingState", qPrintable(chatId),
                 qPrintable(partyTypeName(chatType)));
        return;
    }
    types.removeAll(ImRecipSms);
    if (types.isEmpty()) {
        qDebug("%s() no available recipient types to notify in chat[id(%s)]", "changeTypingState",
               qPrintable(chatId));
        return;
    }
    qDebug("%s() chat[id(%s) types(%s)] started(%i)", "changeTypingState", qPrintable(chatId),
           qPrintable(makeRecipTypeString(types)), int(started));
    for (ImMsgRecipType type : qAsConst(types)) {
        const std::unique_ptr<ImContext> context = roomContext(type, chatId);
        csta()->CstaMsgAck(toWide(chatId), std::wstring(), std::wstring(), IMS_TYPING, std::wstring(),
                           std::wstring(), 0, started, context.get(), type);
    }
}
