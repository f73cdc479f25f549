#pragma once

#include "ui/core/images/rendersize.h"

#include <QIcon>
#include <QSize>

// Icon loading through the icon cache, sizing and rendering. GUI thread.
namespace IconTools {
// Small icons grow by whole multiples only.
QSize actualSize(const QIcon &icon, const QSize &size);
QPixmap iconPixmap(const QIcon &icon, const RenderSize &renderSize, QIcon::Mode mode = QIcon::Normal,
                   QIcon::State state = QIcon::Off);
// False (icon unchanged) for an empty path or a file that gives no icon.
bool loadIcon(QIcon *icon, const QString &path);
QIcon loadIcon(const QString &path);
} // namespace IconTools
