#pragma once

#include "ui/widgets/menubutton.h"

#include "core/direction.h"

class ToolButtonPrivate : public MenuButtonPrivate
{
public:
    void invalidateSize();
    void setShortcutMnemonic(const QString &text);
    void setCurrentText(const QString &text);
    int getTextFlags() const;
    QString getElidedText(const QString &text, const QRect &rect, int flags) const;
    void drawIconAndText(QPainter *painter, const QRect &rect, const QIcon &icon, const QString &text);

    int spacing = 3;
    Direction direction = Direction::LeftToRight;
    Qt::Alignment alignment = Qt::AlignCenter;
    QIcon icon;
    QSize iconSize = QSize(16, 16);
    bool pressIconEnabled = false;
    bool textShortcutEnabled = true;
    Qt::TextElideMode textElideMode = Qt::ElideNone;
    QString text;
    QString checkedText;
};

class ToolButtonPaletteGroup : public StandardButtonPaletteGroup
{
public:
    using StandardButtonPaletteGroup::StandardButtonPaletteGroup;
};

// Role 0 falls back to the window brush and role 2 (text) to the window-text
// brush of the widget's palette.
class ToolButtonPaletteDefaultGroup : public StandardButtonPaletteDefaultGroup
{
public:
    using StandardButtonPaletteDefaultGroup::StandardButtonPaletteDefaultGroup;
    QPalette::ColorRole mapToQRole(int role) const override
    {
        return role == 0 ? QPalette::Window : role == 2 ? QPalette::WindowText : QPalette::NColorRoles;
    }
};

// The general button with an icon, a text or both, placed beside or above
// one another, aligned and elided; a text per checked state; the text's
// mnemonic as shortcut. Roles: 0 background, 1 border, 2 text. GUI thread.
class ToolButton : public MenuButton
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString checkedText READ checkedText WRITE setCheckedText)
    Q_PROPERTY(QString currentText READ currentText)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)
public:
    enum Role {
        TextRole = 2,
    };

    explicit ToolButton(QWidget *parent = nullptr);

    int spacing() const;
    void setSpacing(int spacing);
    Direction direction() const;
    void setDirection(Direction direction);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    bool textShortcutEnabled() const;
    void setTextShortcutEnabled(bool enabled);
    Qt::TextElideMode textElideMode() const;
    void setTextElideMode(Qt::TextElideMode mode);
    QString text() const;
    void setText(const QString &text);
    QString checkedText() const;
    void setCheckedText(const QString &text);
    QString currentText() const;
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    QSize iconSize() const;
    void setIconSize(const QSize &size);
    bool isPressIconEnabled() const;
    void setPressIconEnabled(bool enabled);
    QBrush textBrush(ControlState state) const;
    void setTextBrush(ControlState state, const QBrush &brush);
    ToolButtonPaletteGroup paletteGroup(ControlState state) const;

    QSize contentSizeHint() const override;

protected:
    ToolButton(ToolButtonPrivate *d, QWidget *parent);
    ToolButtonPrivate *toolPrivate() const { return static_cast<ToolButtonPrivate *>(d.get()); }
    void stateFlagChanged(ControlStateFlag flag, bool on, const QVariant &data) override;
    void drawContent(QPainter *painter, const QRect &rect) override;

    friend class ToolButtonPrivate;
};

class ToolButtonBuilder : public MenuButtonBuilder
{
public:
    QWidget *createWidget() override { return new ToolButton; }
    void configureWidget(QWidget *widget) override;

    ToolButtonBuilder &setDirection(Direction value) { direction = value; return *this; }
    ToolButtonBuilder &setAlignment(Qt::Alignment value) { alignment = value; return *this; }
    ToolButtonBuilder &setSpacing(int value) { spacing = value; return *this; }
    ToolButtonBuilder &setTextShortcutEnabled(bool value) { textShortcutEnabled = value; return *this; }
    ToolButtonBuilder &setTextElideMode(Qt::TextElideMode value) { textElideMode = value; return *this; }
    ToolButtonBuilder &setText(const QString &value) { text = value; return *this; }
    ToolButtonBuilder &setCheckedText(const QString &value) { checkedText = value; return *this; }
    ToolButtonBuilder &setIconSize(const QSize &value, bool actual = false)
    {
        iconSize = value;
        actualIconSize = actual;
        return *this;
    }
    ToolButtonBuilder &setPressIconEnabled(bool value) { pressIconEnabled = value; return *this; }
    ToolButtonBuilder &setIcon(const QIcon &value) { icon = value; return *this; }

    std::optional<Direction> direction;
    std::optional<Qt::Alignment> alignment;
    std::optional<int> spacing;
    std::optional<bool> textShortcutEnabled;
    std::optional<Qt::TextElideMode> textElideMode;
    QString text;
    QString checkedText;
    std::optional<QSize> iconSize;
    bool actualIconSize = false;
    std::optional<bool> pressIconEnabled;
    QIcon icon;
};
