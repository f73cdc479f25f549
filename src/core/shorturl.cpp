#include "core/shorturl.h"

QString ShortUrl::toString() const
{
    if (host.isEmpty())
        return QString();
    if (!port)
        return host;
    return QStringLiteral("%1:%2").arg(host, QString::number(*port));
}

QString StrongShortUrl::toString() const
{
    if (host.isEmpty())
        return QString();
    return QStringLiteral("%1:%2").arg(host, QString::number(port));
}

bool operator==(const ShortUrl &a, const ShortUrl &b)
{
    return a.host == b.host && a.port == b.port;
}

bool operator!=(const ShortUrl &a, const ShortUrl &b)
{
    return !(a == b);
}

bool operator==(const StrongShortUrl &a, const StrongShortUrl &b)
{
    return a.host == b.host && a.port == b.port;
}

bool operator!=(const StrongShortUrl &a, const StrongShortUrl &b)
{
    return !(a == b);
}
