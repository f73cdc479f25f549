#include "calls/session/sessionmenu.h"

#include "data/calls/callmodelitemdata.h"
#include "data/calls/widgets/calldragdata.h"
#include "data/hub/globalaccess.h"

#include <QCoreApplication>
#include <QKeyEvent>

AbstractActionItem *SessionActionGenerator::instance(const SessionItemOption &option) const
{
    if (option.type != SessionItemOption::Action)
        return nullptr;
    const auto &action = static_cast<const SessionActionOption &>(option);
    const QModelIndex &row = action.row;
    if (!row.isValid()) {
        switch (option.menuType) {
        case SessionMenuType::MakeConference:
            return new SessionButtonItem(QCoreApplication::translate("SessionMenu", "Make Conference"), nullptr);
        case SessionMenuType::AddToConference:
            return new SessionButtonItem(QCoreApplication::translate("SessionMenu", "Add to Conference"), nullptr);
        default:
            return nullptr;
        }
    }
    const QString name = row.sibling(row.row(), 16).data(Qt::UserRole).toString();
    const QString number = row.sibling(row.row(), 15).data().toString();
    // No party picture source is wired to the call rows yet: the avatar stays
    // empty until a loader calls SessionAvatarItem::setPixmap.
    if (option.menuType == SessionMenuType::Transfer) {
        auto *item = new SessionAvatarItem(name, number, nullptr);
        item->setData(QVariant::fromValue(xoGetCallMimeData(row)));
        return item;
    }
    auto *item = new SessionBoxItem(name, number, nullptr);
    const CallModelItemData call(row);
    item->setData(option.menuType == SessionMenuType::AddToConference ? call.conferenceId() : call.id());
    return item;
}

SessionMenuFactory::SessionMenuFactory(SessionActionGenerator *generator)
    : generator(generator ? generator : new SessionActionGenerator)
{
}

SessionMenuFactory::~SessionMenuFactory() = default;

AbstractActionItem *SessionMenuFactory::createItem(const SessionItemOption &option) const
{
    switch (option.type) {
    case SessionItemOption::Menu:
        return new SessionMenuItem(option.menuType, nullptr);
    case SessionItemOption::Action:
        return generator->instance(option);
    case SessionItemOption::Separator:
        return new SeparatorItem;
    }
    return nullptr;
}

bool SessionMenuPrivate::create(const QModelIndex &sourceRow)
{
    if (!sourceRow.isValid() || !dataManager)
        return false;
    row = sourceRow.column() == 0 ? sourceRow : sourceRow.sibling(sourceRow.row(), 0);
    return q->canShow(row);
}

QAbstractItemModel *SessionMenuPrivate::getModel(ModelType type) const
{
    return ModelGlobalAccess::model(type);
}

SessionMenu::SessionMenu(SessionMenuPrivate *dd, QWidget *parent)
    : MenuItem(parent)
    , d(dd)
{
    d->q = this;
    setContentsMargins(0, 6, 0, 6);
    setWindowFlags(Qt::Popup);
    setExpanded(true);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

SessionMenu::~SessionMenu() = default;

void SessionMenu::show(const QModelIndex &sourceRow, const QRect &rect)
{
    if (!d->create(sourceRow))
        return;
    setFixedWidth(rect.width());
    setAttribute(Qt::WA_Resized, false);
    MenuItem::show();
    move(rect.topLeft());
}

void SessionMenu::setDataManager(DataManager *dataManager)
{
    d->dataManager = dataManager;
}

void SessionMenu::setVisible(bool visible)
{
    MenuItem::setVisible(visible);
    if (!visible) {
        d->row = QPersistentModelIndex();
        removeAll();
    }
}

void SessionMenu::keyPressEvent(QKeyEvent *event)
{
    MenuItem::keyPressEvent(event);
    handleKeyPressEvent(event);
}
