// Chat files in the session: outgoing files from the start of their upload,
// incoming files from the PBX's file events, upload and download
// acknowledgements, deletions and the file state flags. The transfers
// themselves are the chat file service's work.

#include "session/cstasession.h"
#include "app/base/user/currentuserinfo.h"

#include "data/messagestore/messagedatabasemanager.h"

#include "csta/api/cstawrapper.h"
#include "csta/events/chatmessageevents.h"
#include "csta/events/chatmsgackevent.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromStdString(text);
}

qint64 toSeconds(const std::string &text)
{
    bool ok = false;
    const qint64 value = QString::fromStdString(text).toLongLong(&ok);
    return ok ? value : 0;
}

QString dateText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString();
}

const char *deliveryName(MessageDelivery delivery)
{
    static const QByteArray names[] = {"Error", "Accepted", "Delivered", "Saved", "Seen"};
    const int value = int(delivery);
    return names[value >= 1 && value <= 4 ? value : 0].constData();
}

// The recipient type of a file for a chat of this party type sent through
// this provider; none where no file can go.
std::optional<ImMsgRecipType> fileRecipType(PartyType type, ActivityProvider provider)
{
    const bool sms = provider == ActivityProvider::SMS;
    if (!sms && provider != ActivityProvider::None)
        return std::nullopt;
    // Through SMS, a one-to-one chat takes its SMS form and a group none.
    const std::optional<ImMsgRecipType> chat = recipTypeForChat(type);
    if (sms && chat == ImRecipUser)
        return ImRecipSms;
    if (sms && chat == ImRecipGroup)
        return std::nullopt;
    return chat;
}

} // namespace

// An activity of an outgoing file of the chat channel itself.
const Activity CstaSession::OUTGOING_FILE_ACTIVITY{ActivityType::File, ActivityStateFlag::Outgoing,
                                                   ActivityProvider::None};

void CstaSession::setChatFileWebManager(QObject *manager)
{
    QMutexLocker locker(&m_mutex);
    m_chatFileWebManager = manager;
}

// ---- Adding (under m_mutex) ----

void CstaSession::fileAddedImpl(const MessageEntry &entry)
{
    QMutexLocker locker(&m_mutex);
    if (!m_msgsReady) {
        qWarning("%s() not ready!", "fileAddedImpl");
        return;
    }
    if (msgIndex(entry.id) >= 0) {
        qWarning("%s() duplicated(%s)!", "fileAddedImpl", qPrintable(entry.id));
        return;
    }
    if (historyTimestamp(recipTypeFomPartyType(entry.partyType), partyByChatId(entry.partyType, entry.chatId)) != 0)
        safeUpdateMaxMsgTimestamp(maxMsgTimestamp(entry), entry.timestamp, false);
    qDebug("%s() id(%s) state(%s) docName(%s) size(%llu) timestamp(%s) chat(%s %s %s)", "fileAddedImpl",
           qPrintable(entry.id), deliveryName(entry.delivery), qPrintable(entry.fileName),
           static_cast<unsigned long long>(entry.fileSize), qPrintable(dateText(entry.timestamp)),
           qPrintable(entry.chatId), qPrintable(partyTypeName(entry.partyType)), qPrintable(entry.chatName));
    m_messages.append(entry);
    emit messageAdded(entry);
    dbInsertUpdateChat(entry);
    m_messageDatabase->addFile(entry, false);
}

