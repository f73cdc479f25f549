#include "connection/web/webrequestheader.h"

#include <QDateTime>
#include <QLocale>
#include <QNetworkCookie>
#include <QUrl>

QByteArray WebRequestHeader::toByteArray() const
{
    return name_ + ": " + value;
}

QByteArray WebRequestHeader::knownName(KnownType type)
{
    switch (type) {
    case ContentDisposition:
        return QByteArrayLiteral("Content-Disposition");
    case ContentType:
        return QByteArrayLiteral("Content-Type");
    case ContentLength:
        return QByteArrayLiteral("Content-Length");
    case Location:
        return QByteArrayLiteral("Location");
    case LastModified:
        return QByteArrayLiteral("Last-Modified");
    case IfModifiedSince:
        return QByteArrayLiteral("If-Modified-Since");
    case ETag:
        return QByteArrayLiteral("ETag");
    case IfMatch:
        return QByteArrayLiteral("If-Match");
    case IfNoneMatch:
        return QByteArrayLiteral("If-None-Match");
    case Cookie:
        return QByteArrayLiteral("Cookie");
    case SetCookie:
        return QByteArrayLiteral("Set-Cookie");
    case UserAgent:
        return QByteArrayLiteral("User-Agent");
    case Server:
        return QByteArrayLiteral("Server");
    case WwwSession:
        return QByteArrayLiteral("wwwsession");
    case WwwCommand:
        return QByteArrayLiteral("wwwcommand");
    case WwwData:
        return QByteArrayLiteral("wwwdata");
    }
    return QByteArray();
}

QByteArray WebRequestHeader::knownValue(KnownType type, const QVariant &value)
{
    switch (type) {
    case LastModified:
    case IfModifiedSince: {
        QDateTime dateTime;
        if (value.userType() == QMetaType::QDateTime)
            dateTime = value.toDateTime();
        else if (value.userType() == QMetaType::QDate)
            dateTime = value.toDate().startOfDay();
        else
            return value.toByteArray();
        // The date-time is written as given: the caller passes UTC.
        return QLocale::c()
            .toString(dateTime, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
            .toLatin1();
    }
    case Cookie:
    case SetCookie: {
        QList<QNetworkCookie> cookies = value.value<QList<QNetworkCookie>>();
        if (cookies.isEmpty() && value.canConvert<QNetworkCookie>())
            cookies.append(value.value<QNetworkCookie>());
        QList<QByteArray> forms;
        for (const QNetworkCookie &cookie : cookies)
            forms.append(cookie.toRawForm(type == Cookie ? QNetworkCookie::NameAndValueOnly : QNetworkCookie::Full));
        return forms.join("; ");
    }
    case Location:
        if (value.userType() == QMetaType::QUrl)
            return value.toUrl().toEncoded(QUrl::FullyEncoded);
        return value.toByteArray();
    default:
        return value.toByteArray();
    }
}

bool equalHeaders(const WebRequestHeaders &a, const WebRequestHeaders &b)
{
    if (a.size() != b.size())
        return false;
    for (const WebRequestHeader &header : a) {
        const auto it = b.find(header.name());
        if (it == b.end() || *it != header)
            return false;
    }
    return true;
}

QByteArray toByteArray(const WebRequestHeaders &headers, const QByteArray &separator)
{
    QByteArray bytes;
    bool first = true;
    for (const WebRequestHeader &header : headers) {
        if (!first)
            bytes += separator;
        bytes += header.toByteArray();
        first = false;
    }
    return bytes;
}

QByteArray toByteArray(const WebRequestHeaders &headers)
{
    return toByteArray(headers, QByteArrayLiteral("\r\n"));
}
