#include "ui/core/images/pixmaptools.h"

#include "ui/core/images/imagerenderer.h"
#include "ui/core/images/imagetools.h"
#include "ui/core/uiresources.h"

#include "core/threadtools.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmapCache>

namespace PixmapTools {

QPixmap scaledPixmap(const QPixmap &pixmap, const RenderSizeScaling &scaling, Qt::TransformationMode mode)
{
    if (pixmap.isNull() || !scaling.hasSize())
        return pixmap;
    const RenderSize r = RenderSizeScaling::scaledSize(RenderSize(pixmap.size(), qMax(1.0, pixmap.devicePixelRatio())),
                                                       scaling.renderSize, scaling.aspectRatioMode,
                                                       scaling.usagePolicy);
    QPixmap result = pixmap.scaled(r.size, Qt::IgnoreAspectRatio, mode);
    result.setDevicePixelRatio(r.ratio);
    return result;
}

bool loadPixmap(const QString &key, QPixmap *pixmap, const QString &path, const RenderSizeScaling &scaling,
                const char *format, Qt::ImageConversionFlags flags)
{
    if (!pixmap)
        return false;
    const bool mainThread = ThreadTools::isMainThread();
    if (mainThread && QPixmapCache::find(key, pixmap))
        return true;
    ImageTransformation transformation;
    if (scaling.hasSize())
        transformation.sizeTransform = RenderSizeTransform(scaling, QString());
    auto result = ImageRenderer::singleRender(SharedIODevice(path), ImageDecideFormat(QByteArray(format)), 0,
                                              transformation);
    if (result.hasError())
        return false;
    QImage image = result.takeValue();
    *pixmap = QPixmap::fromImage(std::move(image), flags);
    if (!mainThread)
        return !pixmap->isNull();
    if (pixmap->isNull())
        return false;
    QPixmapCache::insert(key, *pixmap);
    return true;
}

bool loadPixmap(QPixmap *pixmap, const QString &path, const RenderSizeScaling &scaling, const char *format,
                Qt::ImageConversionFlags flags)
{
    if (path.isEmpty() || !pixmap)
        return false;
    if (!scaling.hasSize())
        return pixmap->load(path, format, flags);
    const QFileInfo info(path);
    if (!info.completeSuffix().isEmpty() && !info.exists())
        return false;
    const QString key = QStringLiteral("xo_pixmap") + info.absoluteFilePath()
                        + QString::number(info.lastModified().toSecsSinceEpoch()) + QString::number(info.size())
                        + QString::number(scaling.hash());
    return loadPixmap(key, pixmap, path, scaling, format, flags);
}

bool loadPermanentPixmap(QPixmap *pixmap, const QString &path, const RenderSizeScaling &scaling,
                         const char *format, Qt::ImageConversionFlags flags)
{
    if (path.isEmpty())
        return false;
    initToolkitResources();
    const QString key = QStringLiteral("xo_permanent_pixmap") + path
                        + (scaling.hasSize() ? QString::number(scaling.hash()) : QString());
    return loadPixmap(key, pixmap, path, scaling, format, flags);
}

QPixmap loadPermanentPixmap(const QString &path, const RenderSize &size, const char *format,
                            Qt::ImageConversionFlags flags)
{
    QPixmap pixmap;
    if (!loadPermanentPixmap(&pixmap, path,
                             RenderSizeScaling(size, AspectRatioMode::KeepAspectRatio, UsagePolicy::Always), format,
                             flags))
        return QPixmap();
    return pixmap;
}

QBitmap createHeuristicMask(const QPixmap &pixmap, bool clipTight)
{
    return QBitmap::fromImage(ImageTools::createHeuristicMask(pixmap.toImage(), clipTight));
}

} // namespace PixmapTools
