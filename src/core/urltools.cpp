#include "core/urltools.h"

namespace UrlTools {

QUrl fromLocalMediaFile(const QString &path)
{
    if (path.isEmpty())
        return QUrl();
    if (path.startsWith(QLatin1String("qrc")))
        return QUrl(path);
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + path);
    return QUrl::fromLocalFile(path);
}

} // namespace UrlTools
