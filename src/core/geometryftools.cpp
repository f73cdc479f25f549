#include "core/geometryftools.h"

#include "core/geometrytools.h"

namespace GeometryFTools {

double alignedHOffset(Qt::Alignment alignment, double freeWidth)
{
    if (alignment & Qt::AlignHCenter)
        return freeWidth / 2.0;
    if (alignment & Qt::AlignRight)
        return freeWidth;
    return 0.0;
}

double alignedVOffset(Qt::Alignment alignment, double freeHeight)
{
    if (alignment & Qt::AlignVCenter)
        return freeHeight / 2.0;
    if (alignment & Qt::AlignBottom)
        return freeHeight;
    return 0.0;
}

QLineF alignedLine(Qt::Alignment alignment, Qt::Orientation orientation, const QRectF &rect)
{
    if (orientation == Qt::Horizontal) {
        const double y = rect.top() + alignedVOffset(alignment, rect.height());
        return QLineF(rect.left(), y, rect.left() + rect.width(), y);
    }
    const double x = rect.left() + alignedHOffset(alignment, rect.width());
    return QLineF(x, rect.top(), x, rect.top() + rect.height());
}

QRectF alignedRect(Direction direction, Qt::Alignment alignment, const QSizeF &size, const QRectF &rect)
{
    const Qt::Alignment visual = GeometryTools::visualAlignment(direction, alignment);
    const double x = rect.left() + alignedHOffset(visual, rect.width() - size.width());
    const double y = rect.top() + alignedVOffset(visual, rect.height() - size.height());
    return QRectF(QPointF(x, y), size);
}

QRectF visualRect(Direction direction, const QRectF &outer, const QRectF &inner)
{
    QRectF result = inner;
    if (direction == Direction::RightToLeft)
        result.moveLeft(outer.left() + (outer.left() + outer.width() - (inner.left() + inner.width())));
    else if (direction == Direction::BottomToTop)
        result.moveTop(outer.top() + (outer.top() + outer.height() - (inner.top() + inner.height())));
    return result;
}

} // namespace GeometryFTools
