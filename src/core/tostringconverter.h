#pragma once

#include "core/stringconverter.h"

#include <QString>

#include <type_traits>

// Turns a value into text for log lines and messages: numbers in decimal,
// other types (enumerations) through the StringConverter their own area
// defines.
template<typename T>
struct ToStringConverter
{
    QString operator()(const T &value) const
    {
        if constexpr (std::is_arithmetic_v<T>)
            return QString::number(value);
        else
            return StringConverter<T>::toString(value);
    }
};
