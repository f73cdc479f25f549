#include "ui/core/images/imagetools.h"

#include <QTransform>

#include <cfloat>
#include <cmath>

namespace ImageTools {

QImage rotatedImage(const QImage &image, double angle, Qt::Axis axis)
{
    if (std::fabs(angle) <= DBL_EPSILON)
        return image.copy();
    QTransform transform;
    transform.rotate(angle, axis);
    return image.transformed(transform, Qt::FastTransformation);
}

QImage monochromizedImage(const QImage &image)
{
    return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly);
}

QImage createHeuristicMask(const QImage &image, bool clipTight)
{
    if (image.isNull())
        return QImage();
    if (image.depth() != 32)
        return image.convertToFormat(QImage::Format_RGB32).createHeuristicMask(clipTight);

    const int w = image.width();
    const int h = image.height();
    QImage mask(w, h, QImage::Format_MonoLSB);
    if (mask.isNull())
        return QImage();
    mask.setColorCount(2);
    mask.setColor(0, QColor(Qt::color0).rgba());
    mask.setColor(1, QColor(Qt::color1).rgba());
    mask.fill(1);

    const auto pixel = [&image](int x, int y) {
        return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
    };
    const auto bit = [&mask](int x, int y) { return mask.pixelIndex(x, y) != 0; };

    QRgb background = pixel(0, 0);
    if (background != pixel(w - 1, 0) && background != pixel(0, h - 1) && background != pixel(w - 1, h - 1)) {
        background = pixel(w - 1, 0);
        if (background != pixel(w - 1, h - 1) && background != pixel(0, h - 1)
            && pixel(0, h - 1) == pixel(w - 1, h - 1))
            background = pixel(w - 1, h - 1);
    }

    bool changed = true;
    while (changed) {
        changed = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!bit(x, y) || pixel(x, y) != background)
                    continue;
                const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const bool besideCleared = (x > 0 && !bit(x - 1, y)) || (x < w - 1 && !bit(x + 1, y))
                                           || (y > 0 && !bit(x, y - 1)) || (y < h - 1 && !bit(x, y + 1));
                if (border || besideCleared) {
                    mask.setPixel(x, y, 0);
                    changed = true;
                }
            }
        }
    }

    if (!clipTight) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (pixel(x, y) == background)
                    continue;
                if (x > 0)
                    mask.setPixel(x - 1, y, 1);
                if (x < w - 1)
                    mask.setPixel(x + 1, y, 1);
                if (y > 0)
                    mask.setPixel(x, y - 1, 1);
                if (y < h - 1)
                    mask.setPixel(x, y + 1, 1);
            }
        }
    }

    mask.setDotsPerMeterX(image.dotsPerMeterX());
    mask.setDotsPerMeterY(image.dotsPerMeterY());
    mask.setDevicePixelRatio(image.devicePixelRatio());
    return mask;
}

} // namespace ImageTools
