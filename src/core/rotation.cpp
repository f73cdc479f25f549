#include "core/rotation.h"

double rotationAngle(Rotation rotation)
{
    switch (rotation) {
    case Rotation::Rotate90:
        return 90.0;
    case Rotation::Rotate180:
        return 180.0;
    case Rotation::Rotate270:
        return 270.0;
    case Rotation::None:
        break;
    }
    return 0.0;
}
