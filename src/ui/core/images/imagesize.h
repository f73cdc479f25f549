#pragma once

#include <QSize>
#include <QString>

// The named sizes in which the PBX offers pictures.
enum class ImageSize : int {
    Thumbnail = 0,
    XSmall = 1,
    Small = 2,
    Medium = 3,
    Large = 4,
    XLarge = 5,
    Original = 6,
};

// The stored text; "" for a value outside the enumeration.
QString toString(ImageSize size);

namespace ImageSizeHelper {
ImageSize fromQSize(const QSize &size);
// The size to request from the PBX (only Small or Original are asked for).
ImageSize optimalForKiv(const QSize &size);
ImageSize optimalForKiv(ImageSize size);
} // namespace ImageSizeHelper
