#pragma once

#include <QBrush>
#include <QFlags>
#include <QPainterPath>
#include <QRectF>

enum class Corner {
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 4,
    BottomRight = 8,
};
Q_DECLARE_FLAGS(Corners, Corner)
Q_DECLARE_OPERATORS_FOR_FLAGS(Corners)

// How the corners of an outline are rounded; a relative radius is a
// fraction (at most 1) of the smaller side.
class Rounding
{
public:
    Rounding() = default;
    Rounding(double radius, bool relative = false, Corners corners = Corners(15))
        : relative(relative)
        , radius(radius)
        , corners(corners)
    {
    }
    bool isRounded() const { return radius > 0 && corners; }

    bool relative = false;
    double radius = 0;
    Corners corners = Corners(15);
};

// The one description of every outline the user interface paints.
class Border
{
public:
    enum Style : qint32 {
        Solid = 0,
        Dashed = 1,
    };

    Border() = default;
    Border(double width, const QBrush &brush, const Rounding &rounding = Rounding(), Style style = Solid,
           double dash = 0)
        : style(style)
        , width(width)
        , dash(dash)
        , brush(brush)
        , rounding(rounding)
    {
    }

    bool isRounded() const { return rounding.isRounded(); }
    friend bool operator==(const Border &a, const Border &b);
    friend bool operator!=(const Border &a, const Border &b) { return !(a == b); }

    Style style = Solid;
    double width = 0;
    double dash = 0;
    QBrush brush;
    Rounding rounding;
};

// Turns a border into the path of its stroke's centre line.
class BorderEngine
{
public:
    virtual ~BorderEngine();
    virtual void render(const Border &border, const QRectF &rect, QPainterPath *path) const;
    virtual void addCorner(QPainterPath *path, const QRectF &rect, Corner corner, double radius, bool rounded) const;
    void addCorner(QPainterPath *path, const QRectF &rect, Corner corner, const Rounding &rounding) const;
};

// Draws the chosen corners as outward flares, as a tab merging into the
// surface below it.
class BorderEngineV2 : public BorderEngine
{
public:
    explicit BorderEngineV2(Corners outerCorners = {})
        : outerCorners(outerCorners)
    {
    }
    using BorderEngine::addCorner;
    void addCorner(QPainterPath *path, const QRectF &rect, Corner corner, double radius, bool rounded) const override;

    Corners outerCorners;
};

namespace KeyboardFocusBorders {
extern const Border GrayBorder;
extern const Border GrayRoundedBorder;
extern const Border GreenBorder;
extern const Border GreenRoundedBorder;
extern const Border WhiteBorder;
extern const Border WhiteRoundedBorder;
} // namespace KeyboardFocusBorders
