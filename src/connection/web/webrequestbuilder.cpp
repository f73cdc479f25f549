#include "connection/web/webrequestbuilder.h"

WebRequestBuilder &WebRequestBuilder::setMethod(WebRequestMethod method)
{
    m_method = method;
    return *this;
}

WebRequestBuilder &WebRequestBuilder::setProtectionMode(WebRequestProtectionMode mode)
{
    m_protectionMode = mode;
    return *this;
}

WebRequestBuilder &WebRequestBuilder::setUrl(const QUrl &url)
{
    m_url = url;
    return *this;
}

WebRequestBuilder &WebRequestBuilder::setHeaders(const WebRequestHeaders &headers)
{
    m_headers = headers;
    return *this;
}

WebRequestBuilder &WebRequestBuilder::setRedirect(const WebRequestRedirect &redirect)
{
    m_redirect = redirect;
    return *this;
}

WebRequestBuilder &WebRequestBuilder::setQuery(const WebRequestQuery &query)
{
    m_query = query;
    return *this;
}

WebRequestBuilder &WebRequestBuilder::setContent(const WebRequestContent &content)
{
    m_content = content;
    return *this;
}

WebRequestBuilder &WebRequestBuilder::setTransferTimeout(std::chrono::milliseconds timeout)
{
    m_transferTimeout = timeout;
    return *this;
}

WebRequest WebRequestBuilder::build() const
{
    WebRequest request;
    if (m_method)
        request.setMethod(*m_method);
    if (m_protectionMode)
        request.setProtectionMode(*m_protectionMode);
    if (m_url)
        request.setUrl(*m_url);
    if (m_headers)
        request.setHeaders(*m_headers);
    if (m_redirect)
        request.setRedirect(*m_redirect);
    if (m_query)
        request.setQuery(*m_query);
    if (m_content)
        request.setContent(*m_content);
    if (m_transferTimeout)
        request.setTransferTimeout(*m_transferTimeout);
    return request;
}
