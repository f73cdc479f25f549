#include "core/regionf.h"

bool RegionF::contains(int x, int y) const
{
    return contains(QPointF(x, y));
}

bool RegionF::contains(const QPointF &point) const
{
    for (const QRectF &rect : rects) {
        if (rect.contains(point))
            return true;
    }
    return false;
}

void RegionF::translate(int dx, int dy)
{
    translate(QPointF(dx, dy));
}

void RegionF::translate(const QPointF &offset)
{
    for (QRectF &rect : rects)
        rect.translate(offset);
}
