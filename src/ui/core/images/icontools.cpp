#include "ui/core/images/icontools.h"

#include "ui/core/images/icondata.h"
#include "ui/core/uiresources.h"

#include <QFileInfo>
#include <QPixmap>

#include <cmath>

namespace IconTools {

QSize actualSize(const QIcon &icon, const QSize &size)
{
    const QSize a = icon.actualSize(size, QIcon::Normal, QIcon::Off);
    if (size.height() <= a.height() || a.height() <= 0)
        return a;
    const int f = size.height() / a.height();
    return QSize(a.width() * f, a.height() * f);
}

QPixmap iconPixmap(const QIcon &icon, const RenderSize &renderSize, QIcon::Mode mode, QIcon::State state)
{
    QPixmap pixmap = icon.pixmap(renderSize.size, mode, state);
    if (!pixmap.isNull())
        pixmap.setDevicePixelRatio(renderSize.ratio);
    return pixmap;
}

bool loadIcon(QIcon *icon, const QString &path)
{
    if (path.isEmpty() || !icon)
        return false;
    initToolkitResources();
    QIcon cached;
    if (IconCache::find(path, &cached)) {
        *icon = cached;
        return true;
    }
    // QIcon accepts any path and only fails when painting: a missing file is
    // reported here, once per lookup.
    if (!QFileInfo::exists(path)) {
        qWarning("IconTools::loadIcon: icon file(%s) not found", qPrintable(path));
        return false;
    }
    QIcon loaded(path);
    if (loaded.isNull())
        return false;
    *icon = loaded;
    IconCache::insert(path, loaded);
    return true;
}

QIcon loadIcon(const QString &path)
{
    QIcon icon;
    loadIcon(&icon, path);
    return icon;
}

} // namespace IconTools
