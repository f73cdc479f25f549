#pragma once

#include "connection/web/webrequest.h"
#include "connection/web/webrequestresult.h"

#include <QObject>

#include <functional>
#include <memory>

class WebRequestManager;
class WebRequestReply;
class WebPaginationManagerPrivate;

// The query items of a page: "page" (from 1) and "limit" (page size).
WebRequestQueryItem webRequestPageQueryItem(quint64 page);
WebRequestQueryItem webRequestLimitQueryItem(quint64 limit);

// Runs one request page by page with the items "page" and "limit", learns
// the number of pages from the first reply's listInfo and lets its owner
// step forwards and backwards. Owners that want a whole listing call next()
// from their callback while hasNext() is true. GUI thread.
class WebPaginationManager : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const WebRequestResult &result)>;

    // The manager is not owned.
    WebPaginationManager(WebRequestManager *manager, QObject *parent = nullptr);
    ~WebPaginationManager() override;

    // Starts a new run (cancelling a running page, whose callback hears the
    // cancellation); page 0 counts as 1. False when the request manager
    // refuses the request.
    bool run(const WebRequest &request, quint64 page, quint64 limit, Callback callback);
    bool next();
    bool previous();
    bool hasNext() const;
    bool hasPrevious() const;

    quint64 page() const;
    quint64 pageCount() const;
    quint64 limit() const;
    bool running() const;
    WebRequestReply *reply() const;

    void cancel();
    void reset();

private:
    std::unique_ptr<WebPaginationManagerPrivate> d;
};

// The metadata a link preview asks of a web page.
enum class WebMetaProperty : qint32 {
    Title = 0,
    SiteName = 1,
    Url = 2,
    Description = 3,
    Image = 4,
};

// "title", "site_name", "url", "description", "image"; null otherwise.
QString webMetaPropertyToString(WebMetaProperty property);
// The value of the property in the text of one HTML tag (the caller splits
// the page into tags); null when the tag does not carry it.
QString webMetaPropertyValue(WebMetaProperty property, const QString &tag);
