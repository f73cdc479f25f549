#include "session/agentchat.h"

#include "csta/events/webchatevents.h"
#include "csta/messages/webchatrooms.h"

#include <QDateTime>

#include <algorithm>

quint32 chatListNextChunkSize(quint32 chunkSize, quint32 totalCount)
{
    quint32 size = chunkSize ? chunkSize : ChatListFirstChunkSize;
    if (totalCount / size >= 11)
        size = totalCount / 10;
    return std::min(size, quint32(100));
}

bool chatListLoadDone(quint64 next, quint32 totalCount, std::size_t answerCount)
{
    return answerCount == 0 || next >= std::min(totalCount, quint32(100000));
}

QString chatRoomStateName(ChatRoomState state)
{
    switch (state) {
    case ChatRoomState::Waiting: return QStringLiteral("Waiting");
    case ChatRoomState::Connected: return QStringLiteral("Connected");
    case ChatRoomState::Pending: return QStringLiteral("Pending");
    case ChatRoomState::Disconnected: return QStringLiteral("Disconnected");
    }
    return QString::number(int(state));
}

bool ChatRoom::isValid() const
{
    return !id.isEmpty() && !name.isEmpty() && QDateTime::fromSecsSinceEpoch(timestamp).isValid();
}

ChatRoom ChatRoom::fromCsta(const ExtWeb &record)
{
    ChatRoom room;
    room.id = QString::fromStdString(record.id);
    room.name = QString::fromStdString(record.name);
    room.state = record.disconnectTime ? ChatRoomState::Disconnected : ChatRoomState::Connected;
    room.timestamp = record.connectTime;
    return room;
}

QString AgentChat::createUuid(const QString &smsNumber)
{
    // FNV-1a over the UTF-8 text: qHash is seeded per process.
    quint32 hash = 2166136261u;
    for (const char c : smsNumber.toUtf8()) {
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return QString::number(hash);
}

AgentChat AgentChat::fromCsta(const Wc &record)
{
    AgentChat chat;
    static_cast<ChatRoom &>(chat) = ChatRoom::fromCsta(record);
    chat.groupId = QString::fromStdString(record.callGroupId);
    chat.smsNumber = QString::fromStdString(record.smsRecipient);
    chat.type = record.type == WcTypeSms ? AgentChatType::Sms : AgentChatType::Web;
    chat.uuid = createUuid(chat.smsNumber);
    return chat;
}

AgentChatReply AgentChatReply::fromCstaWcReply(const WcReply &reply, const QString &groupId)
{
    AgentChatReply out;
    out.id = QString::fromStdString(reply.name);
    out.description = QString::fromStdString(reply.text);
    out.groupId = groupId;
    return out;
}

#include "session/webchat.h"

QString buildKivWebChatLink(const QString &host, const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    return QStringLiteral("https://") + host + absolute;
}
