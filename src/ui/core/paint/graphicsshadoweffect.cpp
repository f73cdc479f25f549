#include "ui/core/paint/graphicsshadoweffect.h"


#include <QFrame>
#include <QGridLayout>
#include <QPainter>

#include <cmath>

// Qt's exported blur routine, the one its own drop-shadow filter uses.
Q_DECL_IMPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality, bool alphaOnly,
                                int transposed = 0);

GraphicsShadowEffect::GraphicsShadowEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
}

void GraphicsShadowEffect::setOffset(const QPointF &offset)
{
    if (offset == m_data.offset)
        return;
    m_data.offset = offset;
    updateBoundingRect();
}

void GraphicsShadowEffect::setBlurRadius(double radius)
{
    if (radius < 0 || qFuzzyCompare(radius, m_data.blurRadius))
        return;
    m_data.blurRadius = radius;
    updateBoundingRect();
}

void GraphicsShadowEffect::setSpreadRadius(double radius)
{
    if (qFuzzyCompare(radius, m_data.spreadRadius))
        return;
    m_data.spreadRadius = radius;
    updateBoundingRect();
}

void GraphicsShadowEffect::setColor(const QColor &color)
{
    if (color == m_data.color)
        return;
    m_data.color = color;
    update();
}

void GraphicsShadowEffect::setData(const ShadowEffectData &data)
{
    if (data == m_data)
        return;
    m_data = data;
    updateBoundingRect();
}

QRectF GraphicsShadowEffect::boundingRectFor(const QRectF &rect) const
{
    const double r = m_data.blurRadius + m_data.spreadRadius;
    const QRectF shadow(rect.topLeft() + m_data.offset - QPointF(r, r), rect.size() + QSizeF(2 * r, 2 * r));
    return rect.united(shadow);
}

void GraphicsShadowEffect::draw(QPainter *painter)
{
    const double reach = qMax(std::abs(m_data.offset.x()), std::abs(m_data.offset.y())) + m_data.blurRadius
                         + m_data.spreadRadius;
    if (reach <= 0) {
        drawSource(painter);
        return;
    }
    QPoint position;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &position, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull())
        return;
    const QTransform saved = painter->worldTransform();
    painter->setWorldTransform(QTransform());

    const int w = pixmap.width();
    const int h = pixmap.height();
    const double ratio = pixmap.devicePixelRatio();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QRectF source(0, 0, w, h);
    QRectF target(m_data.offset.x(), m_data.offset.y(), w, h);
    if (std::abs(m_data.spreadRadius) > 1e-12) {
        const int n = qRound(m_data.blurRadius + m_data.spreadRadius);
        const double blur = m_data.blurRadius;
        source = QRectF(n, n, w - 2 * n, h - 2 * n);
        target = QRectF(m_data.offset.x() + blur, m_data.offset.y() + blur, w - 2 * blur, h - 2 * blur);
    }
    {
        QPainter imagePainter(&image);
        imagePainter.setCompositionMode(QPainter::CompositionMode_Source);
        imagePainter.drawPixmap(QRectF(target.topLeft() / ratio, target.size() / ratio), pixmap, source);
    }
    if (m_data.blurRadius > 0) {
        QImage blurred(w, h, QImage::Format_ARGB32_Premultiplied);
        blurred.setDevicePixelRatio(ratio);
        blurred.fill(Qt::transparent);
        QPainter blurPainter(&blurred);
        qt_blurImage(&blurPainter, image, m_data.blurRadius, false, true);
        blurPainter.end();
        image = blurred;
    }
    {
        QPainter colourPainter(&image);
        colourPainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        colourPainter.fillRect(image.rect(), m_data.color);
    }
    painter->drawImage(position, image);
    painter->drawPixmap(position, pixmap);
    painter->setWorldTransform(saved);
}

namespace GraphicsEffectTools {

GraphicsShadowEffect *createShadowEffect(const ShadowEffectData &data, QObject *parent)
{
    auto *effect = new GraphicsShadowEffect(parent);
    effect->setData(data);
    return effect;
}

GraphicsShadowEffect *createShadowEffect(const QPointF &offset, double blurRadius, double spreadRadius,
                                         const QColor &color, QObject *parent)
{
    return createShadowEffect(ShadowEffectData{offset, blurRadius, spreadRadius, color}, parent);
}

} // namespace GraphicsEffectTools

namespace ShadowEffectBorderTools {

QFrame *createBorderFrame(const QColor &color, const QPointF &start, const QPointF &end, int size)
{
    auto *frame = new QFrame;
    frame->setMinimumSize(size, size);
    const auto number = [](double value) { return QString::number(value, 'g', 6); };
    frame->setStyleSheet(QStringLiteral("QFrame {background: qlineargradient(x1: %1, y1:%2, x2: %3, y2: %4, "
                                        "stop: 0 rgba(%5, %6, %7, 220), stop: 0.4 rgba(%5, %6, %7, 80), "
                                        "stop: 1 rgba(%5, %6, %7, 0));}")
                             .arg(number(start.x()), number(start.y()), number(end.x()), number(end.y()))
                             .arg(color.red())
                             .arg(color.green())
                             .arg(color.blue()));
    return frame;
}

QFrame *createBorderFrame(const QPointF &start, const QPointF &end, int size)
{
    return createBorderFrame(QColor(0xd4, 0xd2, 0xd3), start, end, size);
}

QGridLayout *createBorderLayout(QWidget *content, const QColor &color, int size)
{
    auto *layout = new QGridLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 1, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
    struct Cell
    {
        int row, column;
        QPointF start, end;
        Qt::Alignment alignment;
    };
    const Cell cells[] = {
        {0, 0, {1, 1}, {0.3, 0.3}, Qt::AlignRight | Qt::AlignBottom},
        {0, 1, {0, 1}, {0, 0}, {}},
        {0, 2, {0, 1}, {0.7, 0.3}, Qt::AlignLeft | Qt::AlignBottom},
        {1, 0, {1, 0}, {0, 0}, {}},
        {1, 2, {0, 0}, {1, 0}, {}},
        {2, 0, {1, 0}, {0.3, 0.7}, Qt::AlignRight | Qt::AlignTop},
        {2, 1, {0, 0}, {0, 1}, {}},
        {2, 2, {0, 0}, {0.7, 0.7}, Qt::AlignLeft | Qt::AlignTop},
    };
    for (const Cell &cell : cells)
        layout->addWidget(createBorderFrame(color, cell.start, cell.end, size), cell.row, cell.column, cell.alignment);
    return layout;
}

QGridLayout *createBorderLayout(QWidget *content, int size)
{
    return createBorderLayout(content, QColor(0xd4, 0xd2, 0xd3), size);
}

} // namespace ShadowEffectBorderTools
