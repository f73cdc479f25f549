#pragma once

#include <QByteArray>
#include <QString>

class QUrl;

// Keeps secrets (passwords, one-time codes, tokens, keys, session ids) out of
// the log lines and error texts of the web request layer.
namespace WebSecretMask {

// The fixed text written in place of a secret value.
extern const QString Mask;

// Whether a query item, form field, JSON member or header of this name may
// carry a secret (compared without regard to case).
bool isSecretName(const QString &name);

// The URL as text with the values of secret query items and any password
// replaced by the mask.
QString maskedUrl(const QUrl &url);
// A form (key=value&...) with the values of secret fields masked.
QByteArray maskedForm(const QByteArray &form);
// A JSON document with the values of secret members masked at any depth;
// null when the bytes are not a JSON object or array.
QByteArray maskedJson(const QByteArray &json);
// Header value for the log: the mask for secret headers.
QByteArray maskedHeaderValue(const QByteArray &name, const QByteArray &value);

// The text with the "session" and "token" items removed from every URL in
// it (network error texts quote the URL they failed on).
QString stripSessionFromText(const QString &text);

} // namespace WebSecretMask
