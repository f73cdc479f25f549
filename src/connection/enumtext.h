#pragma once

#include <QString>

#include <cstddef>

namespace ConnectionTools {

// The text of an enumeration value from a table indexed by the value; empty
// for a value outside the table.
template<typename E, std::size_t N>
QString enumText(E value, const char *const (&texts)[N])
{
    const long long index = static_cast<long long>(value);
    if (index < 0 || index >= static_cast<long long>(N))
        return QString();
    return QString::fromLatin1(texts[index]);
}

} // namespace ConnectionTools
