#include "connection/web/webrequesttypes.h"

QString toString(WebRequestMethod method)
{
    switch (method) {
    case WebRequestMethod::Get:
        return QStringLiteral("GET");
    case WebRequestMethod::Post:
        return QStringLiteral("POST");
    }
    return QString();
}

QString toString(WebRequestProtectionMode mode)
{
    switch (mode) {
    case WebRequestProtectionMode::Default:
        return QStringLiteral("Default");
    case WebRequestProtectionMode::ServerTrust:
        return QStringLiteral("ServerTrust");
    }
    return QString();
}

QString toString(WebRequestRedirectPolicy policy)
{
    switch (policy) {
    case WebRequestRedirectPolicy::Never:
        return QStringLiteral("Never");
    case WebRequestRedirectPolicy::NoLessSafe:
        return QStringLiteral("NoLessSafe");
    case WebRequestRedirectPolicy::SameOrigin:
        return QStringLiteral("SameOrigin");
    case WebRequestRedirectPolicy::Allowed:
        return QStringLiteral("Allowed");
    case WebRequestRedirectPolicy::Always:
        return QStringLiteral("Always");
    }
    return QString();
}

QString toString(WebRequestContentType type)
{
    switch (type) {
    case WebRequestContentType::FormUrlEncoded:
        return QStringLiteral("application/x-www-form-urlencoded");
    case WebRequestContentType::Json:
        return QStringLiteral("application/json");
    case WebRequestContentType::Text:
        return QStringLiteral("text/plain");
    }
    return QString();
}
