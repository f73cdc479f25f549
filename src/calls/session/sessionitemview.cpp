#include "calls/session/sessionitemview.h"

#include "calls/dial/dialcurrentcall.h"
#include "calls/session/sessionmenu.h"
#include "data/calls/callbridge.h"
#include "data/calls/callmodel.h"
#include "data/calls/sessionmodel.h"
#include "data/hub/globalaccess.h"
#include "models/party/partyid.h"
#include "ui/core/handlers/objectnametools.h"
#include "data/dnd/partymimedata.h"
#include "ui/core/handlers/internaldragmanager.h"
#include "ui/itemviews/itemviewdropoverlap.h"
#include "ui/itemviews/itemviewitem.h"
#include "ui/pages/page/pagedata.h"
#include "ui/pages/page/partypages.h"
#include "ui/windows/uiactivationbridge.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {

enum SessionColumn {
    IdColumn = 0,
    NameColumn = 1,
    PartyIdColumn = 2,
    NumberColumn = 3,
    PartyTypeColumn = 4,
    StateColumn = 6,
    ConferenceColumn = 9,
    ActivityColumn = 12,
};

// Session model activity types (of calls and agent chats).
constexpr int MessageActivity = 4;

SessionItemView::CallItemFactoryMaker &callMaker()
{
    static SessionItemView::CallItemFactoryMaker maker;
    return maker;
}

SessionItemView::AgentChatItemFactoryMaker &agentChatMaker()
{
    static SessionItemView::AgentChatItemFactoryMaker maker;
    return maker;
}

int activity(const QModelIndex &index)
{
    return index.sibling(index.row(), ActivityColumn).data().toInt();
}

// Agent chat rows are messages or files (4 and 5).
bool isAgentChatRow(const QModelIndex &index)
{
    return (activity(index) & ~1) == MessageActivity;
}

// One row item per state, filled from a factory; empty without one.
ItemViewCommonItem *commonItem(ItemViewItemFactory *factory)
{
    auto *item = new ItemViewCommonItem;
    if (factory) {
        for (auto state : {ItemViewItemInterface::SelectedState, ItemViewItemInterface::HoverState,
                           ItemViewItemInterface::NormalState})
            item->insertItem(state, factory->createItem(state));
    }
    delete factory;
    return item;
}

// Calls and agent chats, told apart by the row's activity type.
class SessionCompactItem : public ItemViewCommonItemV2
{
public:
    SessionCompactItem(ItemViewItemInterface *call, ItemViewItemInterface *agentChat)
    {
        addItem(call);
        addItem(agentChat);
    }

    ItemViewItemInterface *itemAt(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return items().value(0);
        return items().value(activity(index) == MessageActivity ? 1 : 0);
    }
};

} // namespace

class SessionItemView::Private : public ItemViewPrivate, public CallItemDelegate, public AgentChatItemDelegate
{
public:
    Private()
        : ItemViewPrivate(NameColumn)
    {
    }

    ItemViewItemInterface *createItem() override
    {
        QAbstractItemView *v = view();
        ItemViewItemFactory *call = callMaker() ? callMaker()(v, this) : nullptr;
        ItemViewItemFactory *chat = agentChatMaker() ? agentChatMaker()(v, this) : nullptr;
        return new SessionCompactItem(commonItem(call), commonItem(chat));
    }

    SessionItemView *sessionView() const { return static_cast<SessionItemView *>(view()); }
    SessionModel *sessionModel() const
    {
        return proxy ? qobject_cast<SessionModel *>(proxy->sourceModel()) : nullptr;
    }

    // A view row to its row of the call model or the agent chat model.
    QModelIndex mapToSource(const QModelIndex &index) const
    {
        SessionModel *sessions = sessionModel();
        if (!sessions || index.model() != proxy)
            return QModelIndex();
        return sessions->mapToSourceModel(proxy->mapToSource(index));
    }

    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const
    {
        SessionModel *sessions = sessionModel();
        if (!sessions)
            return QModelIndex();
        return proxy->mapFromSource(sessions->mapFromSourceModel(sourceIndex));
    }

