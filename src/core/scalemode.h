#pragma once

#include <QMetaType>

// How a picture is scaled into its label; the label gives the meaning.
enum class ScaleMode : int {
    NoScaling = 0,
    IgnoreAspectRatio = 1,
    KeepAspectRatio = 2,
    FitToWidth = 3,
    FitToHeight = 4,
    KeepAspectRatioByExpanding = 5,
};

Q_DECLARE_METATYPE(ScaleMode)
