#pragma once

#include "connection/web/webrequestcontent.h"
#include "connection/web/webrequestheader.h"
#include "connection/web/webrequestquery.h"
#include "connection/web/webrequestredirect.h"
#include "connection/web/webrequesttypes.h"

#include <QMetaType>
#include <QSharedDataPointer>
#include <QUrl>

#include <chrono>

class WebRequestPrivate;

// One HTTP request as a value: cheap to copy (copies share one block until
// one of them is changed), compared field by field, printed for the log
// without its secrets. Features build it (often through WebRequestBuilder)
// and hand it to a WebRequestManager.
class WebRequest
{
public:
    static constexpr std::chrono::milliseconds DefaultTransferTimeout{30000};

    WebRequest();
    explicit WebRequest(const QUrl &url);
    WebRequest(WebRequestMethod method, const QUrl &url);
    WebRequest(const WebRequest &other);
    WebRequest &operator=(const WebRequest &other);
    ~WebRequest();

    WebRequestMethod method() const;
    WebRequestProtectionMode protectionMode() const;
    const QUrl &url() const;
    const WebRequestHeaders &headers() const;
    const WebRequestRedirect &redirect() const;
    const WebRequestQuery &query() const;
    const WebRequestContent &content() const;
    std::chrono::milliseconds transferTimeout() const;

    void setMethod(WebRequestMethod method);
    void setProtectionMode(WebRequestProtectionMode mode);
    void setUrl(const QUrl &url);
    void setHeaders(const WebRequestHeaders &headers);
    void setRedirect(const WebRequestRedirect &redirect);
    void setQuery(const WebRequestQuery &query);
    void setContent(const WebRequestContent &content);
    // A negative duration stores 0: no transfer timeout of the request's own.
    void setTransferTimeout(std::chrono::milliseconds timeout);

    friend bool operator==(const WebRequest &a, const WebRequest &b);
    friend bool operator!=(const WebRequest &a, const WebRequest &b) { return !(a == b); }

private:
    QSharedDataPointer<WebRequestPrivate> d;
};

// One line for the log: method, protection mode, URL, query, headers,
// redirect policy, content and transfer timeout. Token values and other
// secrets are written as a mask; their names stay.
QString toPrintString(const WebRequest &request);
// The query as key=value items joined by "&", secret values masked.
QString toPrintString(const WebRequestQuery &query);

Q_DECLARE_METATYPE(WebRequest)
