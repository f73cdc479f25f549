#include "ui/core/images/imagesize.h"

QString toString(ImageSize size)
{
    static const char *const names[] = {"thumbnail", "xsmall", "small", "medium", "large", "xlarge", "original"};
    const int index = static_cast<int>(size);
    return index >= 0 && index <= 6 ? QString::fromLatin1(names[index]) : QString();
}

namespace ImageSizeHelper {

ImageSize fromQSize(const QSize &size)
{
    if (size.width() < 0 || size.height() < 0)
        return ImageSize::Original;
    const int m = qMax(size.width(), size.height());
    if (m <= 36)
        return ImageSize::Thumbnail;
    if (m <= 60)
        return ImageSize::XSmall;
    if (m <= 100)
        return ImageSize::Small;
    if (m <= 150)
        return ImageSize::Medium;
    if (m <= 250)
        return ImageSize::Large;
    if (m <= 500)
        return ImageSize::XLarge;
    return ImageSize::Original;
}

ImageSize optimalForKiv(const QSize &size)
{
    const auto inRange = [](int v) { return v >= 0 && v <= 100; };
    return inRange(size.width()) && inRange(size.height()) ? ImageSize::Small : ImageSize::Original;
}

ImageSize optimalForKiv(ImageSize size)
{
    switch (size) {
    case ImageSize::Thumbnail:
    case ImageSize::XSmall:
    case ImageSize::Small:
        return ImageSize::Small;
    default:
        return ImageSize::Original;
    }
}

} // namespace ImageSizeHelper
