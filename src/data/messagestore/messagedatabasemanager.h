#pragma once

#include "data/messagestore/chatinfo.h"
#include "data/messagestore/draft.h"
#include "data/messagestore/messageentry.h"
#include "storage/database/databasemanager.h"

#include <QList>
#include <QString>

// Owns the conversation, message, file and draft tables ("chat",
// "messageAlt", "fileAlt", "draft") of the main database, creates them or
// brings an older file up to date at each open, and reads and writes them
// for the PBX session.
//
// Reads and synchronous adds run at once on the calling thread. Every other
// write is posted to the database worker thread in the order it was issued
// and never awaited: a read right after it may not see it yet. Failures of
// writes show only in the database layer's log; failing reads log
// "<operation>() error!" and return an empty value.
//
// Created by the session after the party store's manager. Any thread for
// the operations; the database is not owned.
class MessageDatabaseManager : public DatabaseManager
{
    Q_OBJECT

public:
    explicit MessageDatabaseManager(SQLite::Database *database, QObject *parent = nullptr);
    ~MessageDatabaseManager() override;

    // Conversations.
    bool chatExists(const QString &id);
    ChatInfo chat(const QString &id);
    void addChat(const ChatInfo &chat, bool synchronous);
    void addChats(const QList<ChatInfo> &chats);
    void updateChatName(const QString &id, const QString &name);
    // Takes the conversation's messages, files and draft with it.
    void removeChat(const QString &id);

    // Messages. An empty chatId reads the messages of every conversation.
    QList<MessageEntry> messages(const QString &chatId);
    void addMessage(const MessageEntry &entry, bool synchronous);
    // One transaction for the whole list; a failing element is skipped.
    void addMessages(const QList<MessageEntry> &entries);
    void updateMessageContent(const QString &id, const QString &text);
    void updateMessageState(const QString &id, MessageDelivery delivery);
    void updateMessageChatId(const QString &id, const QString &chatId);
    // The messages of a chat sent by the user (incoming false) or by others
    // (incoming true), up to timestamp when it is not 0.
    void updateChatMessagesState(const QString &chatId, MessageDelivery delivery, bool incoming,
                                 qint64 timestamp);
    void removeChatMessages(const QString &chatId);
    void removeMessage(const QString &id);
    // Strictly older than timestamp.
    void removeMessagesOlder(qint64 timestamp);

    // Files. An empty chatId reads the files of every conversation; a read
    // file has no local path.
    bool fileExists(const QString &id);
    QList<MessageEntry> files(const QString &chatId);
    void addFile(const MessageEntry &entry, bool synchronous);
    // One transaction for the whole list; a failing element is skipped.
    void addFiles(const QList<MessageEntry> &entries);
    void updateFileId(const QString &id, const QString &newId);
    void updateFileState(const QString &id, const FileState &state);
    void updateFileDelivery(const QString &id, MessageDelivery delivery);
    void updateFileTimestamp(const QString &id, qint64 timestamp);
    void updateFilePath(const QString &id, const QString &path);
    void updateFileChatId(const QString &id, const QString &chatId);
    // Every file of the conversation: no local path, no transfer state, the
    // single flag Deleted. The files on disk are not touched.
    void setChatFilesLocallyDeleted(const QString &chatId);
    // As updateChatMessagesState, for the files.
    void updateChatFilesDelivery(const QString &chatId, MessageDelivery delivery, bool incoming,
                                 qint64 timestamp);
    void removeFile(const QString &id);
    void removeChatFiles(const QString &chatId);
    // Strictly older than timestamp.
    void removeFilesOlder(qint64 timestamp);

    // Drafts. A draft carries the name and party type of its stored chat.
    Drafts drafts();
    // Stores the draft, replacing the stored draft of the same chat.
    void addDraft(const Draft &draft);
    void updateDraft(const QString &id, const QString &uuid, const QString &text, qint64 timestamp,
                     const QString &messageId);
    void removeDraft(const QString &id);

protected:
    // On the thread that opens the database, with its lock held.
    void prepare() override;

private:
    void post(const QString &text, const QList<QVariant> &values);
    void createTables();
};
