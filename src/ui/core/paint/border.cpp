#include "ui/core/paint/border.h"

#include "ui/core/paint/painttools.h"
#include "ui/core/style/applicationcolors.h"

bool operator==(const Border &a, const Border &b)
{
    const double dashA = a.style == Border::Dashed ? a.dash : 0;
    const double dashB = b.style == Border::Dashed ? b.dash : 0;
    const auto same = [](double x, double y) { return qFuzzyCompare(1.0 + x, 1.0 + y); };
    return a.style == b.style && same(a.width, b.width) && a.brush == b.brush && same(dashA, dashB)
           && a.rounding.relative == b.rounding.relative && same(a.rounding.radius, b.rounding.radius)
           && a.rounding.corners == b.rounding.corners;
}

BorderEngine::~BorderEngine() = default;

void BorderEngine::addCorner(QPainterPath *path, const QRectF &rect, Corner corner, const Rounding &rounding) const
{
    addCorner(path, rect, corner, rounding.radius, rounding.corners.testFlag(corner));
}

void BorderEngine::addCorner(QPainterPath *path, const QRectF &rect, Corner corner, double r, bool rounded) const
{
    if (r == 0)
        return;
    const double d = 2 * r;
    if (rounded) {
        switch (corner) {
        case Corner::TopLeft:
            path->arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
            break;
        case Corner::TopRight:
            path->arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
            break;
        case Corner::BottomRight:
            path->arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
            break;
        case Corner::BottomLeft:
            path->arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), -90, -90);
            break;
        }
        return;
    }
    switch (corner) {
    case Corner::TopLeft:
        path->lineTo(rect.topLeft());
        path->lineTo(rect.left() + r, rect.top());
        break;
    case Corner::TopRight:
        path->lineTo(rect.topRight());
        path->lineTo(rect.right(), rect.top() + r);
        break;
    case Corner::BottomRight:
        path->lineTo(rect.bottomRight());
        path->lineTo(rect.right() - r, rect.bottom());
        break;
    case Corner::BottomLeft:
        path->lineTo(rect.bottomLeft());
        path->lineTo(rect.left(), rect.bottom() - r);
        break;
    }
}

void BorderEngine::render(const Border &border, const QRectF &rect, QPainterPath *path) const
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    double r = border.rounding.radius;
    const Corners corners = border.rounding.corners;
    if (border.width <= 0 && (r <= 0 || !corners)) {
        path->addRect(rect);
        return;
    }
    const double half = border.width / 2;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    const double dash = border.style == Border::Dashed ? border.dash : 0;
    if (r <= 0 || !corners) {
        PaintTools::addDashedRect(path, inner, dash);
        return;
    }
    if (border.rounding.relative && inner.width() >= 0 && inner.height() >= 0)
        r = qMin(r, 1.0) * qMin(inner.width(), inner.height());
    if (r == 0) {
        PaintTools::addDashedRect(path, inner, dash);
        return;
    }
    const QPointF start(inner.left(), inner.top() + r);
    path->moveTo(start);
    addCorner(path, inner, Corner::TopLeft, r, corners.testFlag(Corner::TopLeft));
    PaintTools::addDashedLine(path, QLineF(inner.left() + r, inner.top(), inner.right() - r, inner.top()), dash);
    addCorner(path, inner, Corner::TopRight, r, corners.testFlag(Corner::TopRight));
    PaintTools::addDashedLine(path, QLineF(inner.right(), inner.top() + r, inner.right(), inner.bottom() - r), dash);
    addCorner(path, inner, Corner::BottomRight, r, corners.testFlag(Corner::BottomRight));
    PaintTools::addDashedLine(path, QLineF(inner.right() - r, inner.bottom(), inner.left() + r, inner.bottom()), dash);
    addCorner(path, inner, Corner::BottomLeft, r, corners.testFlag(Corner::BottomLeft));
    PaintTools::addDashedLine(path, QLineF(QPointF(inner.left(), inner.bottom() - r), start), dash);
    const QPointF current = path->currentPosition();
    if (!qFuzzyCompare(current.x(), start.x()) || !qFuzzyCompare(current.y(), start.y()))
        path->lineTo(start);
}

void BorderEngineV2::addCorner(QPainterPath *path, const QRectF &rect, Corner corner, double r, bool rounded) const
{
    if (r == 0 || !rounded || !outerCorners.testFlag(corner)) {
        BorderEngine::addCorner(path, rect, corner, r, rounded);
        return;
    }
    const double d = 2 * r;
    switch (corner) {
    case Corner::TopLeft:
        path->arcTo(QRectF(rect.left() - d, rect.top(), d, d), 0, 90);
        path->lineTo(rect.left() + r, rect.top());
        break;
    case Corner::TopRight:
        path->arcTo(QRectF(rect.right(), rect.top(), d, d), 90, 90);
        break;
    case Corner::BottomLeft:
        path->arcTo(QRectF(rect.left() - d, rect.bottom() - d, d, d), -90, 90);
        break;
    case Corner::BottomRight:
        path->arcTo(QRectF(rect.right(), rect.bottom() - d, d, d), 180, 90);
        path->lineTo(rect.right() - r, rect.bottom());
        break;
    }
}

namespace KeyboardFocusBorders {
const Border GrayBorder(2, QBrush(ApplicationColors::GrayDark), Rounding(0.2, true));
const Border GrayRoundedBorder(2, QBrush(ApplicationColors::GrayDark), Rounding(0.5, true));
const Border GreenBorder(2, QBrush(ApplicationColors::Green), Rounding(0.2, true));
const Border GreenRoundedBorder(2, QBrush(ApplicationColors::Green), Rounding(0.5, true));
const Border WhiteBorder(2, QBrush(Qt::white), Rounding(0.2, true));
const Border WhiteRoundedBorder(2, QBrush(Qt::white), Rounding(0.5, true));
} // namespace KeyboardFocusBorders
