#pragma once

#include "connection/web/webrequesttokenhelper.h"

// Puts the web token where the logged-in PBX expects it: in the header when
// the PBX takes it there (API feature WebTokenInHeader) or the request is a
// text POST, otherwise in the query item "session". A request is read back
// with the helper that wrote into it.
class WebRequestTokenGenericHelper : public WebRequestTokenHelper
{
public:
    QString token(const WebRequest &request) const override;
    void setToken(WebRequest &request, const QString &token) const override;

    const WebRequestTokenHelper *getHelper(const WebRequest &request) const;

private:
    WebRequestHeaderTokenHelper m_header;
    WebRequestQueryTokenHelper m_query;
};
