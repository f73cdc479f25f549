#include "ui/widgets/controlwidget.h"

#include "ui/widgets/transparentwidget.h"
#include "ui/widgets/widgetwrapper.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimerEvent>
#include <QToolTip>

#include <chrono>

namespace {

QPoint roundedPosition(const QPointF &p)
{
    return QPoint(qRound(p.x()), qRound(p.y()));
}

bool isMouseReason(PressReason reason)
{
    return reason == PressReason::Mouse || reason == PressReason::MouseDoubleClick;
}

} // namespace

void ControlWidgetPrivate::setStateFlag(ControlStateFlag flag, bool on, const QVariant &data)
{
    if (state.testFlag(flag) == on)
        return;
    state.setFlag(flag, on);
    QPointer<ControlWidget> guard(q);
    q->stateFlagChanged(flag, on, data);
    if (!guard)
        return;
    const QList<ControlWidgetListener *> current = listeners;
    for (ControlWidgetListener *listener : current) {
        if (!guard)
            return;
        if (listeners.contains(listener))
            listener->stateFlagChanged(flag, on, data, q);
    }
}

bool ControlWidgetPrivate::isPressAllowed(PressReason reason) const
{
    switch (reason) {
    case PressReason::Mouse:
    case PressReason::MouseDoubleClick:
        return interactionFlags.testFlag(ControlInteractionFlag::PressAccessibleByMouse);
    case PressReason::Keyboard:
        return interactionFlags.testFlag(ControlInteractionFlag::PressAccessibleByKeyboard);
    case PressReason::Other:
        return interactionFlags.testFlag(ControlInteractionFlag::PressAccessibleByOther);
    default:
        return false;
    }
}

void ControlWidgetPrivate::paletteChanged()
{
    QEvent event(QEvent::PaletteChange);
    QApplication::sendEvent(q, &event);
}

std::optional<QCursor> ControlWidgetPrivate::getCursor() const
{
    if (interactionCursor && state.testFlag(ControlStateFlag::Hover) && q->isEnabled()
        && interactionFlags.testFlag(ControlInteractionFlag::PressAccessibleByMouse))
        return interactionCursor;
    return std::nullopt;
}

void ControlWidgetPrivate::setCursor(std::optional<QCursor> wanted)
{
    const bool same = (!appliedCursor && !wanted)
                      || (appliedCursor && wanted && appliedCursor->shape() == wanted->shape());
    if (same)
        return;
    std::optional<QCursor> apply = wanted;
    if (!appliedCursor && wanted && q->testAttribute(Qt::WA_SetCursor))
        savedCursor = q->cursor();
    if (appliedCursor && !wanted) {
        apply = savedCursor;
        savedCursor.reset();
    }
    appliedCursor = wanted;
    WidgetWrapper(q).setOrUnsetCursor(apply);
}

ControlWidget::ControlWidget(QWidget *parent)
    : ControlWidget(new ControlWidgetPrivate, parent)
{
}

ControlWidget::ControlWidget(ControlWidgetPrivate *dd, QWidget *parent)
    : Widget(parent)
    , d(dd)
{
    d->q = this;
    setAttribute(Qt::WA_MouseTracking);
    auto *toolTips = new ControlWidgetToolTipHandler(this);
    toolTips->setTarget(this);
}

ControlWidget::~ControlWidget()
{
    ControlWidgetBinder::unbind(this);
}

ControlState ControlWidget::state() const
{
    return d->state;
}

PressReason ControlWidget::pressReason() const
{
    return d->pressReason;
}

ControlInteractionFlags ControlWidget::interactionFlags() const
{
    return d->interactionFlags;
}

void ControlWidget::setInteractionFlags(ControlInteractionFlags flags)
{
    if (flags == d->interactionFlags)
        return;
    const ControlInteractionFlags old = d->interactionFlags;
    d->interactionFlags = flags;
    const int pressMask = int(ControlInteractionFlag::PressAccessible);
    if ((int(old) & pressMask) != (int(flags) & pressMask) && isPressed() && !d->isPressAllowed(d->pressReason))
        d->setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(PressReason::None));
    const bool mouse = flags.testFlag(ControlInteractionFlag::PressAccessibleByMouse);
    if (mouse != old.testFlag(ControlInteractionFlag::PressAccessibleByMouse)) {
        setMouseInteraction(mouse);
        if (d->interactionCursor && isHover() && isEnabled())
            d->setCursor();
    }
}

void ControlWidget::setInteractionFlag(ControlInteractionFlag flag, bool on)
{
    ControlInteractionFlags flags = d->interactionFlags;
    if (on)
        flags |= flag;
    else
        flags &= ~ControlInteractionFlags(flag);
    setInteractionFlags(flags);
}

ControlPalette ControlWidget::controlPalette() const
{
    return d->palette;
}

void ControlWidget::setControlPalette(const ControlPalette &palette)
{
    if (palette == d->palette)
        return;
    d->palette = palette;
    d->paletteChanged();
}

std::optional<QCursor> ControlWidget::interactionCursor() const
{
    return d->interactionCursor;
}

