#pragma once

#include "core/direction.h"
#include "core/logicalposition.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>

// Integer geometry: placing rectangles by alignment and layout direction,
// mirroring and keeping rectangles inside bounds. Pure functions.
namespace GeometryTools {

// How an odd free space is halved for centring: RoundDown truncates,
// RoundUp rounds halves away from zero (5 gives 2 or 3).
enum class AlignCenterHint {
    RoundDown = 0,
    RoundUp = 1,
};

Qt::Alignment visualAlignment(Direction direction, Qt::Alignment alignment);
int alignedHOffset(Qt::Alignment alignment, int freeWidth, AlignCenterHint hint = AlignCenterHint::RoundDown);
int alignedVOffset(Qt::Alignment alignment, int freeHeight, AlignCenterHint hint = AlignCenterHint::RoundDown);
QLine alignedLine(Qt::Alignment alignment, Qt::Orientation orientation, const QRect &rect,
                  AlignCenterHint hint = AlignCenterHint::RoundDown);
QRect alignedRect(Direction direction, Qt::Alignment alignment, const QSize &size, const QRect &rect,
                  AlignCenterHint hint = AlignCenterHint::RoundDown);
QRect visualRect(Direction direction, const QRect &outer, const QRect &inner);
QPoint visualPosition(Direction direction, const QRect &outer, const QPoint &point);
Qt::Edge visualEdge(Qt::Orientation orientation, LogicalPosition position);
int visualPosition(const QRect &rect, Qt::Edge edge);
// Moves rect, keeping its size, inside bounds; a rect too large for an axis
// is centred on it.
void translateRect(QRect &rect, const QRect &bounds);
QRect translatedRect(const QRect &rect, const QRect &bounds);

} // namespace GeometryTools
