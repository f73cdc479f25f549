#include "data/users/userwebapi.h"

#include "connection/web/webrequestbuilder.h"
#include "connection/web/webrequestcontent.h"
#include "connection/web/webrequestquery.h"

#include <QMutex>
#include <QUrlQuery>
#include <QMutexLocker>

namespace {
QMutex mutex;
QUrl address; // guarded by mutex
} // namespace

namespace UserWebApi {

bool setBaseUrl(const QUrl &url)
{
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        qWarning("UserWebApi::setBaseUrl: refused an address without TLS");
        return false;
    }
    QMutexLocker locker(&mutex);
    address = url;
    return true;
}

void clearBaseUrl()
{
    QMutexLocker locker(&mutex);
    address = QUrl();
}

QUrl baseUrl()
{
    QMutexLocker locker(&mutex);
    return address;
}

WebRequest commandRequest(const QString &command, const QByteArray &jsonBody)
{
    WebRequestBuilder builder;
    builder.setProtectionMode(WebRequestProtectionMode::ServerTrust)
        .setUrl(baseUrl())
        .setQuery(WebRequestQuery{{QStringLiteral("command"), command}});
    if (jsonBody.isNull()) {
        builder.setMethod(WebRequestMethod::Get);
    } else {
        // A JSON post carries its command in the address itself.
        QUrl url = baseUrl();
        if (!url.isEmpty()) {
            QUrlQuery query(url);
            query.addQueryItem(QStringLiteral("command"), command);
            url.setQuery(query);
        }
        builder.setUrl(url).setQuery(WebRequestQuery());
        WebRequestContent content;
        content.type = WebRequestContentType::Json;
        content.bytes = jsonBody;
        builder.setMethod(WebRequestMethod::Post).setContent(content);
    }
    return builder.build();
}

} // namespace UserWebApi
