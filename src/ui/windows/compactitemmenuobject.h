#pragma once

#include "ui/widgets/menu.h"

#include <QModelIndex>
#include <QObject>
#include <QVariant>

class MenuButton;

// The entries of one list row's menu: told the row before the menu is built.
class CompactItemMenuData : public MenuData
{
public:
    virtual void setIndex(const QModelIndex &index) = 0;
};

// Fills a more button's menu with the actions that apply to one row and
// reports the chosen action with the row the menu was built for. The menu
// lives in the button; a replaced menu is deleted later, never at once, as
// it may still be on screen. GUI thread.
class CompactItemMenuObject : public QObject
{
    Q_OBJECT
public:
    explicit CompactItemMenuObject(MenuButton *button);

    MenuV2 *setMenu(const QList<QVariant> &actionValues, CompactItemMenuData *data, const QModelIndex &index,
                    bool enabled);
    // The new menu, or null when none is wanted or it has no entry.
    MenuV2 *setMenu(const QList<QVariant> &actionValues, CompactItemMenuData *data, const QModelIndex &index,
                    MenuActionFactory *factory, bool enabled);
    // Whether the button has a menu with entries.
    bool menuAvaileble() const;

signals:
    void contextMenuTriggered(QModelIndex index, QVariant type, QVariant data);

private:
    MenuV2 *createContextMenu(CompactItemMenuData *data, const QModelIndex &index, const QList<QVariant> &values,
                              MenuActionFactory *factory);
    void replaceMenu(MenuV2 *menu);

    MenuButton *button;
};
