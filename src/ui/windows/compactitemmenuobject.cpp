#include "ui/windows/compactitemmenuobject.h"

#include "ui/widgets/menubutton.h"

#include <QPointer>

CompactItemMenuObject::CompactItemMenuObject(MenuButton *button)
    : QObject(button)
    , button(button)
{
}

MenuV2 *CompactItemMenuObject::setMenu(const QList<QVariant> &actionValues, CompactItemMenuData *data,
                                       const QModelIndex &index, bool enabled)
{
    return setMenu(actionValues, data, index, nullptr, enabled);
}

MenuV2 *CompactItemMenuObject::setMenu(const QList<QVariant> &actionValues, CompactItemMenuData *data,
                                       const QModelIndex &index, MenuActionFactory *factory, bool enabled)
{
    MenuV2 *menu = enabled && data ? createContextMenu(data, index, actionValues, factory) : nullptr;
    if (menu && menu->isEmpty()) {
        menu->deleteLater();
        menu = nullptr;
    }
    if (!menu) {
        replaceMenu(nullptr);
        return nullptr;
    }
    // The row as it is now: the view's current row may move before a choice.
    const QPersistentModelIndex row(index);
    connect(menu, &MenuV2::triggered, button,
            [this, row](const QVariant &type, const QVariant &value) { emit contextMenuTriggered(row, type, value); });
    QPointer<MenuV2> guard(menu);
    connect(button, &QObject::destroyed, menu, [guard] {
        if (guard && !guard->parent())
            guard->deleteLater();
    });
    replaceMenu(menu);
    return menu;
}

bool CompactItemMenuObject::menuAvaileble() const
{
    return button->menu() && !button->menu()->isEmpty();
}

MenuV2 *CompactItemMenuObject::createContextMenu(CompactItemMenuData *data, const QModelIndex &index,
                                                 const QList<QVariant> &values, MenuActionFactory *factory)
{
    data->setIndex(index);
    MenuV2Builder builder;
    builder.menuData = data;
    builder.types = values;
    builder.actionFactory = factory;
    return builder.build();
}

void CompactItemMenuObject::replaceMenu(MenuV2 *menu)
{
    QMenu *previous = button->menu();
    button->setMenu(menu);
    if (previous && previous != menu)
        previous->deleteLater();
}
