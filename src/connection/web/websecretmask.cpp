#include "connection/web/websecretmask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace WebSecretMask {

const QString Mask = QStringLiteral("********");

// The query items that carry the web token.
static const QString WebSecretSessionItem = QStringLiteral("session");
static const QString WebSecretTokenItem = QStringLiteral("token");

bool isSecretName(const QString &name)
{
    static const char *const parts[] = {"pass", "pwd", "secret", "token", "session", "key", "code",
                                        "pin", "auth", "cookie", "otp", "credential", "wwwsession",
                                        // the analytics stream's id travels beside its secret
                                        "measurement"};
    const QString lower = name.toLower();
    for (const char *part : parts) {
        if (lower.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

QString maskedUrl(const QUrl &url)
{
    QUrl masked = url;
    if (!masked.password().isEmpty())
        masked.setPassword(Mask);
    if (masked.hasQuery()) {
        QUrlQuery query(masked);
        const auto items = query.queryItems(QUrl::FullyEncoded);
        QUrlQuery maskedQuery;
        for (const auto &item : items) {
            const QString key = QUrl::fromPercentEncoding(item.first.toUtf8());
            maskedQuery.addQueryItem(item.first, isSecretName(key) ? Mask : item.second);
        }
        masked.setQuery(maskedQuery);
    }
    return masked.toString();
}

QByteArray maskedForm(const QByteArray &form)
{
    QList<QByteArray> fields = form.split('&');
    for (QByteArray &field : fields) {
        const int equals = field.indexOf('=');
        const QByteArray name = equals < 0 ? field : field.left(equals);
        if (equals >= 0 && isSecretName(QUrl::fromPercentEncoding(name)))
            field = name + '=' + Mask.toLatin1();
    }
    return fields.join('&');
}

static QJsonValue maskedValue(const QJsonValue &value);

static QJsonObject maskedObject(const QJsonObject &object)
{
    QJsonObject masked;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const bool secret = isSecretName(it.key()) && !it.value().isObject() && !it.value().isArray()
                            && !it.value().isNull() && !it.value().isBool();
        masked.insert(it.key(), secret ? QJsonValue(Mask) : maskedValue(it.value()));
    }
    return masked;
}

static QJsonValue maskedValue(const QJsonValue &value)
{
    if (value.isObject())
        return maskedObject(value.toObject());
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &element : value.toArray())
            array.append(maskedValue(element));
        return array;
    }
    return value;
}

QByteArray maskedJson(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isObject())
        return QJsonDocument(maskedObject(document.object())).toJson(QJsonDocument::Compact);
    if (document.isArray())
        return QJsonDocument(maskedValue(document.array()).toArray()).toJson(QJsonDocument::Compact);
    return QByteArray();
}

QByteArray maskedHeaderValue(const QByteArray &name, const QByteArray &value)
{
    return isSecretName(QString::fromLatin1(name)) ? Mask.toLatin1() : value;
}

QString stripSessionFromText(const QString &text)
{
    // Network error texts quote the URL whole, delimited by blanks.
    static const QRegularExpression urlPattern(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://[^\\s]+"));
    QString stripped;
    int from = 0;
    auto it = urlPattern.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        stripped += text.midRef(from, match.capturedStart() - from);
        QUrl url(match.captured(0));
        if (url.isValid() && url.hasQuery()) {
            QUrlQuery query(url);
            query.removeAllQueryItems(WebSecretSessionItem);
            query.removeAllQueryItems(WebSecretTokenItem);
            // Other secrets of the query stay named but masked.
            QUrlQuery masked;
            for (const auto &item : query.queryItems(QUrl::FullyEncoded)) {
                const QString key = QUrl::fromPercentEncoding(item.first.toUtf8());
                masked.addQueryItem(item.first, isSecretName(key) ? Mask : item.second);
            }
            query = masked;
            url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
            if (query.isEmpty())
                url.setQuery(QString());
            stripped += url.toString();
        } else {
            stripped += match.captured(0);
        }
        from = match.capturedEnd();
    }
    stripped += text.midRef(from);
    return stripped;
}

} // namespace WebSecretMask
