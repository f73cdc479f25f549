#include "core/filebasename.h"

FileBaseName &FileBaseName::append(const QString &text)
{
    if (value.isEmpty() || text.isEmpty())
        return *this;
    const int dot = value.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        value.append(text);
    else
        value.insert(dot, text);
    return *this;
}

FileBaseName &FileBaseName::prepend(const QString &text)
{
    if (value.isEmpty() || text.isEmpty())
        return *this;
    const int slash = value.lastIndexOf(QLatin1Char('/'));
    value.insert(slash + 1, text);
    return *this;
}
