#include "ui/widgets/pixmaplabel.h"

#include "ui/core/paint/painttools.h"

#include <QPainter>
#include <QPainterPath>

PixmapLabel::PixmapLabel(QWidget *parent)
    : QWidget(parent)
{
}

void PixmapLabel::setPixmap(const QPixmap &pixmap)
{
    const bool measureChanged = pixmap.size() != m_pixmap.size();
    m_pixmap = pixmap;
    if (measureChanged)
        updateGeometry();
    update();
}

void PixmapLabel::setPixmapBorder(const Border &border)
{
    if (border == m_border)
        return;
    m_border = border;
    update();
}

QSize PixmapLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    QSize size = m_pixmap.isNull() ? QSize(0, 0) : m_pixmap.size() / m_pixmap.devicePixelRatio();
    return size.grownBy(margins).expandedTo(minimumSize());
}

QSize PixmapLabel::minimumSizeHint() const
{
    return minimumSize().isEmpty() ? sizeHint() : minimumSize();
}

void PixmapLabel::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    const QRect area = contentsRect();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    BorderEngine().render(m_border, QRectF(area), &path);
    painter.setClipPath(path);
    painter.drawPixmap(area, m_pixmap);
    if (m_border.width > 0) {
        painter.setClipping(false);
        painter.setPen(PaintTools::borderPen(m_border));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

CommonAvatarLabel::CommonAvatarLabel(QWidget *parent)
    : PixmapLabel(parent)
    , m_indicator(new PixmapLabel(this))
{
    m_indicator->setObjectName(QStringLiteral("StatusIndicator"));
    m_indicator->setPixmapBorder(Border(0, QBrush(Qt::white), Rounding(0.5, true)));
}

void CommonAvatarLabel::resizeEvent(QResizeEvent *event)
{
    PixmapLabel::resizeEvent(event);
    const int side = qMax(8, qMin(width(), height()) * 3 / 10);
    m_indicator->setGeometry(width() - side, height() - side, side, side);
}