void ControlWidget::setInteractionCursor(std::optional<QCursor> cursor)
{
    const bool same = (!cursor && !d->interactionCursor)
                      || (cursor && d->interactionCursor && cursor->shape() == d->interactionCursor->shape());
    if (same)
        return;
    d->interactionCursor = cursor;
    if (isHover() && isEnabled() && interactionFlagOn(ControlInteractionFlag::PressAccessibleByMouse))
        d->setCursor();
}

bool ControlWidget::acceptPosition(const QPoint &position) const
{
    return rect().contains(position);
}

void ControlWidget::stateFlagChanged(ControlStateFlag flag, bool on, const QVariant &data)
{
    if (flag == ControlStateFlag::Hover || flag == ControlStateFlag::Disabled) {
        if (d->interactionCursor && interactionFlagOn(ControlInteractionFlag::PressAccessibleByMouse))
            d->setCursor();
    } else if (flag == ControlStateFlag::Pressed) {
        d->pressReason = on ? data.value<PressReason>() : PressReason::None;
    }
    update();
}

bool ControlWidget::event(QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        d->setStateFlag(ControlStateFlag::Hover,
                        acceptPosition(roundedPosition(static_cast<QMouseEvent *>(event)->localPos())));
    } else if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        ToolTipTools::showToolTip(help->globalPos(), toolTip(), this, QRect(),
                                  std::chrono::milliseconds(toolTipDuration()));
        return true;
    }
    return Widget::event(event);
}

void ControlWidget::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    if (interactionFlagOn(ControlInteractionFlag::PressAccessibleByMouse) && event->button() == Qt::LeftButton
        && isHover() && !isPressed()) {
        const PressReason reason = event->type() == QEvent::MouseButtonDblClick ? PressReason::MouseDoubleClick
                                                                                  : PressReason::Mouse;
        event->accept();
        d->setStateFlag(ControlStateFlag::Pressed, true, QVariant::fromValue(reason));
    }
}

void ControlWidget::mouseMoveEvent(QMouseEvent *event)
{
    event->setAccepted(isPressed() && isMouseReason(d->pressReason));
}

void ControlWidget::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
    if (!interactionFlagOn(ControlInteractionFlag::PressAccessibleByMouse) || event->button() != Qt::LeftButton
        || !isPressed() || !isMouseReason(d->pressReason))
        return;
    d->setStateFlag(ControlStateFlag::Hover, acceptPosition(roundedPosition(event->localPos())));
    if (isHover()) {
        event->accept();
        d->setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(PressReason::Mouse));
    } else {
        d->setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(PressReason::None));
    }
}

void ControlWidget::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
    if (interactionFlagOn(ControlInteractionFlag::PressAccessibleByKeyboard) && stateFlagOn(ControlStateFlag::Focus)
        && !isPressed() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select)
        && !event->isAutoRepeat()) {
        event->accept();
        d->setStateFlag(ControlStateFlag::Pressed, true, QVariant::fromValue(PressReason::Keyboard));
    }
}

void ControlWidget::keyReleaseEvent(QKeyEvent *event)
{
    event->ignore();
    if (interactionFlagOn(ControlInteractionFlag::PressAccessibleByKeyboard) && isPressed()
        && d->pressReason == PressReason::Keyboard && stateFlagOn(ControlStateFlag::Focus)
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && !event->isAutoRepeat()) {
        event->accept();
        d->setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(PressReason::Keyboard));
    }
}

void ControlWidget::focusInEvent(QFocusEvent *event)
{
    Widget::focusInEvent(event);
    d->setStateFlag(ControlStateFlag::Focus, true, QVariant::fromValue(event->reason()));
}

void ControlWidget::focusOutEvent(QFocusEvent *event)
{
    if (isPressed()
        && !(event->reason() == Qt::PopupFocusReason && WidgetInfo(this).hasActiveChildPopup()))
        d->setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(PressReason::None));
    d->setStateFlag(ControlStateFlag::Focus, false, QVariant::fromValue(event->reason()));
    Widget::focusOutEvent(event);
}

void ControlWidget::enterEvent(QEvent *event)
{
    const QPoint position = event->type() == QEvent::Enter ? static_cast<QEnterEvent *>(event)->pos()
                                                           : mapFromGlobal(QCursor::pos());
    d->setStateFlag(ControlStateFlag::Hover, acceptPosition(position));
}

void ControlWidget::leaveEvent(QEvent *)
{
    d->setStateFlag(ControlStateFlag::Hover, false);
}

void ControlWidget::resizeEvent(QResizeEvent *event)
{
    Widget::resizeEvent(event);
    if (testAttribute(Qt::WA_UnderMouse))
        d->setStateFlag(ControlStateFlag::Hover, acceptPosition(mapFromGlobal(QCursor::pos())));
}

void ControlWidget::hideEvent(QHideEvent *event)
{
    Widget::hideEvent(event);
    if (isPressed())
        d->setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(PressReason::None));
}

