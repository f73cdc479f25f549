#pragma once

#include <QFlags>
#include <QString>

#include <chrono>

// A length of time; negative durations are invalid.
using Duration = std::chrono::milliseconds;

enum class DurationUnit {
    Millisecond = 1,
    Second = 2,
    Minute = 4,
    Hour = 8,
    Day = 16,
};
Q_DECLARE_FLAGS(DurationUnits, DurationUnit)
Q_DECLARE_OPERATORS_FOR_FLAGS(DurationUnits)

// "msec", "sec", "min", "h", "d" (translated); empty for other values.
QString durationUnitToShortUIString(DurationUnit unit);
// "millisecond(s)" ... "day(s)" (translated); empty for other values.
QString durationUnitToUIString(DurationUnit unit);

// A spoken-style text such as "1 h 2 min": the leading unit carries the
// total, later units their component; at most maxParts parts (negative: no
// limit).
QString durationToString(const Duration &duration, DurationUnits units, int maxParts,
                         QString (*unitText)(DurationUnit) = durationUnitToShortUIString);

// A clock-style text such as "1:02:03" or "05:07"; fields of units up to
// paddedFrom are zero-padded, and Millisecond in options adds ".mmm".
QString dynamicDurationToString(const Duration &duration, DurationUnit paddedFrom = DurationUnit::Minute,
                                DurationUnits options = DurationUnits());
