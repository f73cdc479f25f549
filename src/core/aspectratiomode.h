#pragma once

#include <QMetaType>

// How a size is scaled into another; any value above 3 behaves as
// KeepAspectRatioByExpanding.
enum class AspectRatioMode {
    IgnoreAspectRatio = 0,
    KeepAspectRatio = 1,
    KeepAspectRatioByWidth = 2,
    KeepAspectRatioByHeight = 3,
    KeepAspectRatioByExpanding = 4,
};

Q_DECLARE_METATYPE(AspectRatioMode)
