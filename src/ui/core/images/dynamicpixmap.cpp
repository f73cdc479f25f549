#include "ui/core/images/dynamicpixmap.h"

#include "ui/core/images/pixmaptools.h"

#include <QSharedData>

#include <cfloat>
#include <cmath>
#include <optional>

class DynamicPixmapPrivate : public QSharedData
{
public:
    QString fileName;
    QPixmap originalPixmap;
    SizeScaling sizeScaling;
    std::optional<QPixmap> cachedPixmap;
};

namespace {

bool sameScaling(const SizeScaling &a, const SizeScaling &b)
{
    return a.size == b.size && a.aspectRatioMode == b.aspectRatioMode && a.usagePolicy == b.usagePolicy;
}

} // namespace

DynamicPixmap::DynamicPixmap()
    : d(new DynamicPixmapPrivate)
{
}

DynamicPixmap::DynamicPixmap(const QString &fileName, const SizeScaling &scaling)
    : DynamicPixmap()
{
    d->fileName = fileName;
    d->sizeScaling = scaling;
}

DynamicPixmap::DynamicPixmap(const QPixmap &pixmap, const SizeScaling &scaling)
    : DynamicPixmap()
{
    d->originalPixmap = pixmap;
    d->sizeScaling = scaling;
}

DynamicPixmap::DynamicPixmap(const DynamicPixmap &other) = default;
DynamicPixmap &DynamicPixmap::operator=(const DynamicPixmap &other) = default;
DynamicPixmap::~DynamicPixmap() = default;

bool DynamicPixmap::isValid() const
{
    return (!d->fileName.isEmpty() || !d->originalPixmap.isNull()) && d->sizeScaling.size.width() >= 0
           && d->sizeScaling.size.height() >= 0;
}

QString DynamicPixmap::fileName() const
{
    return d->fileName;
}

void DynamicPixmap::setFileName(const QString &fileName)
{
    if (fileName == d->fileName)
        return;
    d->fileName = fileName;
    d->originalPixmap = QPixmap();
    d->cachedPixmap.reset();
}

QPixmap DynamicPixmap::originalPixmap() const
{
    return d->originalPixmap;
}

void DynamicPixmap::setOriginalPixmap(const QPixmap &pixmap)
{
    if (pixmap.cacheKey() == d->originalPixmap.cacheKey())
        return;
    d->originalPixmap = pixmap;
    d->fileName = QString();
    d->cachedPixmap.reset();
}

SizeScaling DynamicPixmap::sizeScaling() const
{
    return d->sizeScaling;
}

void DynamicPixmap::setSizeScaling(const SizeScaling &scaling)
{
    if (sameScaling(scaling, d->sizeScaling))
        return;
    d->sizeScaling = scaling;
    d->cachedPixmap.reset();
}

QPixmap DynamicPixmap::pixmap(double ratio) const
{
    // The cache is shared by copies made before the call: written through
    // the const private without detaching.
    DynamicPixmapPrivate *p = const_cast<DynamicPixmapPrivate *>(d.constData());
    if (p->cachedPixmap) {
        const QPixmap &cached = *p->cachedPixmap;
        const double have = qMax(1.0, cached.devicePixelRatio());
        if (cached.isNull() || std::fabs(have - ratio) <= DBL_EPSILON * qMax(std::fabs(have), std::fabs(ratio)))
            return cached;
    }
    QPixmap result;
    const QSize size = p->sizeScaling.size;
    const bool hasSource = !p->fileName.isEmpty() || !p->originalPixmap.isNull();
    if (hasSource && size.width() >= 0 && size.height() >= 0) {
        const double r = qMax(1.0, ratio);
        const RenderSizeScaling target(RenderSize(QSize(qRound(size.width() * r), qRound(size.height() * r)), r),
                                       p->sizeScaling.aspectRatioMode, p->sizeScaling.usagePolicy);
        if (!p->fileName.isEmpty())
            PixmapTools::loadPermanentPixmap(&result, p->fileName, target);
        else
            result = PixmapTools::scaledPixmap(p->originalPixmap, target, Qt::SmoothTransformation);
    }
    p->cachedPixmap = result;
    return result;
}

bool operator==(const DynamicPixmap &a, const DynamicPixmap &b)
{
    if (a.d.constData() == b.d.constData())
        return true;
    return a.d->fileName == b.d->fileName && a.d->originalPixmap.cacheKey() == b.d->originalPixmap.cacheKey()
           && sameScaling(a.d->sizeScaling, b.d->sizeScaling);
}
