#include "connection/web/webrequesttokenhelper.h"

#include "connection/web/webrequest.h"

WebRequestTokenHelper::~WebRequestTokenHelper() = default;

QString WebRequestHeaderTokenHelper::token(const WebRequest &request) const
{
    const auto it = request.headers().find(WebRequestHeader::knownName(WebRequestHeader::WwwSession));
    if (it == request.headers().end() || it->value.isNull())
        return QString();
    return QString::fromLatin1(it->value.constData(), static_cast<int>(qstrnlen(it->value.constData(), it->value.size())));
}

void WebRequestHeaderTokenHelper::setToken(WebRequest &request, const QString &token) const
{
    WebRequestHeaders headers = request.headers();
    QByteArray value = WebRequestHeader::knownValue(WebRequestHeader::WwwSession, token.toLatin1());
    if (value.isNull())
        value = QByteArray("");
    headers.insert(WebRequestHeader(WebRequestHeader::knownName(WebRequestHeader::WwwSession), value));
    request.setHeaders(headers);
}

QString WebRequestQueryTokenHelper::token(const WebRequest &request) const
{
    return request.query().itemValue(WebRequestQueryItemKey::Session);
}

void WebRequestQueryTokenHelper::setToken(WebRequest &request, const QString &token) const
{
    WebRequestQuery query = request.query();
    query.insertItem(WebRequestQueryItem(WebRequestQueryItemKey::Session, token));
    request.setQuery(query);
}
