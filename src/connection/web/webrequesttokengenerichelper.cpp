#include "connection/web/webrequesttokengenerichelper.h"

#include "connection/web/webrequest.h"

#include "app/base/api/apiinfohandler.h"

QString WebRequestTokenGenericHelper::token(const WebRequest &request) const
{
    return getHelper(request)->token(request);
}

void WebRequestTokenGenericHelper::setToken(WebRequest &request, const QString &token) const
{
    getHelper(request)->setToken(request, token);
}

const WebRequestTokenHelper *WebRequestTokenGenericHelper::getHelper(const WebRequest &request) const
{
    if (ApiFeatureTest::isEnabled(ApiFeature::WebTokenInHeader))
        return &m_header;
    if (request.method() == WebRequestMethod::Post && request.content().type == WebRequestContentType::Text)
        return &m_header;
    return &m_query;
}
