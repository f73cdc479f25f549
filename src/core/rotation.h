#pragma once

#include <QMetaType>

// A turn of an image in quarter turns, clockwise.
enum class Rotation : int {
    None = 0,
    Rotate90 = 1,
    Rotate180 = 2,
    Rotate270 = 3,
};

Q_DECLARE_METATYPE(Rotation)

// 90.0, 180.0 or 270.0 degrees for the quarter turns; 0.0 for anything else.
double rotationAngle(Rotation rotation);