    SessionMenu *menuFor(const QModelIndex &index) const
    {
        return activity(index) == MessageActivity ? agentChatMenu.data() : callMenu.data();
    }

    // CallItemDelegate and AgentChatItemDelegate.
    void answerCall(const QModelIndex &index) override
    {
        if (!index.isValid() || !callBridge)
            return;
        const QString id = index.sibling(index.row(), IdColumn).data().toString();
        const auto state = CallState(index.sibling(index.row(), StateColumn).data(Qt::UserRole).toInt());
        if (state == CallState::Ringing)
            callBridge->answer(id);
        else
            callBridge->answerByRetrieve(id);
    }

    void endCall(const QModelIndex &index) override
    {
        if (index.isValid() && callBridge)
            callBridge->end(index.sibling(index.row(), IdColumn).data().toString());
    }

    void hold(const QModelIndex &index) override
    {
        if (!index.isValid() || !callBridge)
            return;
        const QString id = index.sibling(index.row(), IdColumn).data().toString();
        const auto state = CallState(index.sibling(index.row(), StateColumn).data(Qt::UserRole).toInt());
        if (state == CallState::OnHold)
            callBridge->retrieve(id);
        else
            callBridge->hold(id);
    }

    void openChat(const QModelIndex &index) override
    {
        if (!index.isValid())
            return;
        // Agent parties open their chat through the agent chat layer, which
        // plugs in here when it exists; every other party shows its page.
        if (PartyType(index.sibling(index.row(), PartyTypeColumn).data().toInt()) != PartyType::Agent)
            showDefaultPage(index);
    }

    void showMenu(const QModelIndex &index) override { showMenu(index, QPoint(), QMargins(10, 0, 10, 5)); }

    // Waiting agent chats are answered by the agent chat layer once it is
    // built; until then these rows have no requests to make.
    void decline(const QModelIndex &) override {}
    void accept(const QModelIndex &) override {}

    void showDefaultPage(const QModelIndex &index)
    {
        const QString id = index.sibling(index.row(), PartyIdColumn).data().toString();
        const auto type = PartyType(index.sibling(index.row(), PartyTypeColumn).data().toInt());
        const PageType pageType = associatedPageTypeFrom(type, PageCategory::Default);
        showPage(PageData(pageType, associatedPageData(pageType, PartyId(id, type))));
    }

    void showPage(const PageData &data) { UiActivationBridge::instance()->showPageData(data); }

    void showMenu(const QModelIndex &index, const QPoint &point, const QMargins &margins)
    {
        SessionMenu *menu = menuFor(index);
        if (!index.isValid() || !menu)
            return;
        SessionItemView *q = sessionView();
        const QMargins viewMargins = q->contentsMargins();
        const int left = viewMargins.left() + margins.left();
        const int bottom = viewMargins.bottom() + margins.bottom();
        const QRect rowRect = q->visualRect(index);
        const QPoint position = point.isNull() ? QPoint(rowRect.left() + left, rowRect.bottom() - bottom) : point;
        const int width = rowRect.width() - left - (viewMargins.right() + margins.right());
        menu->show(mapToSource(index), QRect(q->viewport()->mapToGlobal(position), QSize(width, 0)));
    }

    void contextMenuRequested(const QPoint &position)
    {
        const QModelIndex index = sessionView()->indexAt(position);
        if (!index.isValid())
            return;
        const int top = callMenu ? callMenu->contentsMargins().top() : 6;
        showMenu(index, QPoint(position.x() + 10, position.y() + top), QMargins());
    }

    QSet<SessionItemActionType> itemActions;
    QPointer<SessionMenu> callMenu;      // Child of the view.
    QPointer<SessionMenu> agentChatMenu; // Child of the view.
    bool pressedOutside = false;
    QPointer<CallBridge> callBridge; // Not owned.
    QPointer<DialCurrentCall> currentCall; // Not owned.
    SessionProxyModel *proxy = nullptr; // Child of the view.
};

