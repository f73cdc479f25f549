#pragma once

#include "connection/web/webrequestbuilder.h"

#include "core/urlbuilder.h"

class KivWebTokenHandler;

// The address of the PBX web command interface: "https://<host>/newapi/<path>"
// without a port (the protocol link's port plays no part). The host is the
// current PBX system's unless one is given.
class KivWebUrlBuilder : public UrlBuilder
{
public:
    explicit KivWebUrlBuilder(const QString &path);
    KivWebUrlBuilder(const QString &host, const QString &path);

    KivWebUrlBuilder &setKivPath(const QString &path);
};

// The request builder of the PBX web commands. The URL is taken when
// setKivUrl runs.
class KivWebRequestBuilder : public WebRequestBuilder
{
public:
    KivWebRequestBuilder &setKivUrl(const QString &path);
    // Before any login (the login page's password reset requests).
    KivWebRequestBuilder &setKivUrl(const QString &host, const QString &path);
};
