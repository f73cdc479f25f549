#include "ui/core/images/rendersize.h"

#include <QHash>

#include <cfloat>
#include <cmath>

namespace {

int roundInt(double value)
{
    return int(std::lround(value));
}

bool sameRatio(double a, double b)
{
    return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * DBL_EPSILON;
}

QSize fit(const QSize &f, const QSize &t, AspectRatioMode mode)
{
    const qint64 w = qint64(t.height()) * f.width() / f.height();
    const qint64 h = qint64(t.width()) * f.height() / f.width();
    switch (mode) {
    case AspectRatioMode::KeepAspectRatio:
        return w <= t.width() ? QSize(int(w), t.height()) : QSize(t.width(), int(h));
    case AspectRatioMode::KeepAspectRatioByWidth:
        return QSize(t.width(), int(h));
    case AspectRatioMode::KeepAspectRatioByHeight:
        return QSize(int(w), t.height());
    default:
        return w >= t.width() ? QSize(int(w), t.height()) : QSize(t.width(), int(h));
    }
}

QSize chosen(const QSize &f, const QSize &t, AspectRatioMode mode, UsagePolicy policy)
{
    if (policy == UsagePolicy::Never
        || (policy == UsagePolicy::ShrinkOnly && t.width() >= f.width() && t.height() >= f.height()))
        return f;
    if (f.width() == 0 || f.height() == 0)
        return t;
    return fit(f, t, mode);
}

quint32 mix(quint32 seed, quint32 value)
{
    return seed ^ (value + 0x9E3779B9u + (seed << 6) + (seed >> 2));
}

} // namespace

QSize RenderSize::logicalSize() const
{
    if (ratio <= 0)
        return size;
    return QSize(roundInt(size.width() / ratio), roundInt(size.height() / ratio));
}

RenderSize RenderSize::fromLayoutSize(const QSize &layoutSize, double ratio)
{
    return RenderSize(QSize(roundInt(layoutSize.width() * ratio), roundInt(layoutSize.height() * ratio)), ratio);
}

RenderSize RenderSizeScaling::scaledSize(const RenderSize &from, const RenderSize &to, AspectRatioMode mode,
                                         UsagePolicy policy)
{
    if (mode == AspectRatioMode::IgnoreAspectRatio || !from.isValid())
        return to;
    if (sameRatio(from.ratio, to.ratio))
        return RenderSize(chosen(from.size, to.size, mode, policy), to.ratio);
    const QSize f = from.logicalSize();
    const QSize t = to.logicalSize();
    const QSize l = chosen(f, t, mode, policy);
    return RenderSize(QSize(roundInt(l.width() * to.ratio), roundInt(l.height() * to.ratio)), to.ratio);
}

quint32 RenderSizeScaling::hash() const
{
    const quint32 sizeHash = mix(mix(0, quint32(renderSize.size.height())), quint32(renderSize.size.width()));
    const quint32 renderHash = mix(mix(0, sizeHash), quint32(qHash(renderSize.ratio)));
    return mix(mix(mix(0, renderHash), quint32(aspectRatioMode)), quint32(usagePolicy));
}
