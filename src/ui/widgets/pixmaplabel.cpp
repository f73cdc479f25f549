#include "ui/widgets/pixmaplabel.h"

#include "ui/core/paint/painttools.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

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

// A label given a minimum size shows its picture at that size; otherwise
// at the picture's own size.
QSize PixmapLabel::sizeHint() const
{
    if (!minimumSize().isEmpty())
        return minimumSize();
    const QMargins margins = contentsMargins();
    QSize size = m_pixmap.isNull() ? QSize(0, 0) : m_pixmap.size() / m_pixmap.devicePixelRatio();
    return size.grownBy(margins);
}

QSize PixmapLabel::minimumSizeHint() const
{
    return minimumSize().isEmpty() ? sizeHint() : minimumSize();
}

void PixmapLabel::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    // The picture keeps its proportions, centred in the contents.
    const QRect contents = contentsRect();
    if (contents.isEmpty())
        return;
    const QSize scaled = m_pixmap.size().scaled(contents.size(), Qt::KeepAspectRatio);
    const QRect area = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, scaled, contents);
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
