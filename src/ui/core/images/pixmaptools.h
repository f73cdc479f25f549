#pragma once

#include "ui/core/images/rendersize.h"

#include <QBitmap>
#include <QPixmap>

// Pixmaps loaded from files at a wanted size, kept in Qt's pixmap cache
// under keys that describe file and scaling. Any thread; only the GUI thread
// reads and fills the cache.
namespace PixmapTools {

QPixmap scaledPixmap(const QPixmap &pixmap, const RenderSizeScaling &scaling,
                     Qt::TransformationMode mode = Qt::SmoothTransformation);
bool loadPixmap(const QString &key, QPixmap *pixmap, const QString &path, const RenderSizeScaling &scaling,
                const char *format = nullptr, Qt::ImageConversionFlags flags = Qt::AutoColor);
// The key changes with the file's modification time and size.
bool loadPixmap(QPixmap *pixmap, const QString &path, const RenderSizeScaling &scaling,
                const char *format = nullptr, Qt::ImageConversionFlags flags = Qt::AutoColor);
// For resources that never change while the process runs.
bool loadPermanentPixmap(QPixmap *pixmap, const QString &path, const RenderSizeScaling &scaling,
                         const char *format = nullptr, Qt::ImageConversionFlags flags = Qt::AutoColor);
QPixmap loadPermanentPixmap(const QString &path, const RenderSize &size, const char *format = nullptr,
                            Qt::ImageConversionFlags flags = Qt::AutoColor);
QBitmap createHeuristicMask(const QPixmap &pixmap, bool clipTight = true);

} // namespace PixmapTools
