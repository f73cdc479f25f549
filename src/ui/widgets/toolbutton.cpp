#include "ui/widgets/toolbutton.h"

#include "ui/core/images/icondata.h"
#include "ui/core/images/icontools.h"
#include "ui/core/paint/devicepixelratio.h"
#include "ui/core/paint/painttools.h"
#include "ui/widgets/widgetwrapper.h"

#include <QPainter>
#include <QStyle>

namespace {

bool isVertical(Direction direction)
{
    return direction == Direction::TopToBottom || direction == Direction::BottomToTop;
}

} // namespace

void ToolButtonPrivate::invalidateSize()
{
    sizeHintCache = QSize(-1, -1);
    q->updateGeometry();
    q->update();
}

void ToolButtonPrivate::setShortcutMnemonic(const QString &text)
{
    q->setShortcut(QKeySequence::mnemonic(text));
}

void ToolButtonPrivate::setCurrentText(const QString &text)
{
    if (textShortcutEnabled)
        setShortcutMnemonic(text);
    invalidateSize();
}

int ToolButtonPrivate::getTextFlags() const
{
    if (!textShortcutEnabled)
        return 0;
    if (q->shortcut().isEmpty())
        return Qt::TextShowMnemonic;
    if (WidgetStyle(q).availableStyle()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, q))
        return Qt::TextShowMnemonic;
    return Qt::TextShowMnemonic | Qt::TextHideMnemonic;
}

QString ToolButtonPrivate::getElidedText(const QString &text, const QRect &rect, int flags) const
{
    if (textElideMode == Qt::ElideNone || text.isEmpty())
        return text;
    return QFontMetrics(q->font()).elidedText(text, textElideMode, rect.width(), flags);
}

