#pragma once

#include <QMetaType>

// The user-interface theme. Declared here so that the core registration can
// register it; the toolkit uses this type.
enum class ThemeType : int {
    Light = 0,
    Dark = 1,
};

Q_DECLARE_METATYPE(ThemeType)