SessionItemView::SessionItemView(QWidget *parent)
    : CompactItemView(new Private, parent)
{
    Private *d = sessionPrivate();
    setUpdatableIndexes({3, 4, 5, 6, 7, 10, 11});
    setGrabMouseEnabled(true);
    setObjectName(ObjectNameTools::getName(ObjectType::ItemView, QStringLiteral("Session"), nullptr));
    setDragEnabled(true);
    setAcceptDrops(true);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setContextMenuPolicy(Qt::CustomContextMenu);
    d->proxy = new SessionProxyModel(this);
    setModel(d->proxy);
    d->callBridge = qobject_cast<CallBridge *>(BridgeGlobalAccess::bridge(BridgeType::Call));
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { sessionPrivate()->contextMenuRequested(position); });
    connect(this, &QAbstractItemView::clicked, this, &SessionItemView::activate);
}

SessionItemView::~SessionItemView() = default;

void SessionItemView::setItemFactoryMakers(const CallItemFactoryMaker &call, const AgentChatItemFactoryMaker &agentChat)
{
    callMaker() = call;
    agentChatMaker() = agentChat;
}

SessionItemView::Private *SessionItemView::sessionPrivate() const
{
    return static_cast<Private *>(itemViewPrivate());
}

QSet<SessionItemActionType> SessionItemView::itemActionList() const
{
    return sessionPrivate()->itemActions;
}

void SessionItemView::setItemActionList(const QSet<SessionItemActionType> &actions)
{
    sessionPrivate()->itemActions = actions;
}

void SessionItemView::setItemActionEnabled(SessionItemActionType action, bool enabled)
{
    if (enabled)
        sessionPrivate()->itemActions.insert(action);
    else
        sessionPrivate()->itemActions.remove(action);
}

bool SessionItemView::isChatButtonAvailable() const
{
    return sessionPrivate()->itemActions.contains(SessionItemActionType::Chat);
}

void SessionItemView::setCallMenu(SessionMenu *menu)
{
    if (menu)
        menu->setParent(this, menu->windowFlags());
    sessionPrivate()->callMenu = menu;
}

void SessionItemView::setAgentChatMenu(SessionMenu *menu)
{
    if (menu)
        menu->setParent(this, menu->windowFlags());
    sessionPrivate()->agentChatMenu = menu;
}

bool SessionItemView::isMenuAvailable(const QModelIndex &index) const
{
    SessionMenu *menu = sessionPrivate()->menuFor(index);
    return menu && menu->canShow(sessionPrivate()->mapToSource(index));
}

CallItemDelegate *SessionItemView::callDelegate() const
{
    return sessionPrivate();
}

AgentChatItemDelegate *SessionItemView::agentChatDelegate() const
{
    return sessionPrivate();
}

SessionProxyModel *SessionItemView::proxyModel() const
{
    return sessionPrivate()->proxy;
}

void SessionItemView::setDataManager(DataManager *dataManager)
{
    CompactItemView::setDataManager(dataManager);
    Private *d = sessionPrivate();
    for (SessionMenu *menu : {d->callMenu.data(), d->agentChatMenu.data()}) {
        if (menu)
            menu->setDataManager(dataManager);
    }
    if (!d->proxy->sourceModel()) {
        d->proxy->setSourceModel(ModelGlobalAccess::model(ModelType::Session));
        if (d->currentCall)
            currentCallIndexChanged(d->currentCall->currentIndex());
    }
}

void SessionItemView::setCurrentCall(DialCurrentCall *currentCall)
{
    Private *d = sessionPrivate();
    if (d->currentCall || !currentCall)
        return;
    d->currentCall = currentCall;
    connect(currentCall, &DialCurrentCall::currentIndexChanged, this, &SessionItemView::currentCallIndexChanged,
            Qt::QueuedConnection);
    currentCallIndexChanged(currentCall->currentIndex());
}

