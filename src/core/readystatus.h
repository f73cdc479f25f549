#pragma once

#include "core/stringconverter.h"

#include <QMetaType>
#include <QString>

// The loading state of an image or file fetched in the background.
enum class ReadyStatus : int {
    None = 0,
    Loading = 1,
    Ready = 2,
    Error = 3,
};

Q_DECLARE_METATYPE(ReadyStatus)

template<>
struct StringConverter<ReadyStatus>
{
    // "Loading", "Ready", "Error"; empty for None and unknown values.
    static QString toString(ReadyStatus value);
    // Exact, case-sensitive match; None for anything else.
    static ReadyStatus fromString(const QString &text);
};
