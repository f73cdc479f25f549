#pragma once

#include "connection/web/webrequestresult.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

class QTimer;
class WebRequest;
class WebRequestManager;
class WebRequestReply;

// One execution of one request in a manager's queue. Every state change
// travels through setResult(), which the manager may refuse. GUI thread.
class WebRequestProcess
{
public:
    using Callback = std::function<void(const QString &key, const WebRequestResult &result)>;

    explicit WebRequestProcess(WebRequestReply *reply);
    // Makes its own reply under a new key.
    WebRequestProcess(const WebRequest &request, WebRequestManager *manager);
    // Schedules the reply's deletion when its autoDelete is on.
    virtual ~WebRequestProcess();

    WebRequestProcess(const WebRequestProcess &) = delete;
    WebRequestProcess &operator=(const WebRequestProcess &) = delete;

    // Null once the reply is gone (its manager was destroyed).
    WebRequestReply *reply() const { return m_reply.data(); }
    QString key() const;
    const Callback &callback() const { return m_callback; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Sets Running; when that is refused, ends Failed with an empty error.
    bool run();
    bool setResult(const WebRequestResult &result);
    // Sets Waiting.
    bool wait();
    // Forward to the manager's private operations of the same names.
    bool acceptResult(const WebRequestResult &result);
    bool runProcess();

    void setUrl(const QUrl &url);
    void setStatusCode(int statusCode);
    void setDownloadedBytes(std::function<QByteArray()> downloadedBytes);
    void setDownloadBytesReady();
    void setDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void setUploadProgress(qint64 bytesSent, qint64 bytesTotal);

protected:
    virtual void resultAboutToBeChanged(const WebRequestResult &result);

private:
    QPointer<WebRequestReply> m_reply;
    Callback m_callback;
};

// A process that can wait a while before it asks for admission again.
class WebRequestDelayedProcess : public WebRequestProcess
{
public:
    using WebRequestProcess::WebRequestProcess;
    ~WebRequestDelayedProcess() override;

    // Sets Waiting and starts the run timer (negative delays count as 0).
    bool runWithDelay(std::chrono::milliseconds delay);
    bool hasDelayedRun() const;
    void stopRunTimer();

protected:
    void resultAboutToBeChanged(const WebRequestResult &result) override;
    virtual void runOnTimeout();

private:
    QTimer *m_runTimer = nullptr; // owned; no parent
};

// A delayed process with a number of retries.
class WebRequestRetryableProcess : public WebRequestDelayedProcess
{
public:
    WebRequestRetryableProcess(WebRequestReply *reply, quint64 retries);

    quint64 retries() const { return m_retries; }
    // False when no retries are left.
    bool retryWithDelay(std::chrono::milliseconds delay);

protected:
    void runOnTimeout() override;

private:
    quint64 m_retries;
};
