#pragma once

#include "ui/core/handlers/displaylocation.h"
#include "ui/widgets/widgetbuilder.h"

#include <QIcon>
#include <QMenu>
#include <QVariant>

// One menu entry: attributes (bit 0: disabled), text, icon, data.
struct MenuActionData
{
    enum Attribute : quint32 {
        Disabled = 1,
    };
    quint32 attributes = 0;
    QString text;
    QIcon icon;
    QVariant data;
};

namespace MenuTools {
QAction *createAction(const MenuActionData &data, QObject *parent);
// The outermost menu of the chain an action belongs to.
QMenu *topLvlMenu(QAction *action);
} // namespace MenuTools

// A QMenu that opens beside an anchor at a display location. Its look comes
// from the style sheet. GUI thread.
class Menu : public QMenu
{
    Q_OBJECT
public:
    explicit Menu(QWidget *parent = nullptr);
    Menu(const QString &title, QWidget *parent = nullptr);

    using QMenu::addAction;
    using QMenu::insertAction;
    QAction *addAction(const MenuActionData &data);
    QAction *insertAction(int index, const MenuActionData &data);
    // Runs modally at the placed position; the anchor is global.
    void exec(const QRect &anchor, DisplayLocation location, const QPoint &offset = QPoint());
    void exec(const QWidget *anchor, DisplayLocation location, const QPoint &offset = QPoint());
    using QMenu::exec;

public slots:
    // Delivers a choice of an embedded widget as this menu's entry and
    // closes the whole chain.
    void trigger(const QVariant &data);
};

// A menu whose actions carry a type and report it with their data.
class MenuV2 : public Menu
{
    Q_OBJECT
public:
    explicit MenuV2(QWidget *parent = nullptr);

    using Menu::addAction;
    QAction *addAction(const QVariant &type, const MenuActionData &data);
    void addAction(const QVariant &type, QAction *action);

signals:
    void triggered(const QVariant &type, const QVariant &data);
};

// Describes the entries of a menu by type.
class MenuData
{
public:
    virtual ~MenuData() = default;
    virtual bool isEmpty() const = 0;
    virtual bool supportType(const QVariant &type) const;
    virtual bool extract(const QVariant &type, MenuActionData &data) const;
};

// Turns one description into an action owned by parent, or null.
class MenuActionFactory
{
public:
    virtual ~MenuActionFactory() = default;
    virtual QAction *createAction(const QVariant &type, const MenuActionData &data, QWidget *parent) const = 0;
};

class MenuV2Builder : public WidgetBuilder<MenuV2>, public MenuActionFactory
{
public:
    MenuV2Builder() { objectType = ObjectType::Menu; }
    void configureWidget(QWidget *widget) override;
    QAction *createAction(const QVariant &type, const MenuActionData &data, QWidget *parent) const override;

    const MenuData *menuData = nullptr;             // Not owned.
    const MenuActionFactory *actionFactory = nullptr; // Not owned.
    QList<QVariant> types;
};
