#pragma once

#include <QColor>

// The one set of named colours of the user interface. Widget code takes its
// colours from here; the style sheet names them by placeholders.
namespace ApplicationColors {

constexpr QRgb rgb(unsigned value)
{
    return 0xff000000u | value;
}

inline const QColor Text = QColor(rgb(0x222222));
inline const QColor Black = QColor(rgb(0x222222));
inline const QColor Background = QColor(rgb(0xffffff));
inline const QColor SelectBackground = QColor(rgb(0xe9ebeb));
inline const QColor Describe = QColor(rgb(0x7b7878));
inline const QColor DescribeLight = QColor(rgb(0xc7c7c6));
inline const QColor DescribeDark = QColor(rgb(0x636976));
inline const QColor Separator = QColor(rgb(0xe4e4e4));
inline const QColor Blue = QColor(rgb(0x3498db));
inline const QColor BlueLight = QColor(rgb(0x25aefc));
inline const QColor BlueSemiDark = QColor(rgb(0x2980b9));
inline const QColor BlueDark = QColor(rgb(0x1265a0));
inline const QColor BlueSuperDark = QColor(rgb(0x1c2634));
inline const QColor Green = QColor(rgb(0x16a849));
inline const QColor GreenLight = QColor(rgb(0xe1f1e7));
inline const QColor GreenSemiLight = QColor(rgb(0x1ec859));
inline const QColor GreenSemiDark = QColor(rgb(0x507639));
inline const QColor GreenDark = QColor(rgb(0x025f1d));
inline const QColor Red = QColor(rgb(0xe74c3c));
inline const QColor RedLight = QColor(rgb(0xff6252));
inline const QColor RedDark = QColor(rgb(0xaf2318));
inline const QColor Orange = QColor(rgb(0xe5841e));
inline const QColor OrangeLight = QColor(rgb(0xfda74d));
inline const QColor OrangeSemiLight = QColor(rgb(0xf19c00));
inline const QColor Warning = QColor(rgb(0xfcbb39));
inline const QColor Turquoise = QColor(rgb(0x65c6c4));
inline const QColor TurquoiseLight = QColor(rgb(0xbff2f2));
inline const QColor Disabled = QColor(rgb(0xcdcdcf));
inline const QColor DisabledDark = QColor(rgb(0xbfc2c8));
inline const QColor Inactive = QColor(rgb(0xaaaaaa));
inline const QColor InactiveLight = QColor(rgb(0x9d9b9b));
inline const QColor Gray = QColor(rgb(0xe3e6eb));
inline const QColor GrayDeepLight = QColor(rgb(0xf8f9fb));
inline const QColor GraySuperLight = QColor(rgb(0xf6f7f8));
inline const QColor GrayLight = QColor(rgb(0xf2f2f2));
inline const QColor GraySemiDark = QColor(rgb(0x8e8e8e));
inline const QColor GrayDark = QColor(rgb(0x383942));
inline const QColor Shadow = QColor(rgb(0xd4d2d3));
inline const QColor DropIndicator = QColor(rgb(0x505050));

} // namespace ApplicationColors
