#include "ui/widgets/widget.h"

#include "ui/core/handlers/event.h"
#include "ui/core/handlers/widgetattributes.h"
#include "ui/core/paint/painttools.h"

#include <QApplication>
#include <QPainter>
#include <QShortcutEvent>

Widget::Widget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

void Widget::setShortcut(const QKeySequence &shortcut)
{
    if (shortcut == shortcutSequence)
        return;
    if (grabbedShortcutId) {
        releaseShortcut(*grabbedShortcutId);
        grabbedShortcutId.reset();
    }
    shortcutSequence = shortcut;
    if (!shortcut.isEmpty())
        grabbedShortcutId = grabShortcut(shortcut, Qt::WindowShortcut);
    Event event(Event::ShortcutChange);
    QApplication::sendEvent(this, &event);
}

bool Widget::mouseInteraction() const
{
    return testToolkitAttribute(this, ToolkitAttribute::MouseInteractive);
}

void Widget::setMouseInteraction(bool on)
{
    setToolkitAttribute(this, ToolkitAttribute::MouseInteractive, on);
}

bool Widget::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (grabbedShortcutId && shortcut->shortcutId() == *grabbedShortcutId) {
            shortcutEvent(shortcut);
            return true;
        }
    }
    return QWidget::event(event);
}

void Widget::shortcutEvent(QShortcutEvent *)
{
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::ShortcutFocusReason);
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

namespace DecorationPainting {

void paint(QWidget *widget, const QBrush &background, const Border &border)
{
    if (background.style() == Qt::NoBrush && border.width <= 0)
        return;
    QPainter painter(widget);
    PaintTools::drawBorderedBackground(&painter, QRectF(0, 0, widget->width(), widget->height()), background,
                                       border);
}

} // namespace DecorationPainting
