#include "connection/web/webpaginationmanager.h"

#include "connection/web/webrequestmanager.h"
#include "connection/web/webrequestreply.h"
#include "connection/web/webresponse.h"

#include "core/deletelater.h"

#include <QPointer>
#include <QRegularExpression>

WebRequestQueryItem webRequestPageQueryItem(quint64 page)
{
    return WebRequestQueryItem(WebRequestQueryItemKey::Page, QString::number(page));
}

WebRequestQueryItem webRequestLimitQueryItem(quint64 limit)
{
    return WebRequestQueryItem(WebRequestQueryItemKey::Limit, QString::number(limit));
}

class WebPaginationManagerPrivate
{
public:
    bool runPage(quint64 page);
    void finishPage(const WebRequestResult &result);
    void releaseReply();
    void cancelReply();

    WebPaginationManager *q = nullptr;
    QPointer<WebRequestManager> manager; // not owned
    quint64 limit = 0;
    quint64 page = 0;
    quint64 pageCount = 0;
    WebRequest request;
    WebPaginationManager::Callback callback;
    QPointer<WebRequestReply> reply; // owned
};

void WebPaginationManagerPrivate::releaseReply()
{
    WebRequestReply *old = reply.data();
    reply.clear();
    if (old)
        QObject::disconnect(old, nullptr, q, nullptr);
    DeleteLater()(old);
}

void WebPaginationManagerPrivate::cancelReply()
{
    if (reply)
        reply->cancel();
}

bool WebPaginationManagerPrivate::runPage(quint64 newPage)
{
    WebRequestQuery query = request.query();
    query.insertItem(webRequestPageQueryItem(newPage));
    query.insertItem(webRequestLimitQueryItem(limit));
    request.setQuery(query);
    page = newPage;

    WebRequestReply *newReply = manager ? manager->run(request) : nullptr;
    releaseReply();
    if (!newReply)
        return false;
    newReply->setAutoDelete(false);
    newReply->setParent(nullptr);
    reply = newReply;
    QObject::connect(newReply, &WebRequestReply::finished, q,
                     [this](const WebRequestResult &result) { finishPage(result); });
    return true;
}

void WebPaginationManagerPrivate::finishPage(const WebRequestResult &result)
{
    if (pageCount == 0 && result.isCompleted()) {
        const qint64 available = WebResponse::fromJson(result.valueOr()).listInfo().recordsAvailable;
        // A count of zero or below, or no page size, is one page.
        if (available <= 0 || limit == 0)
            pageCount = 1;
        else
            pageCount = (static_cast<quint64>(available) - 1) / limit + 1;
    }
    // A copy: the callback may start a new run, which replaces it.
    const WebPaginationManager::Callback current = callback;
    if (current)
        current(result);
}

WebPaginationManager::WebPaginationManager(WebRequestManager *manager, QObject *parent)
    : QObject(parent)
    , d(new WebPaginationManagerPrivate)
{
    d->q = this;
    d->manager = manager;
}

WebPaginationManager::~WebPaginationManager()
{
    d->callback = nullptr;
    if (d->reply)
        QObject::disconnect(d->reply, nullptr, this, nullptr);
    d->cancelReply();
    d->releaseReply();
}

bool WebPaginationManager::run(const WebRequest &request, quint64 page, quint64 limit, Callback callback)
{
    d->cancelReply();
    d->pageCount = 0;
    d->limit = limit;
    d->request = request;
    d->callback = std::move(callback);
    return d->runPage(page == 0 ? 1 : page);
}

bool WebPaginationManager::next()
{
    if (d->page >= d->pageCount || running())
        return false;
    return d->runPage(d->page + 1);
}

bool WebPaginationManager::previous()
{
    if (d->page < 2 || running())
        return false;
    return d->runPage(d->page - 1);
}

bool WebPaginationManager::hasNext() const
{
    return d->page < d->pageCount;
}

bool WebPaginationManager::hasPrevious() const
{
    return d->page >= 2;
}

quint64 WebPaginationManager::page() const
{
    return d->page;
}

quint64 WebPaginationManager::pageCount() const
{
    return d->pageCount;
}

quint64 WebPaginationManager::limit() const
{
    return d->limit;
}

bool WebPaginationManager::running() const
{
    return d->reply && isOperationInProgress(d->reply->state());
}

WebRequestReply *WebPaginationManager::reply() const
{
    return d->reply.data();
}

void WebPaginationManager::cancel()
{
    d->cancelReply();
}

void WebPaginationManager::reset()
{
    d->cancelReply();
    d->limit = 0;
    d->page = 0;
    d->pageCount = 0;
    d->callback = nullptr;
    d->request = WebRequest();
    d->releaseReply();
}

QString webMetaPropertyToString(WebMetaProperty property)
{
    switch (property) {
    case WebMetaProperty::Title:
        return QStringLiteral("title");
    case WebMetaProperty::SiteName:
        return QStringLiteral("site_name");
    case WebMetaProperty::Url:
        return QStringLiteral("url");
    case WebMetaProperty::Description:
        return QStringLiteral("description");
    case WebMetaProperty::Image:
        return QStringLiteral("image");
    }
    return QString();
}

QString webMetaPropertyValue(WebMetaProperty property, const QString &tag)
{
    if (!tag.contains(QLatin1String("meta")))
        return QString();
    const QString name = QRegularExpression::escape(webMetaPropertyToString(property));
    if (name.isEmpty())
        return QString();
    static const QRegularExpression content(QStringLiteral("content=\"(.*?)\""));
    for (const QString &pattern : {QStringLiteral("property=[\"|']og:%1[\"|']"), QStringLiteral("itemprop=[\"|']%1[\"|']"),
                                   QStringLiteral("name=[\"|']%1[\"|']")}) {
        if (!QRegularExpression(pattern.arg(name)).match(tag).hasMatch())
            continue;
        const QRegularExpressionMatch match = content.match(tag);
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}
