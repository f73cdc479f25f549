#include "core/sizescale.h"

namespace {

QSize byWidth(const QSize &from, const QSize &to)
{
    return QSize(to.width(), int(qint64(from.height()) * to.width() / from.width()));
}

QSize byHeight(const QSize &from, const QSize &to)
{
    return QSize(int(qint64(from.width()) * to.height() / from.height()), to.height());
}

} // namespace

SizeScale SizeScale::fromSize(const QSize &from, const QSize &to, AspectRatioMode mode)
{
    if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0 || from == to)
        return SizeScale();
    QSize target;
    switch (mode) {
    case AspectRatioMode::IgnoreAspectRatio:
        target = to;
        break;
    case AspectRatioMode::KeepAspectRatioByWidth:
        target = byWidth(from, to);
        break;
    case AspectRatioMode::KeepAspectRatioByHeight:
        target = byHeight(from, to);
        break;
    case AspectRatioMode::KeepAspectRatio: {
        const QSize height = byHeight(from, to);
        target = height.width() <= to.width() ? height : byWidth(from, to);
        break;
    }
    default: {
        const QSize height = byHeight(from, to);
        target = height.width() >= to.width() ? height : byWidth(from, to);
        break;
    }
    }
    if (target.width() < 2)
        target.setWidth(1);
    if (target.height() < 2)
        target.setHeight(1);
    if (target == from)
        return SizeScale();
    SizeScale scale;
    scale.horizontal = double(target.width()) / from.width();
    scale.vertical = double(target.height()) / from.height();
    return scale;
}
