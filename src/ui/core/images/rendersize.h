#pragma once

#include "core/aspectratiomode.h"

#include <QMetaType>
#include <QSize>
#include <QString>

#include <functional>

// A size in device pixels with its device pixel ratio.
class RenderSize
{
public:
    RenderSize() = default;
    RenderSize(const QSize &size, double ratio)
        : size(size)
        , ratio(ratio)
    {
    }

    bool isValid() const { return size.width() >= 0 && size.height() >= 0; }
    // Each side divided by the ratio, rounded to nearest.
    QSize logicalSize() const;
    // Each side of a layout size multiplied by the ratio, rounded to nearest.
    static RenderSize fromLayoutSize(const QSize &layoutSize, double ratio);

    friend bool operator==(const RenderSize &a, const RenderSize &b) { return a.size == b.size && a.ratio == b.ratio; }
    friend bool operator!=(const RenderSize &a, const RenderSize &b) { return !(a == b); }

    QSize size = QSize(-1, -1);
    double ratio = 1.0;
};

// When a target size is applied to a source.
enum class UsagePolicy : int {
    Never = 0,      // keep the source's logical size
    ShrinkOnly = 1, // only when the source is larger in width or height
    Always = 2,
};

// A wanted size in logical pixels.
class SizeScaling
{
public:
    SizeScaling() = default;
    SizeScaling(const QSize &size, AspectRatioMode mode = AspectRatioMode::IgnoreAspectRatio,
                UsagePolicy policy = UsagePolicy::Always)
        : size(size)
        , aspectRatioMode(mode)
        , usagePolicy(policy)
    {
    }

    QSize size = QSize(-1, -1);
    AspectRatioMode aspectRatioMode = AspectRatioMode::IgnoreAspectRatio;
    UsagePolicy usagePolicy = UsagePolicy::Always;
};

// A wanted size in device pixels; also the size function of an image
// transformation (from the source's render size to the one wanted).
class RenderSizeScaling
{
public:
    RenderSizeScaling() = default;
    RenderSizeScaling(const RenderSize &renderSize, AspectRatioMode mode = AspectRatioMode::IgnoreAspectRatio,
                      UsagePolicy policy = UsagePolicy::Always)
        : renderSize(renderSize)
        , aspectRatioMode(mode)
        , usagePolicy(policy)
    {
    }

    static RenderSize scaledSize(const RenderSize &from, const RenderSize &to, AspectRatioMode mode,
                                 UsagePolicy policy);
    RenderSize operator()(const RenderSize &from) const
    {
        return scaledSize(from, renderSize, aspectRatioMode, usagePolicy);
    }
    bool hasSize() const { return renderSize.size.width() >= 0 && renderSize.size.height() >= 0; }
    // The hash written into pixmap cache keys.
    quint32 hash() const;

    RenderSize renderSize;
    AspectRatioMode aspectRatioMode = AspectRatioMode::IgnoreAspectRatio;
    UsagePolicy usagePolicy = UsagePolicy::Always;
};

// A function from a source render size to the wanted one, with a key that
// identifies it so equal requests can be merged.
class RenderSizeTransform
{
public:
    RenderSizeTransform() = default;
    RenderSizeTransform(std::function<RenderSize(const RenderSize &)> function, const QString &key)
        : function(std::move(function))
        , key(key)
    {
    }
    explicit operator bool() const { return bool(function); }
    RenderSize operator()(const RenderSize &size) const { return function ? function(size) : size; }

    std::function<RenderSize(const RenderSize &)> function;
    QString key;
};

Q_DECLARE_METATYPE(RenderSize)
