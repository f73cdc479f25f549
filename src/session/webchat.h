#pragma once

// The chats of the user with visitors of a web site (external web users).

#include "session/agentchat.h"

// A chat with one external web user.
struct WebChat : ChatRoom
{
    QString joinedUserId; // the web user
    QString extension;    // the extension the web user is connected through
    int placeholderBG = -1; // the colour index of the chat's avatar placeholder

    // Two chats are equal when their chat-room parts are.
    friend bool operator==(const WebChat &a, const WebChat &b)
    {
        return static_cast<const ChatRoom &>(a) == static_cast<const ChatRoom &>(b);
    }
    friend bool operator!=(const WebChat &a, const WebChat &b) { return !(a == b); }
};

using WebChats = QList<WebChat>;

// The local table of the web chats, installed by the service that keeps it.
// Writes are queued by the store. Any thread.
class WebChatStore
{
public:
    virtual ~WebChatStore() = default;
    // Every stored chat with its colour.
    virtual WebChats chats() const = 0;
    // Adding a chat that is stored already replaces it.
    virtual void addChat(const WebChat &chat) = 0;
    virtual void addChats(const WebChats &chats) = 0;
    virtual void updateChat(const WebChat &chat) = 0;
    virtual void removeChats(const QStringList &chatIds) = 0;
};

// "https://" with the PBX host and the link path the PBX gave; empty for an
// empty path. The path always starts with "/", so it cannot change the host.
QString buildKivWebChatLink(const QString &host, const QString &path);

Q_DECLARE_METATYPE(WebChat)
Q_DECLARE_METATYPE(WebChats)
