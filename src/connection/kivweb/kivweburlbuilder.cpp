#include "connection/kivweb/kivweburlbuilder.h"

#include "connection/kiv/currentkivhandler.h"

KivWebUrlBuilder::KivWebUrlBuilder(const QString &path)
    : KivWebUrlBuilder(CurrentKivInfo::url().host, path)
{
}

KivWebUrlBuilder::KivWebUrlBuilder(const QString &host, const QString &path)
{
    scheme = QStringLiteral("https");
    this->host = host;
    setKivPath(path);
}

KivWebUrlBuilder &KivWebUrlBuilder::setKivPath(const QString &path)
{
    this->path = QStringLiteral("/newapi/") + path;
    return *this;
}

KivWebRequestBuilder &KivWebRequestBuilder::setKivUrl(const QString &path)
{
    setUrl(KivWebUrlBuilder(path).build());
    return *this;
}

KivWebRequestBuilder &KivWebRequestBuilder::setKivUrl(const QString &host, const QString &path)
{
    setUrl(KivWebUrlBuilder(host, path).build());
    return *this;
}
