#include "connection/web/webrequest.h"

#include "connection/web/websecretmask.h"

#include <QSharedData>

class WebRequestPrivate : public QSharedData
{
public:
    WebRequestMethod method = WebRequestMethod::Get;
    WebRequestProtectionMode protectionMode = WebRequestProtectionMode::Default;
    QUrl url;
    WebRequestHeaders headers;
    WebRequestRedirect redirect;
    WebRequestQuery query;
    WebRequestContent content;
    std::chrono::milliseconds transferTimeout = WebRequest::DefaultTransferTimeout;
};

WebRequest::WebRequest()
    : d(new WebRequestPrivate)
{
}

WebRequest::WebRequest(const QUrl &url)
    : WebRequest(WebRequestMethod::Get, url)
{
}

WebRequest::WebRequest(WebRequestMethod method, const QUrl &url)
    : d(new WebRequestPrivate)
{
    d->method = method;
    d->url = url;
}

WebRequest::WebRequest(const WebRequest &other) = default;
WebRequest &WebRequest::operator=(const WebRequest &other) = default;
WebRequest::~WebRequest() = default;

WebRequestMethod WebRequest::method() const
{
    return d->method;
}

WebRequestProtectionMode WebRequest::protectionMode() const
{
    return d->protectionMode;
}

const QUrl &WebRequest::url() const
{
    return d->url;
}

const WebRequestHeaders &WebRequest::headers() const
{
    return d->headers;
}

const WebRequestRedirect &WebRequest::redirect() const
{
    return d->redirect;
}

const WebRequestQuery &WebRequest::query() const
{
    return d->query;
}

const WebRequestContent &WebRequest::content() const
{
    return d->content;
}

std::chrono::milliseconds WebRequest::transferTimeout() const
{
    return d->transferTimeout;
}

void WebRequest::setMethod(WebRequestMethod method)
{
    d->method = method;
}

void WebRequest::setProtectionMode(WebRequestProtectionMode mode)
{
    d->protectionMode = mode;
}

void WebRequest::setUrl(const QUrl &url)
{
    d->url = url;
}

void WebRequest::setHeaders(const WebRequestHeaders &headers)
{
    d->headers = headers;
}

void WebRequest::setRedirect(const WebRequestRedirect &redirect)
{
    d->redirect = redirect;
}

void WebRequest::setQuery(const WebRequestQuery &query)
{
    d->query = query;
}

void WebRequest::setContent(const WebRequestContent &content)
{
    d->content = content;
}

void WebRequest::setTransferTimeout(std::chrono::milliseconds timeout)
{
    d->transferTimeout = timeout.count() < 0 ? std::chrono::milliseconds(0) : timeout;
}

bool operator==(const WebRequest &a, const WebRequest &b)
{
    const WebRequestPrivate *x = a.d.constData();
    const WebRequestPrivate *y = b.d.constData();
    if (x == y)
        return true;
    return x->method == y->method && x->protectionMode == y->protectionMode && x->url == y->url
           && equalHeaders(x->headers, y->headers) && x->redirect == y->redirect && x->query == y->query
           && x->content == y->content && x->transferTimeout == y->transferTimeout;
}

// Latin-1 text up to the first NUL byte.
static QString latin1UpToNul(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.constData(), static_cast<int>(qstrnlen(bytes.constData(), bytes.size())));
}

static QString utf8UpToNul(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), static_cast<int>(qstrnlen(bytes.constData(), bytes.size())));
}

QString toPrintString(const WebRequestContent &content)
{
    QString bytes;
    if (!content.bytes.isNull()) {
        switch (content.type) {
        case WebRequestContentType::Text:
            break;
        case WebRequestContentType::Json:
            // Secrets in JSON bodies are masked; a body that is not JSON
            // prints nothing.
            bytes = utf8UpToNul(WebSecretMask::maskedJson(content.bytes));
            break;
        default: {
            const QByteArray json = WebSecretMask::maskedJson(content.bytes);
            bytes = latin1UpToNul(json.isNull() ? WebSecretMask::maskedForm(content.bytes) : json);
            break;
        }
        }
    }
    return QStringLiteral("type(%1), size(%2), bytes(%3), device(0x%4)")
        .arg(toString(content.type))
        .arg(content.bytes.size())
        .arg(bytes)
        .arg(reinterpret_cast<quintptr>(content.device), 0, 16);
}

QString toPrintString(const WebRequestQuery &query)
{
    QStringList items;
    for (const WebRequestQueryItem &item : query.items()) {
        items.append(item.key() + QLatin1Char('=')
                     + (WebSecretMask::isSecretName(item.key()) ? WebSecretMask::Mask : item.value));
    }
    return items.join(QLatin1Char('&'));
}

QString toPrintString(const WebRequest &request)
{
    QStringList headers;
    for (const WebRequestHeader &header : request.headers()) {
        headers.append(latin1UpToNul(header.name()) + QLatin1String(": ")
                       + latin1UpToNul(WebSecretMask::maskedHeaderValue(header.name(), header.value)));
    }
    return QStringLiteral("method(%1), protection mode(%2), url(%3), query(%4), headers(%5), redirect policy(%6), "
                          "content(%7), transfer timeout(%8ms)")
        .arg(toString(request.method()), toString(request.protectionMode()),
             WebSecretMask::maskedUrl(request.url()), toPrintString(request.query()),
             headers.join(QLatin1String(", ")), toString(request.redirect().policy),
             toPrintString(request.content()), QString::number(request.transferTimeout().count()));
}
