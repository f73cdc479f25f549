#pragma once

#include "ui/core/handlers/displaylocation.h"
#include "ui/core/handlers/windowtools.h"
#include "ui/core/images/icondata.h"
#include "ui/widgets/standardbutton.h"

#include <QActionEvent>
#include <QIcon>
#include <QMenu>
#include <QPointer>

// Adds a drop-down menu to a button class. The menu is not owned by this
// field; it follows its Qt parent.
template<typename T>
class MenuWidget : public T
{
public:
    using T::T;
    ~MenuWidget() override
    {
        if (menuPointer && menuPointer->isVisible())
            menuPointer->hide();
    }

    QMenu *menu() const { return menuPointer; }
    void setMenu(QMenu *menu)
    {
        if (menu == menuPointer)
            return;
        if (menuPointer) {
            disconnectMenu();
            this->removeAction(menuPointer->menuAction());
        }
        menuPointer = menu;
        if (menu) {
            this->addAction(menu->menuAction());
            menuConnections << QObject::connect(menu, &QMenu::aboutToShow, this, [this] { menuAboutToShow(); });
            menuConnections << QObject::connect(menu, &QMenu::aboutToHide, this, [this] { menuAboutToHide(); });
        }
        menuChanged();
    }
    QPoint menuOffset() const { return offset; }
    void setMenuOffset(const QPoint &value) { offset = value; }
    DisplayLocation menuLocation() const { return location; }
    void setMenuLocation(DisplayLocation value) { location = value; }

    void showMenu()
    {
        if (!menuPointer || menuPointer->isEmpty())
            return;
        menuPointer->exec(WindowTools::availablePosition(this, menuPointer->sizeHint(), location, offset));
    }

protected:
    virtual void menuAboutToShow() {}
    virtual void menuAboutToHide() {}
    virtual void menuChanged() {}

    void actionEvent(QActionEvent *event) override
    {
        if (event->type() == QEvent::ActionRemoved && menuPointer && event->action() == menuPointer->menuAction()) {
            disconnectMenu();
            menuPointer->hide();
            menuPointer = nullptr;
        }
        T::actionEvent(event);
    }

private:
    void disconnectMenu()
    {
        for (const auto &connection : qAsConst(menuConnections))
            QObject::disconnect(connection);
        menuConnections.clear();
    }

    QPointer<QMenu> menuPointer;
    QPoint offset;
    DisplayLocation location = DisplayLocation::BottomLeft;
    QList<QMetaObject::Connection> menuConnections;
};

class MenuButtonPrivate : public StandardButtonPrivate
{
public:
    // Ends a press without a click and brings the hover state up to date.
    void forcedRelease();
    void initialize();

    // The press that closes the open menu over the button comes back to the
    // button as a new press after the menu hid: it is swallowed once, so the
    // menu does not open again.
    bool swallowReplayedPress = false;
};

// A standard button that opens its menu on the press and releases itself
// when the menu closes. GUI thread.
class MenuButton : public MenuWidget<StandardButton>
{
    Q_OBJECT
public:
    explicit MenuButton(QWidget *parent = nullptr);

protected:
    MenuButton(MenuButtonPrivate *d, QWidget *parent);
    MenuButtonPrivate *menuPrivate() const { return static_cast<MenuButtonPrivate *>(d.get()); }
    void menuAboutToHide() override;
    void menuChanged() override;
    void mousePressEvent(QMouseEvent *event) override;
};

class IconButtonPrivate : public MenuButtonPrivate
{
public:
    void resetIconMask();

    QIcon icon;
    QSize iconSize = QSize(16, 16);
    Qt::Alignment iconAlignment = Qt::AlignCenter;
    bool pressIconEnabled = false;
    bool iconMasked = false;
    mutable QRegion iconMask;
};

// A menu button that shows only an icon, with an optional pressed look and
// an optional hit test on the icon's opaque shape.
class IconButton : public MenuButton
{
    Q_OBJECT
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
public:
    explicit IconButton(QWidget *parent = nullptr);

    QIcon icon() const;
    void setIcon(const QIcon &icon);
    QSize iconSize() const;
    void setIconSize(const QSize &size);
    Qt::Alignment iconAlignment() const;
    void setIconAlignment(Qt::Alignment alignment);
    bool isPressIconEnabled() const;
    void setPressIconEnabled(bool enabled);
    bool isIconMasked() const;
    void setIconMasked(bool masked);

    bool acceptPosition(const QPoint &position) const override;
    QSize contentSizeHint() const override;

protected:
    IconButtonPrivate *iconPrivate() const { return static_cast<IconButtonPrivate *>(d.get()); }
    void drawContent(QPainter *painter, const QRect &rect) override;
};

class MenuButtonBuilder : public StandardButtonBuilder
{
public:
    MenuButtonBuilder() = default;
    MenuButtonBuilder(const MenuButtonBuilder &) = delete;
    ~MenuButtonBuilder() override;
    void configureWidget(QWidget *widget) override;

    MenuButtonBuilder &setMenu(QMenu *menu); // takes ownership until built
    MenuButtonBuilder &setMenuOffset(const QPoint &value) { menuOffset = value; return *this; }
    MenuButtonBuilder &setMenuLocation(DisplayLocation value) { menuLocation = value; return *this; }

    std::optional<QPoint> menuOffset;
    std::optional<DisplayLocation> menuLocation;

private:
    QMenu *menu = nullptr; // Owned until handed over.
};

class IconButtonBuilder : public MenuButtonBuilder
{
public:
    QWidget *createWidget() override { return new IconButton; }
    void configureWidget(QWidget *widget) override;

    IconButtonBuilder &setIcon(const QIcon &value) { icon = value; return *this; }
    IconButtonBuilder &setIconSize(const QSize &value) { iconSize = value; return *this; }
    IconButtonBuilder &setActualIconSize(bool value) { actualIconSize = value; return *this; }
    IconButtonBuilder &setIconAlignment(Qt::Alignment value) { iconAlignment = value; return *this; }
    IconButtonBuilder &setPressIconEnabled(bool value) { pressIconEnabled = value; return *this; }
    IconButtonBuilder &setIconMasked(bool value) { iconMasked = value; return *this; }

    bool actualIconSize = false;
    QIcon icon;
    std::optional<QSize> iconSize;
    std::optional<Qt::Alignment> iconAlignment;
    std::optional<bool> pressIconEnabled;
    std::optional<bool> iconMasked;
};

// A round icon button: rounded focus frame, clicks on the icon's shape only.
class RoundIconButtonBuilder : public IconButtonBuilder
{
public:
    RoundIconButtonBuilder()
    {
        keyboardFocusBorder = KeyboardFocusBorders::GrayRoundedBorder;
        useDefaultKeyboardFocusBorder = true;
        iconMasked = true;
    }
};

// The name of the close action, shared by every Close control (the page
// framework's common Close action has it too).
inline const char *const cCloseActionName = "Close";

// The action data of a round close button: the close action's name, the
// given texts, and the round close icon with its hover variant (default
// icon theme).
ActionData getRoundedCloseActionData(const TextData &textData);