// GUI thread.
void CstaSession::pendingUploadFile(const QString &tempId, const PartyId &chatParty, const QString &filePath,
                                    const ActivityProvider &provider, const QString &smsNumber)
{
    const char *name = "pendingUploadFile";
    const std::optional<ImMsgRecipType> recipType = fileRecipType(chatParty.type, provider);
    if (!recipType) {
        qWarning("%s() cannot resolve recipient type for id(%s) chatType(%s)", name, qPrintable(chatParty.id),
                 qPrintable(partyTypeName(chatParty.type)));
        return;
    }
    // The main mutex first: the pending lock is never taken before it.
    QMutexLocker locker(&m_mutex);
    QMutexLocker pendingLocker(&m_pendingLock);
    MessageEntry entry;
    entry.activity = OUTGOING_FILE_ACTIVITY;
    entry.activity.provider = provider;
    entry.delivery = MessageDelivery::Accepted;
    entry.fileState.delivery = FileDelivery::UploadRequest;
    entry.timestamp = QDateTime::currentSecsSinceEpoch();
    entry.id = tempId;
    entry.senderId = CurrentUserInfo::id();
    entry.senderName = CurrentUserInfo::name();
    entry.chatId = chatParty.id;
    entry.partyType = chatParty.type;
    entry.smsNumber = smsNumber;

    // Agent chats are not kept by this session yet: the recipient of an
    // agent chat is its party, and no upload is held back in
    // m_pendingUploads for a pending contact-centre chat until they are.
    const QString recipientId = chatParty.id;
    MessageRecipient recipient;
    entry.chatName = resolveMessageRecipientParty(recipientId, *recipType, true, false, entry.smsNumber, recipient)
                         ? recipient.name
                         : chatParty.id;
    if (provider == ActivityProvider::SMS) {
        const QString full = m_fullSmsNumbers.value(entry.smsNumber);
        if (!full.isEmpty()) {
            if (entry.chatId == entry.smsNumber)
                entry.chatId = full;
            entry.smsNumber = full;
        }
    }
    entry.mmsId = entry.smsNumber;
    const QFileInfo file(filePath);
    entry.fileName = file.fileName();
    entry.fileSize = file.size();
    qDebug("%s() tempId(%s) chat[id(%s) name(%s)] docName(%s) size(%llu) smsNumber(%s)", name, qPrintable(tempId),
           qPrintable(entry.chatId), qPrintable(entry.chatName), qPrintable(entry.fileName),
           static_cast<unsigned long long>(entry.fileSize), qPrintable(entry.smsNumber));
    fileAddedImpl(entry);
}

// Worker thread, under m_mutex (live events and history answers).
void CstaSession::fileAsyncImpl(const ImMsgParams &params)
{
    QMutexLocker locker(&m_mutex);
    const char *name = "fileAsyncImpl";
    if (!filePacketType(params.packetType)) {
        qWarning("%s() id(%s) unexpected packetType(%s)!", name, params.persistId.c_str(),
                 packetType2Str(params.packetType).c_str());
        return;
    }
    const QString senderId = fromUtf8(params.from);
    const bool own = !senderId.isEmpty() && senderId == CurrentUserInfo::id();
    const QString persistId = fromUtf8(params.persistId);
    const QString docName = fromUtf8(params.text);
    const quint64 size = params.contentSize;
    const qint64 time = toSeconds(params.timestamp);

    MessageDelivery delivery = ackTypeToMessageDelivery(params.ackType);
    FileDelivery fileDelivery = FileDelivery::None;
    if (delivery == MessageDelivery::None) {
        if (params.seen)
            delivery = MessageDelivery::Seen;
        else if (own && !params.delivered)
            delivery = MessageDelivery::Saved;
        else
            delivery = MessageDelivery::Delivered;
        fileDelivery = ackTypeToFileDelivery(params.ackType);
        if (fileDelivery == FileDelivery::None)
            fileDelivery = FileDelivery::Uploaded;
    }
    qDebug("%s(%s) id(%s) state(%s,%s) from(%s, %s) to(%s, %s) docName(%s) size(%llu) timestamp(%s)", name,
           packetType2Str(params.packetType).c_str(), qPrintable(persistId), deliveryName(delivery),
           qPrintable(StringConverter<FileDelivery>::toString(fileDelivery)), qPrintable(senderId),
           params.name.c_str(), params.toRecipId.c_str(), params.toRecipName.c_str(), qPrintable(docName),
           static_cast<unsigned long long>(size), qPrintable(dateText(time)));
    if (!persistId.isEmpty() && m_messageDatabase->fileExists(persistId)) {
        qWarning("%s() file(%s) is already in DB", name, qPrintable(persistId));
        return;
    }

    MessageEntry entry;
    entry.activity.type = ActivityType::File;
    entry.activity.state = own ? ActivityStateFlag::Outgoing : ActivityStateFlag::Incoming;
    entry.timestamp = time;
    entry.id = persistId;
    entry.delivery = delivery;
    entry.fileState.delivery = fileDelivery;
    if (params.fileDeleted)
        entry.fileState.flags |= FileStateFlag::Deleted;
    entry.fileName = docName;
    // Sizes from outside stay within the stored column's range.
    entry.fileSize = qint64(qMin<quint64>(size, quint64(std::numeric_limits<qint64>::max())));
    const MessageParty sender = resolveSenderParty(params);
    entry.senderId = sender.id;
    entry.senderName = sender.name;
    const MessageRecipient recipient = resolveRecipientParty(params, false, params.history, entry.smsNumber);
    if (recipient.recipType == ImRecipSms) {
        entry.activity.provider = ActivityProvider::SMS;
        entry.mmsId = fromUtf8(params.toRecipId);
        entry.smsNumber = recipient.own ? senderId : fromUtf8(params.toRecipId);
    } else if (recipient.recipType == ImRecipWebChat) {
        if (auto *chat = dynamic_cast<const WcInfo *>(params.context.get()); chat && chat->isSms)
            entry.activity.provider = ActivityProvider::SMS;
    }
    const MessageParty chat = cstaChatIdFromParties(sender, recipient);
    entry.chatId = chat.id;
    entry.chatName = chat.name;
    entry.partyType = partyTypeFromCstaParties(sender, recipient);
    fileAddedImpl(entry);
}

