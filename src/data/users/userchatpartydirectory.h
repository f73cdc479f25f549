#pragma once

#include "session/messages/chatpartydirectory.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QReadWriteLock>
#include <QStringList>

class UserModel;

// The directory's users as the parties of chats. The session asks on the GUI
// thread and on the protocol worker thread, so the answers come from a copy
// of the user model's rows kept here under a lock: the copy follows every
// row the model inserts, changes and removes (GUI thread); the finders read
// it under the lock and never wait for the GUI thread (any thread).
class UserChatPartyDirectory : public QObject, public ChatPartyDirectory
{
    Q_OBJECT

public:
    explicit UserChatPartyDirectory(QObject *parent = nullptr);
    ~UserChatPartyDirectory() override;

    // Not owned; null forgets every user. GUI thread.
    void setModel(UserModel *model);

    // Any thread.
    bool findUser(const QString &id, Entry &entry) const override;
    bool findSmsParty(const QString &idOrNumber, Entry &entry) const override;
    int size() const;

private:
    struct Record
    {
        Entry entry;
        QStringList numbers;
    };

    void rebuild();
    void updateRows(int first, int last);
    void removeRows(int first, int last);
    bool recordOfRow(int row, Record &record) const;

    QPointer<UserModel> m_model; // not owned
    mutable QReadWriteLock m_lock;
    QHash<QString, Record> m_records; // guarded by m_lock
};
