#include "ui/core/paint/painttools.h"

#include "ui/core/images/pixmaptools.h"
#include "ui/core/paint/fonttools.h"
#include "ui/core/paint/painterconfiguration.h"
#include "ui/core/style/applicationcolors.h"

#include "core/geometryftools.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <cmath>

namespace PaintTools {

namespace {

bool differs(const QPointF &a, const QPointF &b)
{
    return !qFuzzyCompare(a.x(), b.x()) || !qFuzzyCompare(a.y(), b.y());
}

bool hasArea(const QRectF &rect)
{
    return rect.width() > 0 && rect.height() > 0;
}

double scaledRatio(const QPaintDevice *device)
{
    return device ? device->devicePixelRatioF() : 1.0;
}

QSize logicalSizeOf(const QSize &size, double ratio)
{
    const double r = qMax(1.0, ratio);
    return QSize(qRound(size.width() / r), qRound(size.height() / r));
}

} // namespace

void addDashedLine(QPainterPath *path, const QLineF &line, double dash)
{
    const double length = line.length();
    if (length == 0)
        return;
    if (differs(path->currentPosition(), line.p1()) || path->elementCount() == 0)
        path->moveTo(line.p1());
    if (dash == 0) {
        path->lineTo(line.p2());
        return;
    }
    int n = int(std::ceil(length / dash));
    n -= n % 2;
    n = qMax(n, 2);
    const double step = length / n;
    const double angle = line.angle() * M_PI / 180.0;
    const QPointF delta(std::cos(angle) * step, -std::sin(angle) * step);
    QPointF p = line.p1() + delta / 2;
    path->lineTo(p);
    for (int i = 1; i < n; ++i) {
        p += delta;
        if (i % 2)
            path->moveTo(p);
        else
            path->lineTo(p);
    }
    path->lineTo(line.p2());
}

void addDashedRect(QPainterPath *path, const QRectF &rect, double dash)
{
    if (!hasArea(rect))
        return;
    if (dash == 0) {
        path->addRect(rect);
        return;
    }
    path->moveTo(rect.topLeft());
    addDashedLine(path, QLineF(rect.topLeft(), rect.topRight()), dash);
    addDashedLine(path, QLineF(rect.topRight(), rect.bottomRight()), dash);
    addDashedLine(path, QLineF(rect.bottomRight(), rect.bottomLeft()), dash);
    addDashedLine(path, QLineF(rect.bottomLeft(), rect.topLeft()), dash);
    path->lineTo(rect.topLeft());
}

void drawDashedLine(QPainter *painter, const QLineF &line, double dash)
{
    QPainterPath path;
    addDashedLine(&path, line, dash);
    painter->drawPath(path);
}

void drawDashedRect(QPainter *painter, const QRectF &rect, double dash)
{
    QPainterPath path;
    addDashedRect(&path, rect, dash);
    painter->drawPath(path);
}

QPen borderPen(const Border &border)
{
    if (border.width <= 0)
        return QPen(Qt::NoPen);
    return QPen(border.brush, border.width, Qt::SolidLine, Qt::SquareCap,
                border.isRounded() ? Qt::RoundJoin : Qt::MiterJoin);
}

void drawBorder(QPainter *painter, const QRectF &rect, const Border &border)
{
    if (!hasArea(rect) || (border.width <= 0 && !border.isRounded()))
        return;
    QPainterPath path;
    BorderEngine().render(border, rect, &path);
    PainterConfiguration configuration(painter);
    configuration.setPen(borderPen(border));
    painter->drawPath(path);
}

void drawKeyboardFocusBorder(QPainter *painter, const QRectF &rect, const Border &border)
{
    if (!hasArea(rect) || border.width <= 0 || border.brush == QBrush(Qt::NoBrush))
        return;
    PainterConfiguration configuration(painter);
    configuration.setBrush(Qt::NoBrush);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    drawBorder(painter, rect, border);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void drawBorderedBackground(QPainter *painter, const QRectF &rect, const QBrush &background, const Border &border)
{
    if (!hasArea(rect))
        return;
    if (background.style() == Qt::NoBrush && !(border.width > 0 && border.brush != QBrush(Qt::NoBrush)))
        return;
    PainterConfiguration configuration(painter);
    configuration.setBrush(background);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (border.width <= 0 && !border.isRounded()) {
        configuration.setPen(Qt::NoPen);
        painter->drawRects(&rect, 1);
    } else {
        drawBorder(painter, rect, border);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void drawBorderedBackground(QPaintDevice *device, const QRectF &rect, const QBrush &background, const Border &border)
{
    if (!device)
        return;
    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawBorderedBackground(&painter, rect, background, border);
}

void drawBorderedPixmap(QPainter *painter, const QPointF &position, const Border &border, const QPixmap &pixmap,
                        const QRectF &clip)
{
    QRectF r(position, QSizeF(logicalSizeOf(pixmap.size(), pixmap.devicePixelRatio())));
    if (!clip.isNull())
        r = r.intersected(clip);
    if (!hasArea(r))
        return;
    QPainterPath path;
    BorderEngine().render(border, r, &path);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setClipPath(path, Qt::ReplaceClip);
    painter->drawPixmap(position, pixmap);
    if (border.width > 0) {
        painter->setClipping(false);
        painter->setPen(borderPen(border));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
    }
    painter->restore();
}

QPixmap makeBorderedPixmap(const QPixmap &pixmap, const Border &border)
{
    if (pixmap.isNull())
        return pixmap;
    QPixmap result(pixmap.size());
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    drawBorderedPixmap(&painter, QPointF(0, 0), border, pixmap, QRectF());
    return result;
}

void drawDragIndicator(QPainter *painter, const QRectF &rect, const QBrush &background)
{
    const Border border(0, QBrush(Qt::gray),
                        Rounding(qRound(rect.width() * 0.75), false, Corner::TopRight | Corner::BottomRight));
    drawBorderedBackground(painter, rect, background, border);
}

namespace {

template<typename Source, typename Draw>
void placeInt(const QRect &rect, Direction direction, Qt::Alignment alignment, const Source &source,
              GeometryTools::AlignCenterHint hint, Draw draw)
{
    const double ratio = qMax(1.0, source.devicePixelRatio());
    const QSize logical = logicalSizeOf(source.size(), ratio);
    const QRect aligned = GeometryTools::alignedRect(direction, alignment, logical, rect, hint);
    const QRect visible = aligned.intersected(rect);
    if (visible.isEmpty())
        return;
    const QPoint offset = visible.topLeft() - aligned.topLeft();
    const QRect sourceRect(offset, QSize(qRound(visible.width() * ratio), qRound(visible.height() * ratio)));
    draw(QRect(visible.topLeft(), QSize(-1, -1)), sourceRect);
}

template<typename Source, typename Draw>
void placeFloat(const QRectF &rect, Direction direction, Qt::Alignment alignment, const Source &source, Draw draw)
{
    const double ratio = qMax(1.0, source.devicePixelRatio());
    const QSizeF logical = QSizeF(source.size()) / ratio;
    const QRectF aligned = GeometryFTools::alignedRect(direction, alignment, logical, rect);
    const QRectF visible = aligned.intersected(rect);
    if (!hasArea(visible))
        return;
    const QPointF offset = visible.topLeft() - aligned.topLeft();
    draw(QRectF(visible.topLeft(), QSizeF(-1, -1)), QRectF(offset, visible.size() * ratio));
}

} // namespace

void drawPixmap(QPainter *painter, const QRect &rect, Direction direction, Qt::Alignment alignment,
                const QPixmap &pixmap, GeometryTools::AlignCenterHint hint)
{
    placeInt(rect, direction, alignment, pixmap, hint,
             [&](const QRect &target, const QRect &source) { painter->drawPixmap(target, pixmap, source); });
}

void drawImage(QPainter *painter, const QRect &rect, Direction direction, Qt::Alignment alignment,
               const QImage &image, GeometryTools::AlignCenterHint hint)
{
    placeInt(rect, direction, alignment, image, hint,
             [&](const QRect &target, const QRect &source) { painter->drawImage(target, image, source); });
}

void drawPixmapF(QPainter *painter, const QRectF &rect, Direction direction, Qt::Alignment alignment,
                 const QPixmap &pixmap)
{
    placeFloat(rect, direction, alignment, pixmap,
               [&](const QRectF &target, const QRectF &source) { painter->drawPixmap(target, pixmap, source); });
}

void drawImageF(QPainter *painter, const QRectF &rect, Direction direction, Qt::Alignment alignment,
                const QImage &image)
{
    placeFloat(rect, direction, alignment, image,
               [&](const QRectF &target, const QRectF &source) { painter->drawImage(target, image, source); });
}

QPointF getHighDPIOffset(const QPointF &point)
{
    return QPointF(std::round(point.x()) - point.x(), std::round(point.y()) - point.y());
}

QPointF getHighDPIOffset(double ratio, const QTransform &transform, const QPointF &point)
{
    if (ratio == std::floor(ratio))
        return QPointF(0, 0);
    const QPointF m = transform.map(point);
    return QPointF((std::round(m.x()) - m.x()) / ratio, (std::round(m.y()) - m.y()) / ratio);
}

QPointF getHighDPIOffset(const QPainter *painter, const QPointF &point)
{
    if (!painter || !painter->device())
        return QPointF(0, 0);
    return getHighDPIOffset(scaledRatio(painter->device()), painter->deviceTransform(), point);
}

QPointF textAlignmentOffset(Qt::Alignment alignment, double ratio)
{
    if (!(alignment & (Qt::AlignHCenter | Qt::AlignVCenter)))
        return QPointF(0, 0);
    const double half = ratio < 1 ? 0.5 : 0.5 / ratio;
    return QPointF(alignment & Qt::AlignHCenter ? half : 0, alignment & Qt::AlignVCenter ? -half : 0);
}

QPointF textAlignmentOffset(Qt::Alignment alignment, const QSize &size, double ratio)
{
    const QPointF offset = textAlignmentOffset(alignment, ratio);
    return QPointF(offset.x() * (size.width() % 2), offset.y() * (size.height() % 2));
}

QPointF textAlignmentOffset(Qt::Alignment alignment, const RenderSize &renderSize, const QString &text,
                            const QFont &font)
{
    if (text.isEmpty())
        return QPointF(0, 0);
    const QSize free = renderSize.logicalSize() - QFontMetrics(font).size(Qt::TextShowMnemonic, text);
    return textAlignmentOffset(alignment, free, renderSize.ratio);
}

void drawWidget(QPainter *painter, const QRect &rect, QWidget *widget)
{
    drawWidgetDirectly(painter, rect, widget);
}

namespace {

bool canDrawWidget(QPainter *painter, const QRect &rect, QWidget *widget)
{
    return painter && widget && painter->viewport().intersects(rect) && std::fabs(painter->opacity()) > 1e-12;
}

} // namespace

void drawWidgetDirectly(QPainter *painter, const QRect &rect, QWidget *widget)
{
    if (!canDrawWidget(painter, rect, widget))
        return;
    QPoint offset = rect.topLeft();
    if (painter->opacity() >= 1.0) {
        const QPointF mapped = painter->deviceTransform().map(QPointF(rect.topLeft()))
                               / scaledRatio(painter->device());
        offset = mapped.toPoint();
    }
    widget->render(painter, offset, QRegion(0, 0, rect.width(), rect.height()), QWidget::DrawChildren);
}

void drawWidgetThroughPixmap(QPainter *painter, const QRect &rect, QWidget *widget)
{
    if (!canDrawWidget(painter, rect, widget))
        return;
    const double ratio = scaledRatio(painter->device());
    QPixmap pixmap(QSize(qRound(rect.width() * ratio), qRound(rect.height() * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter inner(&pixmap);
        inner.setRenderHints(painter->renderHints());
        widget->render(&inner, QPoint(0, 0), QRegion(0, 0, rect.width(), rect.height()), QWidget::DrawChildren);
    }
    painter->drawPixmap(rect.topLeft(), pixmap);
}

QFont defaultImageFont()
{
    FontWrapper font;
    font.setWeight(QFont::Medium).setPixelSize(16);
    return font;
}

QPixmap makePixmap(const RenderSize &renderSize, const QColor &colour)
{
    if (!renderSize.isValid())
        return QPixmap();
    QPixmap pixmap(renderSize.size);
    pixmap.setDevicePixelRatio(renderSize.ratio);
    pixmap.fill(colour);
    return pixmap;
}

QPixmap makePixmap(const QPixmap &pixmap, Qt::Alignment alignment, const RenderSize &renderSize,
                   const QColor &colour)
{
    QPixmap canvas = makePixmap(renderSize, colour);
    if (canvas.isNull() || pixmap.isNull())
        return canvas;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    const QSize logical = renderSize.logicalSize();
    const double y0 = alignment & Qt::AlignVCenter ? 0.5 / canvas.devicePixelRatio() : 0;
    const QRectF area(0, y0, logical.width(), logical.height());
    const QSizeF pixmapSize(logicalSizeOf(pixmap.size(), pixmap.devicePixelRatio()));
    painter.drawPixmap(GeometryFTools::alignedRect(Direction::LeftToRight, alignment, pixmapSize, area).topLeft(),
                       pixmap);
    return canvas;
}

QImage makeRoundedImage(const RenderSize &renderSize, const QBrush &brush)
{
    if (!renderSize.isValid())
        return QImage();
    QImage image(renderSize.size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(renderSize.ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    const QSize logical = renderSize.logicalSize();
    const double w = logical.width();
    const double h = logical.height();
    if (w == h) {
        painter.drawEllipse(QRectF(0, 0, w, w));
        return image;
    }
    const double d = qMin(w, h);
    QPainterPath path;
    if (w > h) {
        path.moveTo(d / 2, d);
        path.arcTo(QRectF(0, 0, d, d), 270, -180);
        path.lineTo(d / 2 + w - h, 0);
        path.arcTo(QRectF(w - h, 0, d, d), 90, -180);
    } else {
        path.moveTo(0, d / 2);
        path.arcTo(QRectF(0, 0, d, d), 180, -180);
        path.lineTo(d, d / 2 + h - w);
        path.arcTo(QRectF(0, h - w, d, d), 0, -180);
    }
    path.closeSubpath();
    painter.drawPath(path);
    return image;
}

QPixmap fillPixmapTransparency(const QPixmap &pixmap, const QColor &colour)
{
    if (!pixmap.hasAlphaChannel())
        return pixmap;
    QPixmap result(pixmap.size());
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    result.fill(colour);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(QRect(QPoint(0, 0), logicalSizeOf(pixmap.size(), pixmap.devicePixelRatio())), pixmap);
    return result;
}

QPixmap addOverlayPixmap(const QPixmap &base, const QPixmap &overlay, Qt::Alignment alignment, Direction direction)
{
    QPixmap result = base.copy();
    if (base.isNull() || overlay.isNull())
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    drawPixmap(&painter, QRect(QPoint(0, 0), logicalSizeOf(base.size(), base.devicePixelRatio())), direction,
               alignment, overlay, GeometryTools::AlignCenterHint::RoundUp);
    return result;
}

QPixmap makeBadgePixmap(const RenderSize &renderSize, const QBrush &background, const QString &text,
                        const QFont &font, const QBrush &textBrush, const QPointF &textOffset,
                        Qt::Alignment alignment)
{
    if (!renderSize.isValid())
        return QPixmap();
    QImage image(renderSize.size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(renderSize.ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF r(QPointF(0, 0), QSizeF(renderSize.logicalSize()));
    drawBorderedBackground(&painter, r, background, Border(0, QBrush(), Rounding(0.5, true)));
    if (!text.isEmpty()) {
        painter.setPen(QPen(textBrush, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.setFont(font);
        painter.drawText(r.translated(textOffset), int(alignment) | Qt::TextShowMnemonic | Qt::TextDontClip, text);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap makeMissedBadgePixmap(const RenderSize &renderSize, const QString &text, const QFont &font,
                              const QPointF &textOffset, Qt::Alignment alignment)
{
    return makeBadgePixmap(renderSize, QBrush(ApplicationColors::Red), text, font, QBrush(Qt::white), textOffset,
                           alignment);
}

QPixmap makeMissedBadgePixmap(const RenderSize &renderSize, const QString &text, int pixelSize,
                              Qt::Alignment alignment)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return makeMissedBadgePixmap(renderSize, text, font, textAlignmentOffset(alignment, renderSize, text, font),
                                 alignment);
}

QPixmap makeMissedBadgePixmap(const RenderSize &renderSize, const QString &text, Qt::Alignment alignment)
{
    return makeMissedBadgePixmap(renderSize, text, 11, alignment);
}

QPixmap makeTextPixmap(const RenderSize &renderSize, const QString &text, const QColor &colour, const QFont &font)
{
    if (text.isEmpty() || !renderSize.isValid())
        return QPixmap();
    QPixmap pixmap = makePixmap(renderSize, colour.isValid() ? colour : ApplicationColors::Green);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font);
    painter.setPen(QPen(QBrush(Qt::white), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF area(QPointF(0, 0), QSizeF(renderSize.logicalSize()));
    painter.drawText(area.translated(textAlignmentOffset(Qt::AlignCenter, renderSize, text, font)), Qt::AlignCenter,
                     text);
    return pixmap;
}

QPixmap makeTextPixmap(const RenderSize &renderSize, const QString &text, const QColor &colour)
{
    return makeTextPixmap(renderSize, text, colour, defaultImageFont());
}

QPixmap makeInitialsPixmap(const RenderSize &renderSize, const QString &name, const QColor &colour)
{
    return makeTextPixmap(renderSize, nameInitials(name), colour);
}

QPixmap makeInitialsPixmap(const RenderSize &renderSize, const QString &name, const QColor &colour,
                           const QFont &font)
{
    return makeTextPixmap(renderSize, nameInitials(name), colour, font);
}

QPixmap makeAvatarPlaceholderPixmap(const RenderSize &renderSize)
{
    QPixmap pixmap;
    PixmapTools::loadPermanentPixmap(&pixmap, QStringLiteral(":/View/avatar_placeholder.svg"),
                                     RenderSizeScaling(renderSize, AspectRatioMode::KeepAspectRatio));
    return pixmap;
}

QPixmap makeAvatarPlaceholderPixmap(const RenderSize &renderSize, const QString &name, const QColor &colour)
{
    if (!name.isEmpty() && !isPhoneNumber(name))
        return makeInitialsPixmap(renderSize, name, colour);
    return makeAvatarPlaceholderPixmap(renderSize);
}

QString nameInitials(const QString &name)
{
    const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString initials;
    const auto firstLetter = [](const QString &word) {
        for (const QChar c : word) {
            if (c.isLetterOrNumber())
                return QString(c.toUpper());
        }
        return QString();
    };
    if (!words.isEmpty())
        initials += firstLetter(words.first());
    if (words.size() > 1)
        initials += firstLetter(words.last());
    return initials;
}

bool isPhoneNumber(const QString &text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            digit = true;
            continue;
        }
        if (!QStringLiteral("+ -()/.").contains(c))
            return false;
    }
    return digit;
}

} // namespace PaintTools
