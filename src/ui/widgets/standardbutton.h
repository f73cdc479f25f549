#pragma once

#include "ui/core/paint/border.h"
#include "ui/widgets/abstractbutton.h"

// Reads one colour role of a widget for one fixed state.
class PaletteGroup
{
public:
    virtual ~PaletteGroup() = default;
    virtual QBrush brush(int role) const = 0;
    virtual bool setBrush(int role, const QBrush &brush) = 0;
};

class ControlPaletteCoreGroup : public PaletteGroup
{
public:
    ControlPaletteCoreGroup(ControlState state, ControlPalette *palette)
        : state(state)
        , palette(palette)
    {
    }
    QBrush brush(int role) const override { return palette->brush(role, state); }
    bool setBrush(int role, const QBrush &brush) override { return palette->setBrush(role, state, brush); }

    ControlState state;
    ControlPalette *palette; // Not owned.
};

class StandardButtonPaletteGroup : public ControlPaletteCoreGroup
{
public:
    using ControlPaletteCoreGroup::ControlPaletteCoreGroup;
};

// A QPalette's brush for a role only where the palette sets it explicitly.
class QPaletteDefaultGroup : public PaletteGroup
{
public:
    QPaletteDefaultGroup(const QPalette *palette, QPalette::ColorGroup group)
        : palette(palette)
        , group(group)
    {
    }
    QBrush brush(int role) const override;
    bool setBrush(int, const QBrush &) override { return false; }
    virtual QPalette::ColorRole mapToQRole(int role) const = 0;

    const QPalette *palette; // Not owned.
    QPalette::ColorGroup group;
};

// Role 0 (background) falls back to the window brush; nothing else does.
class StandardButtonPaletteDefaultGroup : public QPaletteDefaultGroup
{
public:
    using QPaletteDefaultGroup::QPaletteDefaultGroup;
    QPalette::ColorRole mapToQRole(int role) const override
    {
        return role == 0 ? QPalette::Window : QPalette::NColorRoles;
    }
};

// The control palette's brush, else the default group's.
template<typename Group, typename DefaultGroup>
class PaletteCombinedGroup : public Group
{
public:
    PaletteCombinedGroup(const Group &group, const DefaultGroup &defaults)
        : Group(group)
        , defaults(defaults)
    {
    }
    QBrush brush(int role) const override
    {
        const QBrush own = Group::brush(role);
        return own.style() != Qt::NoBrush ? own : defaults.brush(role);
    }

    DefaultGroup defaults;
};

// Gives a widget a keyboard focus border.
template<typename T>
class KeyboardFocusWidgetBase : public T
{
public:
    using T::T;

    const Border &keyboardFocusBorder() const { return focusBorder; }
    void setKeyboardFocusBorder(const Border &border)
    {
        if (border == focusBorder)
            return;
        focusBorder = border;
        useDefaultKeyboardFocusBorder = false;
        if (this->hasFocus() && this->window()->testAttribute(Qt::WA_KeyboardFocusChange))
            this->update();
    }

    bool useDefaultKeyboardFocusBorder = true;

protected:
    Border focusBorder = KeyboardFocusBorders::GrayBorder;
};

class StandardButtonPrivate : public AbstractButtonPrivate
{
public:
    QMargins getBorderMargins() const;

    Border border = Border(0, QBrush(Qt::gray));
    QSize sizeHintCache = QSize(-1, -1);
};

// The abstract button that paints a bordered, filled background, leaves the
// inside to a subclass and draws the keyboard focus frame on top. Roles of
// its control palette: 0 background, 1 border. GUI thread.
class StandardButton : public KeyboardFocusWidgetBase<AbstractButton>
{
    Q_OBJECT
public:
    enum Role {
        BackgroundRole = 0,
        BorderRole = 1,
    };

    explicit StandardButton(QWidget *parent = nullptr);

    const Border &border() const;
    void setBorder(const Border &border);
    QBrush backgroundBrush(ControlState state) const;
    void setBackgroundBrush(ControlState state, const QBrush &brush);
    QBrush borderBrush(ControlState state) const;
    void setBorderBrush(ControlState state, const QBrush &brush);
    StandardButtonPaletteGroup paletteGroup(ControlState state) const;

    QSize sizeHint() const override;
    virtual QSize contentSizeHint() const = 0;

protected:
    StandardButton(StandardButtonPrivate *d, QWidget *parent);
    StandardButtonPrivate *standardPrivate() const { return static_cast<StandardButtonPrivate *>(d.get()); }
    // Drops the cached size hint and tells the layout.
    void invalidateSizeHint();
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    virtual void drawContent(QPainter *painter, const QRect &rect) = 0;
};

class StandardButtonBuilder : public AbstractButtonBuilder
{
public:
    void configureWidget(QWidget *widget) override;

    StandardButtonBuilder &setBorder(const Border &value) { border = value; return *this; }
    StandardButtonBuilder &setKeyboardFocusBorder(const Border &value) { keyboardFocusBorder = value; return *this; }
    StandardButtonBuilder &setUseDefaultKeyboardFocusBorder(bool value)
    {
        useDefaultKeyboardFocusBorder = value;
        return *this;
    }

    std::optional<Border> border;
    std::optional<Border> keyboardFocusBorder;
    std::optional<bool> useDefaultKeyboardFocusBorder;
};
