#pragma once

#include "core/direction.h"

#include <QLineF>
#include <QRectF>
#include <QSizeF>

// The floating-point twins of GeometryTools; halves are exact.
namespace GeometryFTools {

double alignedHOffset(Qt::Alignment alignment, double freeWidth);
double alignedVOffset(Qt::Alignment alignment, double freeHeight);
QLineF alignedLine(Qt::Alignment alignment, Qt::Orientation orientation, const QRectF &rect);
QRectF alignedRect(Direction direction, Qt::Alignment alignment, const QSizeF &size, const QRectF &rect);
QRectF visualRect(Direction direction, const QRectF &outer, const QRectF &inner);

} // namespace GeometryFTools
