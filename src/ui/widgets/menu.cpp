#include "ui/widgets/menu.h"

#include "ui/core/handlers/windowtools.h"

namespace MenuTools {

QAction *createAction(const MenuActionData &data, QObject *parent)
{
    auto *action = new QAction(data.icon, data.text, parent);
    action->setEnabled(!(data.attributes & MenuActionData::Disabled));
    action->setData(data.data);
    return action;
}

QMenu *topLvlMenu(QAction *action)
{
    if (!action)
        return nullptr;
    const QList<QWidget *> widgets = action->associatedWidgets();
    for (QWidget *widget : widgets) {
        if (auto *menu = qobject_cast<QMenu *>(widget))
            return topLvlMenu(menu->menuAction());
    }
    return action->menu();
}

} // namespace MenuTools

Menu::Menu(QWidget *parent)
    : QMenu(parent)
{
    setMinimumWidth(145);
}

Menu::Menu(const QString &title, QWidget *parent)
    : Menu(parent)
{
    setTitle(title);
}

QAction *Menu::addAction(const MenuActionData &data)
{
    QAction *action = MenuTools::createAction(data, this);
    QWidget::addAction(action);
    return action;
}

QAction *Menu::insertAction(int index, const MenuActionData &data)
{
    QAction *action = MenuTools::createAction(data, this);
    const QList<QAction *> current = actions();
    if (index < 0 || index >= current.size())
        QWidget::addAction(action);
    else
        QWidget::insertAction(current.at(index), action);
    return action;
}

void Menu::exec(const QRect &anchor, DisplayLocation location, const QPoint &offset)
{
    QMenu::exec(WindowTools::availablePosition(anchor, sizeHint(), location, offset));
}

void Menu::exec(const QWidget *anchor, DisplayLocation location, const QPoint &offset)
{
    QMenu::exec(WindowTools::availablePosition(anchor, sizeHint(), location, offset));
}

void Menu::trigger(const QVariant &data)
{
    QAction *own = menuAction();
    own->setData(data);
    own->activate(QAction::Trigger);
    if (QMenu *top = MenuTools::topLvlMenu(own))
        top->hide();
}

MenuV2::MenuV2(QWidget *parent)
    : Menu(parent)
{
}

QAction *MenuV2::addAction(const QVariant &type, const MenuActionData &data)
{
    QAction *action = MenuTools::createAction(data, this);
    addAction(type, action);
    return action;
}

void MenuV2::addAction(const QVariant &type, QAction *action)
{
    if (!action)
        return;
    QWidget::addAction(action);
    connect(action, &QAction::triggered, this, [this, type, action] { emit triggered(type, action->data()); });
}

bool MenuData::supportType(const QVariant &type) const
{
    return type.isValid() && !isEmpty();
}

bool MenuData::extract(const QVariant &, MenuActionData &data) const
{
    return !data.text.isEmpty() || !data.icon.isNull();
}

void MenuV2Builder::configureWidget(QWidget *widget)
{
    WidgetBuilder<MenuV2>::configureWidget(widget);
    if (!menuData)
        return;
    auto *menu = static_cast<MenuV2 *>(widget);
    for (const QVariant &type : qAsConst(types)) {
        MenuActionData data;
        if (!menuData->extract(type, data))
            continue;
        if (QAction *action = createAction(type, data, widget))
            menu->addAction(type, action);
    }
}

QAction *MenuV2Builder::createAction(const QVariant &type, const MenuActionData &data, QWidget *parent) const
{
    if (actionFactory)
        return actionFactory->createAction(type, data, parent);
    return MenuTools::createAction(data, parent);
}
