#pragma once

#include "connection/web/webrequestprocess.h"

#include <QList>
#include <QPointer>
#include <QSslError>

class QNetworkReply;
class QTimer;

// One transfer of the global manager. GUI thread.
class WebRequestGlobalProcess : public WebRequestProcess
{
public:
    explicit WebRequestGlobalProcess(WebRequestReply *reply);
    ~WebRequestGlobalProcess() override;

    QNetworkReply *networkReply() const { return m_networkReply.data(); }
    bool isTransferRunning() const;

    // Follows a new transfer; the previous one is released (deferred).
    void setNetworkReply(QNetworkReply *networkReply);
    void handleSSLErrors(const QList<QSslError> &errors);
    void redirected(const QUrl &url);
    void handleInactivityTimeout();
    void restartInactivityTimer();
    void stopInactivityTimer();
    // Stops the transfer and ends Failed with the error; the transfer's own
    // end is not reported.
    void abortNetworkReplyWithError(const Error &error, int statusCode);
    // Stops the transfer without reporting it: the caller sets the result.
    void abortNetworkReply();

private:
    void finished();
    WebRequestResult makeResult();

    QPointer<QNetworkReply> m_networkReply;
    QTimer *m_inactivityTimer = nullptr; // owned; no parent
};
