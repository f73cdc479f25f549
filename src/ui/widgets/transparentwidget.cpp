#include "ui/widgets/transparentwidget.h"

#include "ui/layouts/layoutfacilities.h"

#include <QCursor>
#include <QToolTip>

namespace ToolTipTools {

QPoint toolTipOffset(Qt::CursorShape)
{
    return QPoint(0, 1);
}

QPoint toolTipOffset(const QWidget *widget)
{
    return toolTipOffset(widget ? widget->cursor().shape() : Qt::ArrowCursor);
}

void showToolTip(const QPoint &position, const QString &text, QWidget *widget, const QRect &rect,
                 std::chrono::milliseconds duration)
{
    QToolTip::showText(position + toolTipOffset(widget), text, widget, rect, int(duration.count()));
}

void showToolTip(const QString &text, QWidget *widget, const QRect &rect, std::chrono::milliseconds duration)
{
    QToolTip::showText(QCursor::pos(), text, widget, rect, int(duration.count()));
}

void hideToolTip()
{
    if (QToolTip::isVisible())
        QToolTip::showText(QPoint(), QString());
}

} // namespace ToolTipTools

TransparentWidget::TransparentWidget(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    setTransparentMask();
}

void TransparentWidget::setTransparent(bool value)
{
    if (transparent == value)
        return;
    transparent = value;
    if (transparent)
        setTransparentMask();
    else
        clearMask();
}

QRegion TransparentWidget::getTransparentMask() const
{
    const QRegion children = childrenRegion();
    return children.isEmpty() ? QRegion(-1, -1, 1, 1) : children;
}

void TransparentWidget::setTransparentMask()
{
    if (isVisible())
        setMask(getTransparentMask());
}

bool TransparentWidget::event(QEvent *event)
{
    if (transparent
        && (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest
            || event->type() == QEvent::StyleChange))
        setTransparentMask();
    return QWidget::event(event);
}

void TransparentWidget::resizeEvent(QResizeEvent *event)
{
    if (transparent)
        setTransparentMask();
    QWidget::resizeEvent(event);
}

TransparentBoxWidget::TransparentBoxWidget(QWidget *parent)
    : TransparentWidget(parent)
{
    auto *box = new QBoxLayout(QBoxLayout::LeftToRight);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(box, false);
    setLayout(box);
}

TransparentBoxWidget::TransparentBoxWidget(QBoxLayout *layout, QWidget *parent)
    : TransparentWidget(parent)
{
    setLayout(layout);
}

QBoxLayout *TransparentBoxWidget::layout() const
{
    return static_cast<QBoxLayout *>(QWidget::layout());
}

VerticalSplitter::VerticalSplitter(QWidget *parent)
    : QSplitter(Qt::Vertical, parent)
{
    setChildrenCollapsible(false);
    setStretchFactor(0, 1);
}

QSplitterHandle *VerticalSplitter::createHandle()
{
    auto *handle = new QSplitterHandle(orientation(), this);
    handle->setAttribute(Qt::WA_Hover);
    return handle;
}
