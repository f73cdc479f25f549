#pragma once

#include <QString>

class WebRequest;

// Reads and writes the web token of a request.
class WebRequestTokenHelper
{
public:
    virtual ~WebRequestTokenHelper();
    virtual QString token(const WebRequest &request) const = 0;
    virtual void setToken(WebRequest &request, const QString &token) const = 0;
};

// The token in the header "wwwsession".
class WebRequestHeaderTokenHelper : public WebRequestTokenHelper
{
public:
    // Null when the header is absent or null.
    QString token(const WebRequest &request) const override;
    // Replaces an earlier header; a null token gives an empty value.
    void setToken(WebRequest &request, const QString &token) const override;
};

// The token in the query item "session".
class WebRequestQueryTokenHelper : public WebRequestTokenHelper
{
public:
    QString token(const WebRequest &request) const override;
    // A null token is not inserted: an earlier item stays.
    void setToken(WebRequest &request, const QString &token) const override;
};
