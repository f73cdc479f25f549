#include "core/stringlisttools.h"

namespace StringListTools {

namespace {

template<typename Separator>
QString join(std::initializer_list<QString> parts, const Separator &separator, int separatorLength)
{
    int total = 0;
    int count = 0;
    for (const QString &part : parts) {
        if (!part.isEmpty()) {
            total += part.size();
            ++count;
        }
    }
    QString result;
    if (count == 0)
        return result;
    result.reserve(total + (count - 1) * separatorLength);
    bool first = true;
    for (const QString &part : parts) {
        if (part.isEmpty())
            continue;
        if (!first)
            result += separator;
        result += part;
        first = false;
    }
    return result;
}

} // namespace

QString joinList(std::initializer_list<QString> parts, const QString &separator)
{
    return join(parts, separator, separator.size());
}

QString joinList(std::initializer_list<QString> parts, QChar separator)
{
    return join(parts, separator, 1);
}

} // namespace StringListTools
