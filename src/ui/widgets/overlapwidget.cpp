#include "ui/widgets/overlapwidget.h"

#include <QEvent>
#include <QPainter>

OverlapWidget::OverlapWidget(QWidget *parent)
    : OverlapWidget(new OverlapWidgetPrivate, parent)
{
}

OverlapWidget::OverlapWidget(OverlapWidgetPrivate *d, QWidget *parent)
    : QWidget(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
}

OverlapWidget::~OverlapWidget() = default;

QWidget *OverlapWidget::target() const
{
    return d_ptr->target;
}

void OverlapWidget::setTarget(QWidget *target)
{
    if (d_ptr->target == target)
        return;
    if (d_ptr->target)
        d_ptr->target->removeEventFilter(this);
    d_ptr->target = target;
    if (!target)
        return;
    target->installEventFilter(this);
    targetGeometryChanged(targetGeometry());
}

QRect OverlapWidget::targetGeometry() const
{
    QWidget *target = d_ptr->target;
    if (!target)
        return QRect();
    if (target == parentWidget())
        return QRect(QPoint(0, 0), target->size());
    if (parentWidget() && target->parentWidget() != parentWidget())
        return QRect(target->mapTo(window(), QPoint(0, 0)) - parentWidget()->mapTo(window(), QPoint(0, 0)),
                     target->size());
    return target->geometry();
}

bool OverlapWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d_ptr->target) {
        switch (event->type()) {
        case QEvent::Move:
            if (d_ptr->target != parentWidget())
                targetMoved(targetGeometry().topLeft());
            break;
        case QEvent::Resize:
            targetResized(d_ptr->target->size());
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverlapWidget::targetMoved(const QPoint &position)
{
    move(position);
}

void OverlapWidget::targetResized(const QSize &size)
{
    resize(size);
}

void OverlapWidget::targetGeometryChanged(const QRect &rect)
{
    setGeometry(rect);
}

DropOverlapWidget::DropOverlapWidget(QWidget *parent)
    : DropOverlapWidget(new DropOverlapWidgetPrivate, parent)
{
}

DropOverlapWidget::DropOverlapWidget(DropOverlapWidgetPrivate *d, QWidget *parent)
    : OverlapWidget(d, parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

QString DropOverlapWidget::text() const
{
    return static_cast<DropOverlapWidgetPrivate *>(d_ptr.get())->text;
}

void DropOverlapWidget::setText(const QString &text)
{
    auto *d = static_cast<DropOverlapWidgetPrivate *>(d_ptr.get());
    if (d->text == text)
        return;
    d->text = text;
    update();
}

QPixmap DropOverlapWidget::pixmap() const
{
    return static_cast<DropOverlapWidgetPrivate *>(d_ptr.get())->pixmap;
}

void DropOverlapWidget::setPixmap(const QPixmap &pixmap)
{
    static_cast<DropOverlapWidgetPrivate *>(d_ptr.get())->pixmap = pixmap;
    update();
}

void DropOverlapWidget::paintEvent(QPaintEvent *)
{
    const auto *d = static_cast<DropOverlapWidgetPrivate *>(d_ptr.get());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlphaF(0.15);
    QColor frame = palette().color(QPalette::Highlight);
    painter.setPen(QPen(frame, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    QRect content = rect();
    if (!d->pixmap.isNull()) {
        const QSize size = d->pixmap.size() / d->pixmap.devicePixelRatio();
        const QRect area(QPoint(content.center().x() - size.width() / 2, content.center().y() - size.height() / 2),
                         size);
        painter.drawPixmap(area, d->pixmap);
        content.setTop(area.bottom() + 4);
    }
    if (!d->text.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(content, Qt::AlignCenter | Qt::TextWordWrap, d->text);
    }
}