// ---- Acknowledgements (worker thread) ----

void CstaSession::fileUploadedAckAsync(const ImMsgAckParams &ack, MessageDelivery delivery)
{
    const char *name = "fileUploadedAckAsync";
    const QString persistId = fromUtf8(ack.persistId);
    const QString tempId = fromUtf8(ack.msgId);
    const qint64 time = toSeconds(ack.timestamp);
    QMutexLocker locker(&m_mutex);
    QMutexLocker pendingLocker(&m_pendingLock);
    int index = persistId.isEmpty() ? -1 : msgIndex(persistId);
    if (index >= 0) {
        if (ack.recipType != ImRecipGroup && m_messages.at(index).delivery != delivery)
            msgAckImpl(persistId, ActivityType::File, delivery);
        return;
    }
    index = tempId.isEmpty() || persistId.isEmpty() ? -1 : msgIndex(tempId);
    if (index >= 0) {
        MessageEntry &entry = m_messages[index];
        entry.id = persistId;
        fileIdChangedImpl(tempId, persistId);
        if (entry.delivery != delivery)
            msgAckImpl(persistId, ActivityType::File, delivery);
        MessageEntry &moved = m_messages[msgIndex(persistId)];
        if (time != 0 && time != moved.timestamp) {
            moved.timestamp = time;
            fileTimestampChangedImpl(persistId, time);
        }
        emit fileUploadReady(tempId, persistId, PartyId(moved.chatId, moved.partyType), moved.fileName,
                             moved.activity.provider, moved.mmsId);
        return;
    }
    for (int i = 0; i < m_pendingUploads.size() && !persistId.isEmpty(); ++i) {
        if (m_pendingUploads.at(i).id != tempId)
            continue;
        MessageEntry entry = m_pendingUploads.takeAt(i);
        entry.id = persistId;
        const MessageRecipient recipient = resolveRecipientParty(ack, true, false, entry.smsNumber);
        entry.chatId = recipient.id;
        entry.chatName = recipient.name;
        fileAddedImpl(entry);
        emit fileUploadReady(tempId, persistId, PartyId(entry.chatId, entry.partyType), entry.fileName,
                             entry.activity.provider, entry.mmsId);
        return;
    }
    qWarning("%s() no pending file(%s)!", name, qPrintable(tempId));
}

