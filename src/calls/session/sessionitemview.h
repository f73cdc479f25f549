#pragma once

#include "data/calls/widgets/sessionitemdelegates.h"
#include "data/calls/widgets/sessionitemviewactiontype.h"
#include "ui/windows/compactpage.h"

#include <QPointer>
#include <QSet>
#include <functional>

class DialCurrentCall;
class ItemViewItemFactory;
class SessionMenu;
class SessionProxyModel;
class SessionModel;

// The optional behaviours of one session list.
enum class SessionItemActionType : qint32 {
    // Rows show their chat button; activating an agent chat row does nothing.
    Chat = 0,
    // Activating a call that carries attached data also opens its editing.
    EditCAD = 1,
};

inline uint qHash(SessionItemActionType type, uint seed = 0)
{
    return ::qHash(static_cast<qint32>(type), seed);
}

// The session list: every call and agent chat the user handles now, one row
// each, through its own ordering proxy over the session model. Row requests
// (answer, end, hold, chat, menu) become requests on the bridges; the view
// never talks to the PBX. GUI thread.
class SessionItemView : public CompactItemView
{
    Q_OBJECT
public:
    // Makes the row items of one row kind for a view; the row widgets call
    // back through the delegate.
    using CallItemFactoryMaker = std::function<ItemViewItemFactory *(QAbstractItemView *, CallItemDelegate *)>;
    using AgentChatItemFactoryMaker =
        std::function<ItemViewItemFactory *(QAbstractItemView *, AgentChatItemDelegate *)>;

    explicit SessionItemView(QWidget *parent = nullptr);
    ~SessionItemView() override;

    // Where the row widgets come from; installed once at start-up, before
    // the first view is made (views made before draw no rows).
    static void setItemFactoryMakers(const CallItemFactoryMaker &call, const AgentChatItemFactoryMaker &agentChat);

    QSet<SessionItemActionType> itemActionList() const;
    void setItemActionList(const QSet<SessionItemActionType> &actions);
    void setItemActionEnabled(SessionItemActionType action, bool enabled);
    bool isChatButtonAvailable() const;

    // The popups of call rows and agent chat rows; the view takes them.
    void setCallMenu(SessionMenu *menu);
    void setAgentChatMenu(SessionMenu *menu);
    // Whether the session menu of a view row would have entries.
    bool isMenuAvailable(const QModelIndex &index) const;

    CallItemDelegate *callDelegate() const;
    AgentChatItemDelegate *agentChatDelegate() const;
    SessionProxyModel *proxyModel() const;

    void setDataManager(DataManager *dataManager) override;
    // The current call of the call model: activating a call row makes it
    // current, and the current row follows it. Not owned; set once.
    void setCurrentCall(DialCurrentCall *currentCall);

public slots:
    // The reaction to a click or Return on a row.
    virtual void activate(const QModelIndex &index);
    // The current row follows the current call (a row of the call model).
    void currentCallIndexChanged(const QModelIndex &callIndex);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;
    // Only drags that started inside this process are taken.
    bool canDrop(QDropEvent *event) const override;
    bool drop(QDropEvent *event) override;
    // "Drop to transfer", or "Drop to add in conference" for a call dragged
    // onto a conference.
    QWidget *createDropOverlap() override;

private:
    class Private;
    Private *sessionPrivate() const;
};
