#pragma once

#include "connection/web/webrequest.h"
#include "connection/web/webrequestresult.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class WebRequestManager;
class WebRequestReplyPrivate;

// What a caller watches of one web request. Made by a WebRequestManager,
// which is its QObject parent; with autoDelete on (the default) it is
// deleted (deferred) once its process ends. GUI thread.
class WebRequestReply : public QObject
{
    Q_OBJECT

public:
    WebRequestReply(const QString &key, const WebRequest &request, WebRequestManager *manager);
    ~WebRequestReply() override;

    const QString &key() const;
    const WebRequest &request() const;
    // Null once the manager is destroyed.
    WebRequestManager *manager() const;
    // The URL actually reached (follows redirects).
    const QUrl &url() const;
    int statusCode() const;
    AsyncOperationState state() const;
    const WebRequestResult &result() const;
    bool autoDelete() const;
    void setAutoDelete(bool autoDelete);
    // The bytes received so far and not read yet, while a transfer runs.
    QByteArray getDownloadedBytes() const;

    // Runs a finished reply again under the same key (only with autoDelete
    // off and while the manager exists).
    bool run();
    // Cancels an unfinished reply.
    void cancel();

    // Used by the processes.
    void setUrl(const QUrl &url);
    void setStatusCode(int statusCode);
    void setResult(const WebRequestResult &result);
    void setDownloadedBytes(std::function<QByteArray()> downloadedBytes);
    void setDownloadBytesReady();
    void setDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void setUploadProgress(qint64 bytesSent, qint64 bytesTotal);

signals:
    void urlChanged(QUrl url);
    void statusCodeChanged(int statusCode);
    void resultChanged(WebRequestResult result);
    void downloadBytesReady();
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void finished(WebRequestResult result);

private:
    std::unique_ptr<WebRequestReplyPrivate> d;
};