void CstaSession::fileDownloadReadyAckAsync(const ImMsgAckParams &ack)
{
    auto *context = dynamic_cast<const FileDownloadReadyContext *>(ack.context.get());
    if (!context) {
        qWarning("%s() wrong context!", "fileDownloadReadyAckAsync");
        return;
    }
    const QString persistId = fromUtf8(ack.persistId);
    const bool ready = context->ready;
    qDebug("%s() id(%s) ready(%i)", "fileDownloadReadyAckAsync", qPrintable(persistId), int(ready));
    QMutexLocker locker(&m_mutex);
    if (QObject *manager = m_chatFileWebManager.data())
        QMetaObject::invokeMethod(manager, "downloadReadyChanged", Qt::QueuedConnection, Q_ARG(QString, persistId),
                                  Q_ARG(bool, ready));
}

void CstaSession::fileDeletedAckAsync(const ImMsgAckParams &ack)
{
    emit fileDeleted(fromUtf8(ack.persistId));
}

void CstaSession::filesDeletedAckAsync(const ImMsgAckParams &ack)
{
    auto *context = dynamic_cast<const FilesDeletedContext *>(ack.context.get());
    if (!context) {
        qWarning("%s() wrong context!", "filesDeletedAckAsync");
        return;
    }
    const PartyId party(fromUtf8(context->chatId), partyTypeFromCsta(context->chatType));
    if (party.id.isEmpty()) {
        qWarning("%s() empty party!", "filesDeletedAckAsync");
        return;
    }
    qDebug("%s() party(%s) timestamp(%i)", "filesDeletedAckAsync", qPrintable(party.toString()), context->timestamp);
    emit filesDeleted(party, context->timestamp);
}

// ---- State changes asked by the user interface (GUI thread) ----

void CstaSession::fileRemoved(const QStringList &persistIds)
{
    QMutexLocker locker(&m_mutex);
    for (const QString &id : persistIds) {
        const int index = msgIndex(id);
        if (index < 0) {
            qWarning("%s() no file with id(%s)!", "fileRemoved", qPrintable(id));
            continue;
        }
        MessageEntry &entry = m_messages[index];
        if (entry.fileState.flags.testFlag(FileStateFlag::Deleted)) {
            qWarning("%s() file with id(%s) already deleted!", "fileRemoved", qPrintable(id));
            continue;
        }
        qDebug("%s() id(%s)", "fileRemoved", qPrintable(id));
        entry.fileState.flags |= FileStateFlag::Deleted;
        fileStateChangedImpl(id, entry.fileState);
    }
}

void CstaSession::deleteLocalFiles(const QString &chatId)
{
    qDebug("%s() chat(%s)", "deleteLocalFiles", qPrintable(chatId));
    QMutexLocker locker(&m_mutex);
    QStringList ids;
    for (MessageEntry &entry : m_messages) {
        if (entry.chatId != chatId || entry.activity.type != ActivityType::File
            || entry.fileState.flags.testFlag(FileStateFlag::Deleted))
            continue;
        qDebug("%s() clear file for msg(%s)", "deleteLocalFiles", qPrintable(entry.id));
        entry.fileState.flags |= FileStateFlag::Deleted;
        ids << entry.id;
    }
    emit filesStateFlagChanged(ids, FileStateFlag::Deleted, true);
    m_messageDatabase->setChatFilesLocallyDeleted(chatId);
}

void CstaSession::changeFileDelivery(const QString &id, const FileDelivery &delivery)
{
    QMutexLocker locker(&m_mutex);
    const int index = msgIndex(id);
    if (index < 0) {
        qWarning("%s() no file with id(%s)!", "changeFileDelivery", qPrintable(id));
        return;
    }
    qDebug("%s() id(%s) fileDelivery(%s)", "changeFileDelivery", qPrintable(id),
           qPrintable(StringConverter<FileDelivery>::toString(delivery)));
    if (delivery == FileDelivery::UploadCanceled) {
        deleteFileImpl(m_messages.begin() + index);
        return;
    }
    MessageEntry &entry = m_messages[index];
    entry.fileState.delivery = delivery;
    fileStateChangedImpl(id, entry.fileState);
}

void CstaSession::changeFileStateFlag(const QString &id, const FileStateFlag &flag, bool on)
{
    QMutexLocker locker(&m_mutex);
    const int index = msgIndex(id);
    if (index < 0) {
        qWarning("%s() no file with id(%s)!", "changeFileStateFlag", qPrintable(id));
        return;
    }
    qDebug("%s() id(%s) fileFlag(%s)", "changeFileStateFlag", qPrintable(id),
           qPrintable(StringConverter<FileStateFlag>::toString(flag)));
    MessageEntry &entry = m_messages[index];
    entry.fileState.flags.setFlag(flag, on);
    fileStateChangedImpl(id, entry.fileState);
}

