#include "core/geometrytools.h"

#include <algorithm>
#include <cmath>

namespace GeometryTools {

namespace {

int half(int value, AlignCenterHint hint)
{
    if (hint == AlignCenterHint::RoundUp)
        return int(std::lround(value / 2.0));
    return value / 2;
}

// The start of a span of extent inside [boundsStart, boundsStart + boundsExtent).
int placed(int start, int extent, int boundsStart, int boundsExtent)
{
    if (extent <= boundsExtent)
        return std::clamp(start, boundsStart, boundsStart + boundsExtent - extent);
    return boundsStart + int(std::floor((boundsExtent - extent) / 2.0));
}

} // namespace

Qt::Alignment visualAlignment(Direction direction, Qt::Alignment alignment)
{
    switch (direction) {
    case Direction::RightToLeft:
        return alignment ^ (Qt::AlignLeft | Qt::AlignRight);
    case Direction::BottomToTop:
        return alignment ^ (Qt::AlignTop | Qt::AlignBottom);
    default:
        return alignment;
    }
}

int alignedHOffset(Qt::Alignment alignment, int freeWidth, AlignCenterHint hint)
{
    if (alignment & Qt::AlignHCenter)
        return half(freeWidth, hint);
    if (alignment & Qt::AlignRight)
        return freeWidth;
    return 0;
}

int alignedVOffset(Qt::Alignment alignment, int freeHeight, AlignCenterHint hint)
{
    if (alignment & Qt::AlignVCenter)
        return half(freeHeight, hint);
    if (alignment & Qt::AlignBottom)
        return freeHeight;
    return 0;
}

QLine alignedLine(Qt::Alignment alignment, Qt::Orientation orientation, const QRect &rect, AlignCenterHint hint)
{
    if (orientation == Qt::Horizontal) {
        const int y = rect.top() + alignedVOffset(alignment, rect.height(), hint);
        return QLine(rect.left(), y, rect.right(), y);
    }
    const int x = rect.left() + alignedHOffset(alignment, rect.width(), hint);
    return QLine(x, rect.top(), x, rect.bottom());
}

QRect alignedRect(Direction direction, Qt::Alignment alignment, const QSize &size, const QRect &rect,
                  AlignCenterHint hint)
{
    const Qt::Alignment visual = visualAlignment(direction, alignment);
    const int x = rect.left() + alignedHOffset(visual, rect.width() - size.width(), hint);
    const int y = rect.top() + alignedVOffset(visual, rect.height() - size.height(), hint);
    return QRect(QPoint(x, y), size);
}

QRect visualRect(Direction direction, const QRect &outer, const QRect &inner)
{
    QRect result = inner;
    if (direction == Direction::RightToLeft) {
        const int outerEnd = outer.left() + outer.width();
        const int innerEnd = inner.left() + inner.width();
        result.moveLeft(outer.left() + (outerEnd - innerEnd));
    } else if (direction == Direction::BottomToTop) {
        const int outerEnd = outer.top() + outer.height();
        const int innerEnd = inner.top() + inner.height();
        result.moveTop(outer.top() + (outerEnd - innerEnd));
    }
    return result;
}

QPoint visualPosition(Direction direction, const QRect &outer, const QPoint &point)
{
    if (direction == Direction::RightToLeft)
        return QPoint(outer.right() - point.x(), point.y());
    if (direction == Direction::BottomToTop)
        return QPoint(point.x(), outer.bottom() - point.y());
    return point;
}

Qt::Edge visualEdge(Qt::Orientation orientation, LogicalPosition position)
{
    if (position == LogicalPosition::Start)
        return orientation == Qt::Horizontal ? Qt::LeftEdge : Qt::TopEdge;
    return orientation == Qt::Horizontal ? Qt::RightEdge : Qt::BottomEdge;
}

int visualPosition(const QRect &rect, Qt::Edge edge)
{
    switch (edge) {
    case Qt::TopEdge:
        return rect.top();
    case Qt::LeftEdge:
        return rect.left();
    case Qt::RightEdge:
        return rect.right() + 1;
    case Qt::BottomEdge:
        return rect.bottom() + 1;
    }
    return 0;
}

void translateRect(QRect &rect, const QRect &bounds)
{
    rect.moveTo(placed(rect.left(), rect.width(), bounds.left(), bounds.width()),
                placed(rect.top(), rect.height(), bounds.top(), bounds.height()));
}

QRect translatedRect(const QRect &rect, const QRect &bounds)
{
    QRect result = rect;
    translateRect(result, bounds);
    return result;
}

} // namespace GeometryTools
