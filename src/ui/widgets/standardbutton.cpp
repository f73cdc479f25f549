#include "ui/widgets/standardbutton.h"

#include "ui/core/paint/painttools.h"

#include <QPainter>

#include <cfloat>
#include <cmath>

QBrush QPaletteDefaultGroup::brush(int role) const
{
    const QPalette::ColorRole qRole = mapToQRole(role);
    if (qRole >= QPalette::NColorRoles || !palette->isBrushSet(group, qRole))
        return QBrush();
    return palette->brush(group, qRole);
}

QMargins StandardButtonPrivate::getBorderMargins() const
{
    const int w = qRound(border.width);
    return QMargins(w, w, w, w);
}

StandardButton::StandardButton(QWidget *parent)
    : StandardButton(new StandardButtonPrivate, parent)
{
}

StandardButton::StandardButton(StandardButtonPrivate *dd, QWidget *parent)
    : KeyboardFocusWidgetBase<AbstractButton>(dd, parent)
{
}

const Border &StandardButton::border() const
{
    return standardPrivate()->border;
}

void StandardButton::setBorder(const Border &border)
{
    StandardButtonPrivate *p = standardPrivate();
    const double a = p->border.width;
    const double b = border.width;
    const bool sameWidth = std::fabs(a - b) <= DBL_EPSILON * qMax(std::fabs(a), std::fabs(b));
    p->border = border;
    if (!sameWidth)
        invalidateSizeHint();
    update();
}

QBrush StandardButton::backgroundBrush(ControlState state) const
{
    return d->palette.brush(BackgroundRole, state);
}

void StandardButton::setBackgroundBrush(ControlState state, const QBrush &brush)
{
    if (d->palette.setBrush(BackgroundRole, state, brush))
        d->paletteChanged();
}

QBrush StandardButton::borderBrush(ControlState state) const
{
    return d->palette.brush(BorderRole, state);
}

void StandardButton::setBorderBrush(ControlState state, const QBrush &brush)
{
    if (d->palette.setBrush(BorderRole, state, brush))
        d->paletteChanged();
}

StandardButtonPaletteGroup StandardButton::paletteGroup(ControlState state) const
{
    return StandardButtonPaletteGroup(state, &d->palette);
}

void StandardButton::invalidateSizeHint()
{
    standardPrivate()->sizeHintCache = QSize(-1, -1);
    updateGeometry();
}

QSize StandardButton::sizeHint() const
{
    StandardButtonPrivate *p = standardPrivate();
    if (p->sizeHintCache.width() >= 0 && p->sizeHintCache.height() >= 0)
        return p->sizeHintCache;
    const_cast<StandardButton *>(this)->ensurePolished();
    const QSize content = contentSizeHint();
    const int w = qRound(p->border.width);
    const QMargins m = contentsMargins();
    p->sizeHintCache = QSize(content.width() + 2 * w + m.left() + m.right(),
                             content.height() + 2 * w + m.top() + m.bottom());
    return p->sizeHintCache;
}

void StandardButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange
        || event->type() == QEvent::ContentsRectChange)
        standardPrivate()->sizeHintCache = QSize(-1, -1);
    KeyboardFocusWidgetBase<AbstractButton>::changeEvent(event);
}

void StandardButton::paintEvent(QPaintEvent *)
{
    if (width() < 1 || height() < 1)
        return;
    StandardButtonPrivate *p = standardPrivate();
    QPainter painter(this);
    const QPalette qpalette = palette();
    const PaletteCombinedGroup<StandardButtonPaletteGroup, StandardButtonPaletteDefaultGroup> group(
        paletteGroup(state()), StandardButtonPaletteDefaultGroup(&qpalette, QPalette::Current));
    const QBrush background = group.brush(BackgroundRole);
    const QBrush borderOverride = group.brush(BorderRole);
    const QRectF whole(0, 0, width(), height());
    if (borderOverride.style() == Qt::NoBrush || borderOverride == p->border.brush) {
        PaintTools::drawBorderedBackground(&painter, whole, background, p->border);
    } else {
        Border border = p->border;
        border.brush = borderOverride;
        PaintTools::drawBorderedBackground(&painter, whole, background, border);
    }
    const int w = qRound(p->border.width);
    const QRect content = rect().marginsRemoved(contentsMargins() + QMargins(w, w, w, w));
    if (content.left() <= content.right() && content.top() <= content.bottom())
        drawContent(&painter, content);
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        Border frame = focusBorder;
        if (useDefaultKeyboardFocusBorder && p->border.isRounded()) {
            frame.rounding = p->border.rounding;
        }
        PaintTools::drawKeyboardFocusBorder(&painter, whole, frame);
    }
}

void StandardButtonBuilder::configureWidget(QWidget *widget)
{
    AbstractButtonBuilder::configureWidget(widget);
    auto *button = static_cast<StandardButton *>(widget);
    if (border)
        button->setBorder(*border);
    if (keyboardFocusBorder)
        button->setKeyboardFocusBorder(*keyboardFocusBorder);
    if (useDefaultKeyboardFocusBorder)
        button->useDefaultKeyboardFocusBorder = *useDefaultKeyboardFocusBorder;
}
