#include "connection/web/webrequestreply.h"

#include "connection/web/webrequestmanager.h"

#include <QPointer>

class WebRequestReplyPrivate
{
public:
    bool autoDelete = true;
    QString key;
    WebRequest request;
    QPointer<WebRequestManager> manager;
    QUrl url;
    int statusCode = 0;
    WebRequestResult result;
    std::function<QByteArray()> downloadedBytes;
};

WebRequestReply::WebRequestReply(const QString &key, const WebRequest &request, WebRequestManager *manager)
    : QObject(manager)
    , d(new WebRequestReplyPrivate)
{
    d->key = key;
    d->request = request;
    d->manager = manager;
}

WebRequestReply::~WebRequestReply() = default;

const QString &WebRequestReply::key() const
{
    return d->key;
}

const WebRequest &WebRequestReply::request() const
{
    return d->request;
}

WebRequestManager *WebRequestReply::manager() const
{
    return d->manager.data();
}

const QUrl &WebRequestReply::url() const
{
    return d->url;
}

int WebRequestReply::statusCode() const
{
    return d->statusCode;
}

AsyncOperationState WebRequestReply::state() const
{
    return d->result.state();
}

const WebRequestResult &WebRequestReply::result() const
{
    return d->result;
}

bool WebRequestReply::autoDelete() const
{
    return d->autoDelete;
}

void WebRequestReply::setAutoDelete(bool autoDelete)
{
    d->autoDelete = autoDelete;
}

QByteArray WebRequestReply::getDownloadedBytes() const
{
    return d->downloadedBytes ? d->downloadedBytes() : QByteArray();
}

bool WebRequestReply::run()
{
    if (!d->result.isFinished() || !d->manager)
        return false;
    return d->manager->run(this);
}

void WebRequestReply::cancel()
{
    if (d->result.isFinished() || !d->manager)
        return;
    d->manager->cancel(d->key);
}

void WebRequestReply::setUrl(const QUrl &url)
{
    if (d->url == url)
        return;
    d->url = url;
    emit urlChanged(url);
}

void WebRequestReply::setStatusCode(int statusCode)
{
    if (d->statusCode == statusCode)
        return;
    d->statusCode = statusCode;
    emit statusCodeChanged(statusCode);
}

void WebRequestReply::setResult(const WebRequestResult &result)
{
    if (d->result == result)
        return;
    d->result = result;
    emit resultChanged(result);
    if (result.isFinished())
        emit finished(result);
}

void WebRequestReply::setDownloadedBytes(std::function<QByteArray()> downloadedBytes)
{
    d->downloadedBytes = std::move(downloadedBytes);
}

void WebRequestReply::setDownloadBytesReady()
{
    emit downloadBytesReady();
}

void WebRequestReply::setDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    emit downloadProgress(bytesReceived, bytesTotal);
}

void WebRequestReply::setUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    emit uploadProgress(bytesSent, bytesTotal);
}
