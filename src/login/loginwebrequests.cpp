#include "login/loginwebrequests.h"

#include "connection/kivweb/kivweburlbuilder.h"
#include "connection/web/webresponse.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace LoginWebRequests {

namespace {

WebRequestQuery commandQuery(const QString &command)
{
    return WebRequestQuery {WebRequestQueryItem(QStringLiteral("command"), command)};
}

} // namespace

QString webHost(const QString &server)
{
    const QString host = server.trimmed();
    // One colon: "<host>:<port>"; more are an IPv6 address without a port.
    if (host.count(QLatin1Char(':')) == 1)
        return host.section(QLatin1Char(':'), 0, 0);
    return host;
}

WebRequest passwordResetAvailabilityRequest(const QString &host)
{
    KivWebRequestBuilder builder;
    builder.setKivUrl(webHost(host), QString());
    builder.setQuery(commandQuery(QStringLiteral("ws_get_services")))
        .setProtectionMode(WebRequestProtectionMode::ServerTrust);
    return builder.build();
}

WebRequest passwordResetRequest(const QString &host, const QString &userName)
{
    WebRequestContent content;
    content.type = WebRequestContentType::FormUrlEncoded;
    content.bytes = QJsonDocument(QJsonObject {{QStringLiteral("userName"), userName}}).toJson(QJsonDocument::Compact);
    KivWebRequestBuilder builder;
    builder.setKivUrl(webHost(host), QStringLiteral("users"));
    builder.setMethod(WebRequestMethod::Post)
        .setQuery(commandQuery(QStringLiteral("cli_request_prl")))
        .setProtectionMode(WebRequestProtectionMode::ServerTrust)
        .setContent(content);
    return builder.build();
}

bool passwordResetAvailabilityFromResponse(const WebResponse &response)
{
    const QJsonValue features = response.value(QStringLiteral("features"));
    if (!features.isObject())
        return false;
    const QString mode = features.toObject().value(QStringLiteral("PRLMode")).toString();
    qDebug("%s() prlMode(%s)", "passwordResetAvailabilityFromResponse", qUtf8Printable(mode));
    return mode == QLatin1String("on");
}

} // namespace LoginWebRequests