void ControlWidget::changeEvent(QEvent *event)
{
    Widget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled() && isPressed())
            d->setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(PressReason::None));
        d->setStateFlag(ControlStateFlag::Disabled, !isEnabled());
    }
}

// ---------------------------------------------------------------------------

QHash<ControlWidgetListener *, QSet<ControlWidget *>> ControlWidgetBinder::_bindings;

void ControlWidgetBinder::bind(ControlWidget *widget, ControlWidgetListener *listener)
{
    if (!widget || !listener)
        return;
    QSet<ControlWidget *> &widgets = _bindings[listener];
    if (widgets.contains(widget))
        return;
    widgets.insert(widget);
    widget->controlPrivate()->listeners.append(listener);
}

void ControlWidgetBinder::unbind(ControlWidget *widget, ControlWidgetListener *listener)
{
    if (!widget || !listener)
        return;
    auto it = _bindings.find(listener);
    if (it == _bindings.end() || !it->contains(widget))
        return;
    it->remove(widget);
    widget->controlPrivate()->listeners.removeOne(listener);
    if (it->isEmpty())
        _bindings.erase(it);
}

void ControlWidgetBinder::unbind(ControlWidget *widget)
{
    if (!widget)
        return;
    QList<ControlWidgetListener *> &listeners = widget->controlPrivate()->listeners;
    while (!listeners.isEmpty())
        unbind(widget, listeners.first());
}

void ControlWidgetBinder::unbind(ControlWidgetListener *listener)
{
    if (!listener)
        return;
    const QSet<ControlWidget *> widgets = _bindings.take(listener);
    for (ControlWidget *widget : widgets)
        widget->controlPrivate()->listeners.removeOne(listener);
}

int ControlWidgetBinder::bindingCount()
{
    return _bindings.size();
}

void ControlWidgetBinder::clear()
{
    const QList<ControlWidgetListener *> listeners = _bindings.keys();
    for (ControlWidgetListener *listener : listeners)
        unbind(listener);
}

ControlWidgetListener::~ControlWidgetListener()
{
    ControlWidgetBinder::unbind(this);
}

void ControlWidgetListener::startListen(ControlWidget *widget)
{
    ControlWidgetBinder::bind(widget, this);
}

void ControlWidgetListener::startListenOne(ControlWidget *widget)
{
    ControlWidgetBinder::unbind(this);
    ControlWidgetBinder::bind(widget, this);
}

void ControlWidgetListener::stopListen(ControlWidget *widget)
{
    ControlWidgetBinder::unbind(widget, this);
}

void ControlWidgetListener::stopListen()
{
    ControlWidgetBinder::unbind(this);
}

ControlWidgetHandler::ControlWidgetHandler(QObject *parent)
    : WidgetEventHandler<ControlWidget>(parent)
{
    connect(this, &EventHandler::targetChanged, this,
            [this](QObject *target) { startListenOne(qobject_cast<ControlWidget *>(target)); });
}

ControlWidgetToolTipHandler::ControlWidgetToolTipHandler(QObject *parent)
    : ControlWidgetHandler(parent)
{
}

ControlWidgetToolTipHandler::~ControlWidgetToolTipHandler()
{
    timer.stop();
}

void ControlWidgetToolTipHandler::setToolTipVisible(bool visible)
{
    if (visible) {
        ControlWidget *target = targetWidget();
        const int delay = target ? target->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, target) : 700;
        timer.start(delay, this);
    } else {
        timer.stop();
        QToolTip::showText(QPoint(0, 0), QString());
    }
}

bool ControlWidgetToolTipHandler::isToolTipReady(const QWidget *widget) const
{
    return widget && !widget->toolTip().isEmpty() && widget->isActiveWindow();
}

void ControlWidgetToolTipHandler::stateFlagChanged(ControlStateFlag flag, bool, const QVariant &,
                                                   const ControlWidget *widget)
{
    if (flag != ControlStateFlag::Hover && flag != ControlStateFlag::Pressed)
        return;
    if (!isToolTipReady(widget))
        return;
    setToolTipVisible(widget->isHover() && !widget->isPressed());
}

bool ControlWidgetToolTipHandler::targetEvent(QEvent *event)
{
    ControlWidget *target = targetWidget();
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ToolTipChange:
        if (target->isHover() && !target->isPressed()) {
            const bool ready = isToolTipReady(target);
            if (ready && QToolTip::isVisible())
                QToolTip::showText(QPoint(0, 0), QString());
            setToolTipVisible(ready);
        }
        return false;
    case QEvent::ToolTip:
        return !delivering;
    default:
        return false;
    }
}

void ControlWidgetToolTipHandler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        ControlWidgetHandler::timerEvent(event);
        return;
    }
    timer.stop();
    ControlWidget *target = targetWidget();
    if (!target || !target->testAttribute(Qt::WA_UnderMouse))
        return;
    QHelpEvent help(QEvent::ToolTip, target->mapFromGlobal(QCursor::pos()), QCursor::pos());
    delivering = true;
    QApplication::sendEvent(target, &help);
    delivering = false;
}
