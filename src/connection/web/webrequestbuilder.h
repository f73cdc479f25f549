#pragma once

#include "connection/web/webrequest.h"

#include <optional>

// Builds a WebRequest from the values that were set; the others keep their
// defaults.
class WebRequestBuilder
{
public:
    WebRequestBuilder &setMethod(WebRequestMethod method);
    WebRequestBuilder &setProtectionMode(WebRequestProtectionMode mode);
    WebRequestBuilder &setUrl(const QUrl &url);
    WebRequestBuilder &setHeaders(const WebRequestHeaders &headers);
    WebRequestBuilder &setRedirect(const WebRequestRedirect &redirect);
    WebRequestBuilder &setQuery(const WebRequestQuery &query);
    WebRequestBuilder &setContent(const WebRequestContent &content);
    WebRequestBuilder &setTransferTimeout(std::chrono::milliseconds timeout);

    WebRequest build() const;

private:
    std::optional<WebRequestMethod> m_method;
    std::optional<WebRequestProtectionMode> m_protectionMode;
    std::optional<QUrl> m_url;
    std::optional<WebRequestHeaders> m_headers;
    std::optional<WebRequestRedirect> m_redirect;
    std::optional<WebRequestQuery> m_query;
    std::optional<WebRequestContent> m_content;
    std::optional<std::chrono::milliseconds> m_transferTimeout;
};
