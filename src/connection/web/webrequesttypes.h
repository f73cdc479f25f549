#pragma once

#include <QMetaType>
#include <QString>

// The small enumerations of a web request. toString() gives the text of
// each value, and a null string for any other value.
// The enumerations sit in a namespace of their own so that QTest's
// QCOMPARE does not find the global toString() below by argument-dependent
// lookup.
namespace WebRequestTypes {

enum class WebRequestMethod : qint32 {
    Get = 0,
    Post = 1,
};

// How the server's certificate is checked. Both modes use the network
// layer's standard verification (chain and host name).
enum class WebRequestProtectionMode : qint32 {
    Default = 0,
    ServerTrust = 1,
};

enum class WebRequestRedirectPolicy : qint32 {
    Never = 0,
    NoLessSafe = 1,
    SameOrigin = 2,
    Allowed = 3, // the request's allowed() function decides
    Always = 4,
};

// Also the value of the Content-Type header of a POST.
enum class WebRequestContentType : qint32 {
    FormUrlEncoded = 0,
    Json = 1,
    Text = 2,
};

} // namespace WebRequestTypes
using WebRequestTypes::WebRequestContentType;
using WebRequestTypes::WebRequestMethod;
using WebRequestTypes::WebRequestProtectionMode;
using WebRequestTypes::WebRequestRedirectPolicy;

QString toString(WebRequestMethod method);
QString toString(WebRequestProtectionMode mode);
QString toString(WebRequestRedirectPolicy policy);
QString toString(WebRequestContentType type);

Q_DECLARE_METATYPE(WebRequestMethod)
Q_DECLARE_METATYPE(WebRequestProtectionMode)
Q_DECLARE_METATYPE(WebRequestRedirectPolicy)
Q_DECLARE_METATYPE(WebRequestContentType)
