#pragma once

#include <QMetaType>

// A position along an orientation.
enum class LogicalPosition {
    Start = 0,
    End = 1,
};

Q_DECLARE_METATYPE(LogicalPosition)