void ToolButtonPrivate::drawIconAndText(QPainter *painter, const QRect &rect, const QIcon &icon, const QString &text)
{
    if (text.isEmpty() && icon.isNull())
        return;
    const QSize block = q->sizeHint() - QSize(2 * qRound(border.width), 2 * qRound(border.width))
                        - QSize(q->contentsMargins().left() + q->contentsMargins().right(),
                                q->contentsMargins().top() + q->contentsMargins().bottom());
    const QRect content = GeometryTools::alignedRect(Direction::LeftToRight, alignment, block, rect,
                                                     GeometryTools::AlignCenterHint::RoundUp)
                              .intersected(rect);
    QRect iconRect;
    QRect textRect;
    if (!text.isEmpty() && !icon.isNull()) {
        if (isVertical(direction)) {
            iconRect = QRect(QPoint(content.left(), content.top()),
                             QPoint(content.right(), content.top() + iconSize.height() - 1));
            textRect = QRect(QPoint(content.left(), content.top() + iconSize.height() + spacing), content.bottomRight());
        } else {
            iconRect = QRect(QPoint(content.left(), content.top()),
                             QPoint(content.left() + iconSize.width() - 1, content.bottom()));
            textRect = QRect(QPoint(content.left() + iconSize.width() + spacing, content.top()), content.bottomRight());
        }
        iconRect = GeometryTools::visualRect(direction, content, iconRect);
        textRect = GeometryTools::visualRect(direction, content, textRect);
    } else if (!text.isEmpty()) {
        textRect = content;
    } else {
        iconRect = content;
    }

    if (!icon.isNull()) {
        const RenderSize renderSize = RenderSize::fromLayoutSize(iconSize, DevicePixelRatio::getValue(q));
        IconStates states;
        if (!q->isEnabled())
            states |= IconState::Disabled;
        else if (pressIconEnabled && state.testFlag(ControlStateFlag::Pressed))
            states |= IconState::Pressed;
        else if (state.testFlag(ControlStateFlag::Hover))
            states |= IconState::Hover;
        const bool checked = state.testFlag(ControlStateFlag::Checked);
        if (checked)
            states |= IconState::Checked;
        const QPixmap pixmap = IconTools::iconPixmap(icon, renderSize, toQIconMode(states), checked ? QIcon::On : QIcon::Off);
        const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        PaintTools::drawPixmap(painter, iconRect, Direction::LeftToRight, Qt::AlignCenter, pixmap);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }

    if (!text.isEmpty()) {
        const QPalette palette = q->palette();
        const PaletteCombinedGroup<ToolButtonPaletteGroup, ToolButtonPaletteDefaultGroup> group(
            ToolButtonPaletteGroup(state, &this->palette), ToolButtonPaletteDefaultGroup(&palette, QPalette::Current));
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(group.brush(ToolButton::TextRole), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const int flags = getTextFlags();
        painter->drawText(textRect, int(alignment) | flags, getElidedText(text, textRect, flags));
    }
}

ToolButton::ToolButton(QWidget *parent)
    : ToolButton(new ToolButtonPrivate, parent)
{
}

ToolButton::ToolButton(ToolButtonPrivate *dd, QWidget *parent)
    : MenuButton(dd, parent)
{
}

int ToolButton::spacing() const
{
    return toolPrivate()->spacing;
}

void ToolButton::setSpacing(int spacing)
{
    if (spacing == toolPrivate()->spacing)
        return;
    toolPrivate()->spacing = spacing;
    toolPrivate()->invalidateSize();
}

Direction ToolButton::direction() const
{
    return toolPrivate()->direction;
}

void ToolButton::setDirection(Direction direction)
{
    ToolButtonPrivate *p = toolPrivate();
    if (direction == p->direction)
        return;
    const bool remeasure = isVertical(direction) != isVertical(p->direction);
    p->direction = direction;
    if (remeasure)
        p->invalidateSize();
    update();
}

Qt::Alignment ToolButton::alignment() const
{
    return toolPrivate()->alignment;
}

void ToolButton::setAlignment(Qt::Alignment alignment)
{
    if (alignment == toolPrivate()->alignment)
        return;
    toolPrivate()->alignment = alignment;
    update();
}

bool ToolButton::textShortcutEnabled() const
{
    return toolPrivate()->textShortcutEnabled;
}

void ToolButton::setTextShortcutEnabled(bool enabled)
{
    ToolButtonPrivate *p = toolPrivate();
    if (enabled == p->textShortcutEnabled)
        return;
    p->textShortcutEnabled = enabled;
    // Off, the "&" is drawn as a character: a shortcut taken from it before
    // would fire on a letter the button no longer marks.
    setShortcut(enabled ? QKeySequence::mnemonic(currentText()) : QKeySequence());
    p->invalidateSize();
}

Qt::TextElideMode ToolButton::textElideMode() const
{
    return toolPrivate()->textElideMode;
}

void ToolButton::setTextElideMode(Qt::TextElideMode mode)
{
    if (mode == toolPrivate()->textElideMode)
        return;
    toolPrivate()->textElideMode = mode;
    update();
}

QString ToolButton::text() const
{
    return toolPrivate()->text;
}

void ToolButton::setText(const QString &text)
{
    ToolButtonPrivate *p = toolPrivate();
    if (text == p->text)
        return;
    p->text = text;
    if (!(isChecked() && !p->checkedText.isEmpty()))
        p->setCurrentText(text);
}

QString ToolButton::checkedText() const
{
    return toolPrivate()->checkedText;
}

void ToolButton::setCheckedText(const QString &text)
{
    ToolButtonPrivate *p = toolPrivate();
    if (text == p->checkedText)
        return;
    p->checkedText = text;
    if (isChecked())
        p->setCurrentText(text.isEmpty() ? p->text : text);
}

QString ToolButton::currentText() const
{
    ToolButtonPrivate *p = toolPrivate();
    return isChecked() && !p->checkedText.isEmpty() ? p->checkedText : p->text;
}

QIcon ToolButton::icon() const
{
    return toolPrivate()->icon;
}

void ToolButton::setIcon(const QIcon &icon)
{
    ToolButtonPrivate *p = toolPrivate();
    if (icon.cacheKey() == p->icon.cacheKey())
        return;
    // The content is measured with the icon only while there is one.
    const bool remeasure = icon.isNull() != p->icon.isNull();
    p->icon = icon;
    if (remeasure)
        p->invalidateSize();
    update();
}

QSize ToolButton::iconSize() const
{
    return toolPrivate()->iconSize;
}

void ToolButton::setIconSize(const QSize &size)
{
    ToolButtonPrivate *p = toolPrivate();
    if (size.width() < 1 || size.height() < 1 || size == p->iconSize)
        return;
    p->iconSize = size;
    p->invalidateSize();
}

bool ToolButton::isPressIconEnabled() const
{
    return toolPrivate()->pressIconEnabled;
}

void ToolButton::setPressIconEnabled(bool enabled)
{
    if (enabled == toolPrivate()->pressIconEnabled)
        return;
    toolPrivate()->pressIconEnabled = enabled;
    update();
}

QBrush ToolButton::textBrush(ControlState state) const
{
    return d->palette.brush(TextRole, state);
}

void ToolButton::setTextBrush(ControlState state, const QBrush &brush)
{
    if (d->palette.setBrush(TextRole, state, brush))
        d->paletteChanged();
}

ToolButtonPaletteGroup ToolButton::paletteGroup(ControlState state) const
{
    return ToolButtonPaletteGroup(state, &d->palette);
}

void ToolButton::stateFlagChanged(ControlStateFlag flag, bool on, const QVariant &data)
{
    MenuButton::stateFlagChanged(flag, on, data);
    ToolButtonPrivate *p = toolPrivate();
    if (flag == ControlStateFlag::Checked && !p->checkedText.isEmpty())
        p->setCurrentText(on ? p->checkedText : p->text);
}

QSize ToolButton::contentSizeHint() const
{
    ToolButtonPrivate *p = toolPrivate();
    const QString text = currentText();
    if (text.isEmpty())
        return p->iconSize;
    const QSize t = QFontMetrics(font()).size(p->getTextFlags(), text);
    if (p->icon.isNull())
        return t;
    if (isVertical(p->direction))
        return QSize(qMax(t.width(), p->iconSize.width()), t.height() + p->iconSize.height() + p->spacing);
    return QSize(p->iconSize.width() + t.width() + p->spacing, qMax(t.height(), p->iconSize.height()));
}

void ToolButton::drawContent(QPainter *painter, const QRect &rect)
{
    toolPrivate()->drawIconAndText(painter, rect, toolPrivate()->icon, currentText());
}

void ToolButtonBuilder::configureWidget(QWidget *widget)
{
    MenuButtonBuilder::configureWidget(widget);
    auto *button = static_cast<ToolButton *>(widget);
    if (direction)
        button->setDirection(*direction);
    if (alignment)
        button->setAlignment(*alignment);
    if (spacing)
        button->setSpacing(*spacing);
    if (textShortcutEnabled)
        button->setTextShortcutEnabled(*textShortcutEnabled);
    if (textElideMode)
        button->setTextElideMode(*textElideMode);
    if (!text.isEmpty())
        button->setText(text);
    if (!checkedText.isEmpty())
        button->setCheckedText(checkedText);
    if (iconSize)
        button->setIconSize(actualIconSize && !icon.isNull() ? IconTools::actualSize(icon, *iconSize) : *iconSize);
    if (pressIconEnabled)
        button->setPressIconEnabled(*pressIconEnabled);
    if (!icon.isNull())
        button->setIcon(icon);
}
