#include "connection/web/webrequestprocess.h"

#include "connection/web/webrequestmanager.h"
#include "connection/web/webrequestmanagerprivate.h"
#include "connection/web/webrequestreply.h"

#include <QTimer>
#include <QUuid>

WebRequestProcess::WebRequestProcess(WebRequestReply *reply)
    : m_reply(reply)
{
}

WebRequestProcess::WebRequestProcess(const WebRequest &request, WebRequestManager *manager)
    : m_reply(new WebRequestReply(WebRequestManagerPrivate::makeKey(), request, manager))
{
}

WebRequestProcess::~WebRequestProcess()
{
    if (m_reply && m_reply->autoDelete())
        m_reply->deleteLater();
}

QString WebRequestProcess::key() const
{
    return m_reply ? m_reply->key() : QString();
}

bool WebRequestProcess::run()
{
    if (setResult(WebRequestResults::running()))
        return true;
    setResult(WebRequestResults::failed(Error()));
    return false;
}

bool WebRequestProcess::setResult(const WebRequestResult &result)
{
    if (!m_reply)
        return false;
    if (m_reply->result() == result)
        return true;
    if (!acceptResult(result))
        return false;
    resultAboutToBeChanged(result);
    if (result.isFinished()) {
        // Setting a final result emits finished, whose handler in the
        // manager destroys this process: nothing of it is touched afterwards.
        const QString key = m_reply->key();
        const Callback callback = m_callback;
        m_reply->setResult(result);
        if (callback)
            callback(key, result);
        return true;
    }
    m_reply->setResult(result);
    return true;
}

bool WebRequestProcess::wait()
{
    return setResult(WebRequestResults::waiting());
}

bool WebRequestProcess::acceptResult(const WebRequestResult &result)
{
    WebRequestManager *manager = m_reply ? m_reply->manager() : nullptr;
    return manager && manager->d_func()->acceptResult(this, result);
}

bool WebRequestProcess::runProcess()
{
    WebRequestManager *manager = m_reply ? m_reply->manager() : nullptr;
    return manager && manager->d_func()->runProcess(this);
}

void WebRequestProcess::setUrl(const QUrl &url)
{
    if (m_reply)
        m_reply->setUrl(url);
}

void WebRequestProcess::setStatusCode(int statusCode)
{
    if (m_reply)
        m_reply->setStatusCode(statusCode);
}

void WebRequestProcess::setDownloadedBytes(std::function<QByteArray()> downloadedBytes)
{
    if (m_reply)
        m_reply->setDownloadedBytes(std::move(downloadedBytes));
}

void WebRequestProcess::setDownloadBytesReady()
{
    if (m_reply)
        m_reply->setDownloadBytesReady();
}

void WebRequestProcess::setDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (m_reply)
        m_reply->setDownloadProgress(bytesReceived, bytesTotal);
}

void WebRequestProcess::setUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (m_reply)
        m_reply->setUploadProgress(bytesSent, bytesTotal);
}

void WebRequestProcess::resultAboutToBeChanged(const WebRequestResult &)
{
}

WebRequestDelayedProcess::~WebRequestDelayedProcess()
{
    if (m_runTimer) {
        m_runTimer->stop();
        m_runTimer->deleteLater();
    }
}

bool WebRequestDelayedProcess::runWithDelay(std::chrono::milliseconds delay)
{
    if (!wait())
        return false;
    if (!m_runTimer) {
        m_runTimer = new QTimer;
        m_runTimer->setSingleShot(true);
        m_runTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5% early
        QObject::connect(m_runTimer, &QTimer::timeout, reply(), [this] { runOnTimeout(); });
    }
    m_runTimer->setInterval(static_cast<int>(std::max<std::chrono::milliseconds::rep>(delay.count(), 0)));
    m_runTimer->start();
    return true;
}

bool WebRequestDelayedProcess::hasDelayedRun() const
{
    return m_runTimer && m_runTimer->isActive();
}

void WebRequestDelayedProcess::stopRunTimer()
{
    if (m_runTimer)
        m_runTimer->stop();
}

void WebRequestDelayedProcess::resultAboutToBeChanged(const WebRequestResult &result)
{
    stopRunTimer();
    WebRequestProcess::resultAboutToBeChanged(result);
}

void WebRequestDelayedProcess::runOnTimeout()
{
    runProcess();
}

WebRequestRetryableProcess::WebRequestRetryableProcess(WebRequestReply *reply, quint64 retries)
    : WebRequestDelayedProcess(reply)
    , m_retries(retries)
{
}

bool WebRequestRetryableProcess::retryWithDelay(std::chrono::milliseconds delay)
{
    if (m_retries == 0)
        return false;
    return runWithDelay(delay);
}

void WebRequestRetryableProcess::runOnTimeout()
{
    if (m_retries > 0)
        --m_retries;
    WebRequestDelayedProcess::runOnTimeout();
}
