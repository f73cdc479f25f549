#pragma once

#include <QMetaType>

// How rows are checked: one at a time, one that cannot be unchecked, or
// several. Shared by the check models and the check views and button groups
// of the user interface; declared here so that the core registration can
// register it.
enum class CheckMode : int {
    Single = 0,
    SingleStrong = 1,
    Multi = 2,
};

Q_DECLARE_METATYPE(CheckMode)
