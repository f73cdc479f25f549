#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// The union of a list of rectangles, for hit tests; may be empty.
class RegionF
{
public:
    RegionF() = default;
    explicit RegionF(const QList<QRectF> &rects)
        : rects(rects)
    {
    }

    bool contains(int x, int y) const;
    bool contains(const QPointF &point) const;
    void translate(int dx, int dy);
    void translate(const QPointF &offset);

    QList<QRectF> rects;
};