void SessionItemView::activate(const QModelIndex &index)
{
    Private *d = sessionPrivate();
    if (!index.isValid())
        return;
    if (isAgentChatRow(index)) {
        if (!d->itemActions.contains(SessionItemActionType::Chat))
            d->openChat(index);
        return;
    }
    const QModelIndex callRow = d->mapToSource(index);
    if (d->currentCall && callRow.isValid())
        d->currentCall->setCurrentIndex(callRow.sibling(callRow.row(), 0));
    if (!d->callBridge || !callRow.isValid())
        return;
    if (d->itemActions.contains(SessionItemActionType::EditCAD)
        && !callRow.sibling(callRow.row(), CallModel::CadTemplateColumn).data().toString().isEmpty()) {
        d->callBridge->editCAD(callRow.sibling(callRow.row(), CallModel::CadAccessIdColumn).data().value<CADAccessId>(),
                               callRow.sibling(callRow.row(), CallModel::PartyColumn).data().value<PartyId>());
    }
    d->callBridge->activate(callRow);
}

void SessionItemView::currentCallIndexChanged(const QModelIndex &callIndex)
{
    const QModelIndex row = sessionPrivate()->mapFromSource(callIndex);
    const QModelIndex current = row.isValid() ? row.sibling(row.row(), NameColumn) : QModelIndex();
    if (current != currentIndex())
        setCurrentIndex(current);
}

void SessionItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        sessionPrivate()->pressedOutside = !indexAt(event->localPos().toPoint()).isValid();
    CompactItemView::mousePressEvent(event);
}

void SessionItemView::mouseMoveEvent(QMouseEvent *event)
{
    // No selection or drag starts from empty space; the move goes on to the
    // parent.
    if (sessionPrivate()->pressedOutside) {
        event->ignore();
        return;
    }
    CompactItemView::mouseMoveEvent(event);
}

void SessionItemView::mouseReleaseEvent(QMouseEvent *event)
{
    sessionPrivate()->pressedOutside = false;
    CompactItemView::mouseReleaseEvent(event);
}

void SessionItemView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        activate(currentIndex());
        return;
    }
    CompactItemView::keyPressEvent(event);
}

void SessionItemView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    CompactItemView::dataChanged(topLeft, bottomRight, roles);
    if (topLeft.column() > StateColumn || bottomRight.column() < StateColumn)
        return;
    // An agent chat that has just been taken becomes the current row.
    constexpr int ConnectedChat = 1;
    if (PartyType(topLeft.sibling(topLeft.row(), PartyTypeColumn).data().toInt()) == PartyType::Agent
        && topLeft.sibling(topLeft.row(), StateColumn).data(Qt::UserRole).toInt() == ConnectedChat)
        setCurrentIndex(topLeft.sibling(topLeft.row(), NameColumn));
}

bool SessionItemView::canDrop(QDropEvent *event) const
{
    if (!event->source())
        return false;
    return CompactItemView::canDrop(event);
}

bool SessionItemView::drop(QDropEvent *event)
{
    if (!event->source())
        return false;
    return CompactItemView::drop(event);
}

QWidget *SessionItemView::createDropOverlap()
{
    const QModelIndex target = currentDropTarget().index;
    if (!target.isValid())
        return nullptr;
    const QMimeData *dragged = InternalDragManager::instance()->dragMimeData();
    const bool conference = target.sibling(target.row(), ConferenceColumn).data(Qt::UserRole).toBool();
    const bool party = dragged && dragged->hasFormat(partyMimeType());
    QString text = QCoreApplication::translate("SessionItemView", "Drop to transfer");
    QString picture = QStringLiteral(":/DragDrop/transfer.svg");
    if (conference && !party) {
        text = QCoreApplication::translate("SessionItemView", "Drop to add in conference");
        picture = QStringLiteral(":/DragDrop/add.svg");
    }
    auto *overlap = qobject_cast<DropOverlapWidget *>(CompactItemView::createDropOverlap());
    if (!overlap)
        return nullptr;
    overlap->hide();
    overlap->setText(text);
    overlap->setPixmap(QPixmap(picture));
    overlap->show();
    return overlap;
}
