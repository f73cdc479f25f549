#pragma once

#include <QMetaType>

// Layout direction of painted content: RightToLeft mirrors horizontally,
// BottomToTop vertically; the other two leave geometry unchanged.
enum class Direction {
    LeftToRight = 0,
    RightToLeft = 1,
    TopToBottom = 2,
    BottomToTop = 3,
};

Q_DECLARE_METATYPE(Direction)
