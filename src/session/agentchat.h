#pragma once

// The contact-centre chats that the PBX routes to the user's agent roles
// (web chats of site visitors and SMS conversations), their identity as the
// chat pages name them, and a role's canned replies.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstddef>

struct ExtWeb;
struct Wc;
struct WcReply;

enum class ChatRoomState : qint32 {
    Waiting = 0,
    Connected = 1,
    Pending = 2,
    Disconnected = 3,
};

// "Waiting", "Connected", "Pending", "Disconnected".
QString chatRoomStateName(ChatRoomState state);

// A chat room with a party outside the directory.
struct ChatRoom
{
    QString id;
    QString name;
    ChatRoomState state = ChatRoomState::Waiting;
    qint64 timestamp = 0; // seconds since the epoch

    // Id and name not empty, timestamp a valid date and time.
    bool isValid() const;
    // Disconnected when the record carries a disconnect time, Connected
    // otherwise; the timestamp is the record's connect time.
    static ChatRoom fromCsta(const ExtWeb &record);

    friend bool operator==(const ChatRoom &a, const ChatRoom &b)
    {
        return a.id == b.id && a.name == b.name && a.state == b.state && a.timestamp == b.timestamp;
    }
    friend bool operator!=(const ChatRoom &a, const ChatRoom &b) { return !(a == b); }
};

enum class AgentChatType : qint32 {
    Web = 0,
    Sms = 1,
};

// A chat of one agent role.
struct AgentChat : ChatRoom
{
    QString groupId;   // the agent role
    QString groupName; // the role's display name; not stored locally
    QStringList activeParticipants; // user ids
    QString smsNumber;
    AgentChatType type = AgentChatType::Web;
    QString uuid;

    // Decimal text of a 32-bit hash of the SMS number that stays the same
    // from run to run (it is stored with the chat).
    static QString createUuid(const QString &smsNumber);
    // The role id is the record's call group; the role's name is set by
    // the caller.
    static AgentChat fromCsta(const Wc &record);

    // The participants are not compared.
    friend bool operator==(const AgentChat &a, const AgentChat &b)
    {
        return static_cast<const ChatRoom &>(a) == static_cast<const ChatRoom &>(b) && a.groupId == b.groupId
               && a.groupName == b.groupName && a.smsNumber == b.smsNumber && a.uuid == b.uuid && a.type == b.type;
    }
    friend bool operator!=(const AgentChat &a, const AgentChat &b) { return !(a == b); }
};

// How the agent chat pages name a chat.
struct AgentChatId
{
    QString chatId;
    QString groupId;
    AgentChatType type = AgentChatType::Web;
};

// A canned reply of an agent role.
struct AgentChatReply
{
    QString id;
    QString description; // the reply text
    QString groupId;

    static AgentChatReply fromCstaWcReply(const WcReply &reply, const QString &groupId);

    friend bool operator==(const AgentChatReply &a, const AgentChatReply &b)
    {
        return a.id == b.id && a.description == b.description && a.groupId == b.groupId;
    }
};

// The paged loads of chat lists: the first chunk, and the size of the next
// one: the size the PBX answered with (the first size for 0, so paging
// always advances), a tenth of a long total, never above 100.
constexpr quint32 ChatListFirstChunkSize = 50;
quint32 chatListNextChunkSize(quint32 chunkSize, quint32 totalCount);
// The paged load is over: `next` reached the total the PBX claims (at most
// 100000 chats are asked for), or the last answer held no records, so
// asking again from the same index would never end.
bool chatListLoadDone(quint64 next, quint32 totalCount, std::size_t answerCount);

using AgentChats = QList<AgentChat>;
using AgentChatReplies = QList<AgentChatReply>;

// The local table of the agent chats, installed by the service that keeps
// it. Writes are queued by the store; the session never waits for them.
// Any thread.
class AgentChatStore
{
public:
    virtual ~AgentChatStore() = default;
    // The stored chats of one role; every stored chat for an empty role id.
    virtual AgentChats chats(const QString &groupId) const = 0;
    // Adding a chat that is stored already replaces it.
    virtual void addChat(const AgentChat &chat) = 0;
    virtual void addChats(const AgentChats &chats) = 0;
    virtual void updateChat(const AgentChat &chat) = 0;
    virtual void removeChat(const QString &chatId) = 0;
    virtual void removeChats(const QStringList &chatIds) = 0;
};

// The PBX services a chat can be handed to, installed by the service
// manager. Any thread.
class AgentChatServiceDirectory
{
public:
    virtual ~AgentChatServiceDirectory() = default;
    // True when a service with this id exists; `chat` tells whether it takes
    // chats.
    virtual bool findService(const QString &id, bool &chat) const = 0;
};

Q_DECLARE_METATYPE(ChatRoomState)
Q_DECLARE_METATYPE(AgentChatType)
Q_DECLARE_METATYPE(AgentChat)
Q_DECLARE_METATYPE(AgentChats)
Q_DECLARE_METATYPE(AgentChatId)
Q_DECLARE_METATYPE(AgentChatReply)
Q_DECLARE_METATYPE(AgentChatReplies)
