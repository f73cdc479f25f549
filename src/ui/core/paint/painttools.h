#pragma once

#include "ui/core/images/rendersize.h"
#include "ui/core/paint/border.h"

#include "core/direction.h"
#include "core/geometrytools.h"

#include <QImage>
#include <QLineF>
#include <QPixmap>

class QPainter;
class QPaintDevice;
class QWidget;

// The toolkit's free drawing functions: borders, dashed outlines, pixmaps
// placed on whole device pixels, widgets painted into another painter and
// the small generated pixmaps (badges, initials, tiles). GUI thread unless
// only images are involved.
namespace PaintTools {

void addDashedLine(QPainterPath *path, const QLineF &line, double dash);
void addDashedRect(QPainterPath *path, const QRectF &rect, double dash);
void drawDashedLine(QPainter *painter, const QLineF &line, double dash);
void drawDashedRect(QPainter *painter, const QRectF &rect, double dash);

QPen borderPen(const Border &border);
void drawBorder(QPainter *painter, const QRectF &rect, const Border &border);
void drawKeyboardFocusBorder(QPainter *painter, const QRectF &rect, const Border &border);
void drawBorderedBackground(QPainter *painter, const QRectF &rect, const QBrush &background, const Border &border);
void drawBorderedBackground(QPaintDevice *device, const QRectF &rect, const QBrush &background, const Border &border);
void drawBorderedPixmap(QPainter *painter, const QPointF &position, const Border &border, const QPixmap &pixmap,
                        const QRectF &clip = QRectF());
QPixmap makeBorderedPixmap(const QPixmap &pixmap, const Border &border);
void drawDragIndicator(QPainter *painter, const QRectF &rect, const QBrush &background);

void drawPixmap(QPainter *painter, const QRect &rect, Direction direction, Qt::Alignment alignment,
                const QPixmap &pixmap,
                GeometryTools::AlignCenterHint hint = GeometryTools::AlignCenterHint::RoundDown);
void drawImage(QPainter *painter, const QRect &rect, Direction direction, Qt::Alignment alignment,
               const QImage &image, GeometryTools::AlignCenterHint hint = GeometryTools::AlignCenterHint::RoundDown);
void drawPixmapF(QPainter *painter, const QRectF &rect, Direction direction, Qt::Alignment alignment,
                 const QPixmap &pixmap);
void drawImageF(QPainter *painter, const QRectF &rect, Direction direction, Qt::Alignment alignment,
                const QImage &image);

QPointF getHighDPIOffset(const QPointF &point);
QPointF getHighDPIOffset(double ratio, const QTransform &transform, const QPointF &point);
QPointF getHighDPIOffset(const QPainter *painter, const QPointF &point);
QPointF textAlignmentOffset(Qt::Alignment alignment, double ratio);
QPointF textAlignmentOffset(Qt::Alignment alignment, const QSize &size, double ratio);
QPointF textAlignmentOffset(Qt::Alignment alignment, const RenderSize &renderSize, const QString &text,
                            const QFont &font);

void drawWidget(QPainter *painter, const QRect &rect, QWidget *widget);
void drawWidgetDirectly(QPainter *painter, const QRect &rect, QWidget *widget);
void drawWidgetThroughPixmap(QPainter *painter, const QRect &rect, QWidget *widget);

QFont defaultImageFont();
QPixmap makePixmap(const RenderSize &renderSize, const QColor &colour);
QPixmap makePixmap(const QPixmap &pixmap, Qt::Alignment alignment, const RenderSize &renderSize,
                   const QColor &colour);
QImage makeRoundedImage(const RenderSize &renderSize, const QBrush &brush);
QPixmap fillPixmapTransparency(const QPixmap &pixmap, const QColor &colour);
QPixmap addOverlayPixmap(const QPixmap &base, const QPixmap &overlay, Qt::Alignment alignment,
                         Direction direction = Direction::LeftToRight);
QPixmap makeBadgePixmap(const RenderSize &renderSize, const QBrush &background, const QString &text,
                        const QFont &font, const QBrush &textBrush, const QPointF &textOffset,
                        Qt::Alignment alignment);
QPixmap makeMissedBadgePixmap(const RenderSize &renderSize, const QString &text, const QFont &font,
                              const QPointF &textOffset, Qt::Alignment alignment);
QPixmap makeMissedBadgePixmap(const RenderSize &renderSize, const QString &text, int pixelSize,
                              Qt::Alignment alignment);
QPixmap makeMissedBadgePixmap(const RenderSize &renderSize, const QString &text,
                              Qt::Alignment alignment = Qt::AlignCenter);
QPixmap makeTextPixmap(const RenderSize &renderSize, const QString &text, const QColor &colour, const QFont &font);
QPixmap makeTextPixmap(const RenderSize &renderSize, const QString &text, const QColor &colour);
QPixmap makeInitialsPixmap(const RenderSize &renderSize, const QString &name, const QColor &colour);
QPixmap makeInitialsPixmap(const RenderSize &renderSize, const QString &name, const QColor &colour,
                           const QFont &font);
QPixmap makeAvatarPlaceholderPixmap(const RenderSize &renderSize);
QPixmap makeAvatarPlaceholderPixmap(const RenderSize &renderSize, const QString &name, const QColor &colour);

// The initials of a name: the first letters of its first and last words,
// in upper case.
QString nameInitials(const QString &name);
// Whether a text reads as a phone number: digits with the usual signs
// ("+", spaces, "-", "(", ")", "/", "."), at least one digit.
bool isPhoneNumber(const QString &text);

} // namespace PaintTools
