#pragma once

class QModelIndex;

// What a call row of the session list asks of its view; every index is a row
// of the view's own model. GUI thread.
class CallItemDelegate
{
public:
    virtual ~CallItemDelegate() = default;
    virtual void answerCall(const QModelIndex &index) = 0;
    virtual void endCall(const QModelIndex &index) = 0;
    virtual void hold(const QModelIndex &index) = 0;
    virtual void openChat(const QModelIndex &index) = 0;
    virtual void showMenu(const QModelIndex &index) = 0;
};

// What an agent chat row of the session list asks of its view.
class AgentChatItemDelegate
{
public:
    virtual ~AgentChatItemDelegate() = default;
    virtual void openChat(const QModelIndex &index) = 0;
    virtual void showMenu(const QModelIndex &index) = 0;
    virtual void decline(const QModelIndex &index) = 0;
    virtual void accept(const QModelIndex &index) = 0;
};