void CstaSession::setFileImported(const QString &id)
{
    QMutexLocker locker(&m_mutex);
    const int index = msgIndex(id);
    if (index < 0) {
        qWarning("setFileImported() no file with id(%s)!", qPrintable(id));
        return;
    }
    MessageEntry &entry = m_messages[index];
    if (entry.fileState.delivery != FileDelivery::Downloaded) {
        qDebug("setFileImported() skip id(%s) with status(%i %s)", qPrintable(id), int(entry.delivery),
               deliveryName(entry.delivery));
        return;
    }
    entry.fileState.flags |= FileStateFlag::Imported;
    fileStateChangedImpl(id, entry.fileState);
}

// ---- Clearing and the supporting operations (under m_mutex) ----

MessageEntries::iterator CstaSession::deleteFileImpl(MessageEntries::iterator position)
{
    const QString id = position->id;
    position = m_messages.erase(position);
    emit messageDeleted(id);
    m_messageDatabase->removeFile(id);
    return position;
}

void CstaSession::clearUploadFiles()
{
    for (auto it = m_messages.begin(); it != m_messages.end();) {
        if (it->fileState.delivery != FileDelivery::UploadProgress || it->activity != OUTGOING_FILE_ACTIVITY) {
            ++it;
            continue;
        }
        const QString id = it->id;
        it = deleteFileImpl(it);
        emit fileUploadCanceled(id);
    }
}

void CstaSession::clearDownloadFiles()
{
    for (MessageEntry &entry : m_messages)
        fileDownloadCanceledImpl(entry);
}

void CstaSession::fileDownloadCanceledImpl(MessageEntry &entry)
{
    if (entry.fileState.delivery != FileDelivery::DownloadProgress)
        return;
    emit fileDownloadCanceled(entry.id);
    entry.fileState.delivery = FileDelivery::Uploaded;
    fileStateChangedImpl(entry.id, entry.fileState);
}

void CstaSession::clearKivFiles()
{
    QMutexLocker locker(&m_mutex);
    if (m_maxFileSize != 0) {
        m_maxFileSize = 0;
        emit maxFileSizeChanged(0);
    }
    {
        QMutexLocker pendingLocker(&m_pendingLock);
        m_pendingUploads.clear();
    }
    clearUploadFiles();
    clearDownloadFiles();
}

void CstaSession::fileStateChangedImpl(const QString &id, const FileState &state)
{
    emit fileStateChanged(id, state);
    m_messageDatabase->updateFileState(id, state);
}

void CstaSession::fileIdChangedImpl(const QString &oldId, const QString &newId)
{
    emit fileIdChanged(oldId, newId);
    m_messageDatabase->updateFileId(oldId, newId);
}

void CstaSession::fileTimestampChangedImpl(const QString &id, qint64 time)
{
    emit fileTimestampChanged(id, time);
    m_messageDatabase->updateFileTimestamp(id, time);
}

void CstaSession::fileAckRequestImpl(FileDelivery delivery, const QString &to, const QString &persistId,
                                     const QString &msgId, const QString &docName, quint64 size, ImContext *context,
                                     ImMsgRecipType recipType)
{
    qDebug("%s() id[persist(%s) msg(%s)] type(%s) to[id(%s) type(%s)]", "fileAckRequestImpl", qPrintable(persistId),
           qPrintable(msgId), qPrintable(StringConverter<FileDelivery>::toString(delivery)), qPrintable(to),
           qPrintable(msgRecipientTypeName(recipType)));
    csta()->CstaMsgAck(to.toStdWString(), msgId.toStdWString(), std::wstring(), fileDeliveryToAckType(delivery),
                       persistId.toStdWString(), docName.toStdWString(), size, false, context, recipType);
    if (!persistId.isEmpty())
        fileStateChangedImpl(persistId, FileState{delivery, {}});
}
