#include "core/urlbuilder.h"

QUrl UrlBuilder::build() const
{
    QUrl url;
    if (scheme)
        url.setScheme(*scheme);
    if (host)
        url.setHost(*host, QUrl::DecodedMode);
    if (port)
        url.setPort(*port);
    if (path)
        url.setPath(*path, QUrl::DecodedMode);
    if (query)
        url.setQuery(*query);
    return url;
}
