#include "connection/web/webrequestproxymanager.h"

#include "connection/web/webrequestmanagerprivate.h"
#include "connection/web/webrequestprocess.h"
#include "connection/web/webrequestreply.h"
#include "connection/web/webrequesttokengenerichelper.h"
#include "connection/web/webtokenhandler.h"
#include "connection/web/webtokenrenewer.h"

#include <QNetworkReply>
#include <QPointer>

#include <memory>

using namespace std::chrono_literals;

const Error AuthenticationRequiredError(QStringLiteral("Host requires authentication"),
                                        QNetworkReply::AuthenticationRequiredError);

namespace {

constexpr quint64 ProxyRetries = 3;
constexpr std::chrono::milliseconds RetryDelay = 1000ms;

} // namespace

// One request of the proxy manager, carried by a changing source reply.
class WebRequestProxyProcess : public WebRequestRetryableProcess
{
public:
    explicit WebRequestProxyProcess(WebRequestReply *reply)
        : WebRequestRetryableProcess(reply, ProxyRetries)
    {
    }
    ~WebRequestProxyProcess() override { setSourceReply(nullptr); }

    WebRequestReply *sourceReply() const { return m_sourceReply.data(); }

    void setSourceReply(WebRequestReply *source)
    {
        if (m_sourceReply == source)
            return;
        WebRequestReply *own = reply();
        if (m_sourceReply) {
            if (own)
                m_sourceReply->disconnect(own);
            setDownloadedBytes({});
        }
        m_sourceReply = source;
        if (!source || !own)
            return;
        setUrl(source->url());
        setStatusCode(source->statusCode());
        const QPointer<WebRequestReply> guard(source);
        setDownloadedBytes([guard] { return guard ? guard->getDownloadedBytes() : QByteArray(); });
        QObject::connect(source, &QObject::destroyed, own, [this] { setSourceReply(nullptr); });
        QObject::connect(source, &WebRequestReply::urlChanged, own, [this](const QUrl &url) { setUrl(url); });
        QObject::connect(source, &WebRequestReply::statusCodeChanged, own, [this](int code) { setStatusCode(code); });
        QObject::connect(source, &WebRequestReply::downloadBytesReady, own, [this] { setDownloadBytesReady(); });
        QObject::connect(source, &WebRequestReply::downloadProgress, own,
                         [this](qint64 received, qint64 total) { setDownloadProgress(received, total); });
        QObject::connect(source, &WebRequestReply::uploadProgress, own,
                         [this](qint64 sent, qint64 total) { setUploadProgress(sent, total); });
        QObject::connect(source, &WebRequestReply::finished, own,
                         [this](const WebRequestResult &result) { setResult(result); });
    }

    // The token this process was last re-run with after asking for a
    // renewal itself; a second 401 with that same token is final.
    bool renewalAsked = false;
    QString renewedToken;

private:
    QPointer<WebRequestReply> m_sourceReply; // not owned
};

class WebRequestProxyManagerPrivate : public WebRequestManagerPrivate
{
public:
    WebRequestProcess *createProcess(WebRequestReply *reply) override { return new WebRequestProxyProcess(reply); }
    bool runProcess(WebRequestProcess *process) override;
    void runProcesses(const Range &range) override;
    void runNextProcess() override;
    bool acceptResult(WebRequestProcess *process, const WebRequestResult &result) override;
    virtual bool isRetryableError(const Error &error) const;

    bool isAuthenticationReady() const;
    WebRequestReply *executeRequest(const WebRequest &request) const;
    bool retryProcess(WebRequestRetryableProcess *process) const;
    void processesAuthenticationResult(bool ok);
    bool acceptAuthenticationFailure(WebRequestProxyProcess *process);
    bool tokenInUse() const { return tokenHandler && tokenHandler->enabled(); }
    bool sourceClosing() const;

    bool renewalGuard = true;
    WebTokenHandler *tokenHandler = nullptr; // not owned; cleared when destroyed
    std::unique_ptr<WebRequestTokenHelper> tokenHelper = std::make_unique<WebRequestTokenGenericHelper>();
    WebRequestManager *manager = nullptr; // not owned; cleared when destroyed
};

bool WebRequestProxyManagerPrivate::isAuthenticationReady() const
{
    if (!tokenInUse())
        return true;
    WebTokenRenewer *renewer = tokenHandler->renewer();
    if (renewer && renewer->isRenewing())
        return false;
    if (tokenHandler->token().isEmpty())
        return !(renewer && renewer->renewToken()); // may start a renewal
    return true;
}

bool WebRequestProxyManagerPrivate::sourceClosing() const
{
    return manager && manager->isClosing();
}

bool WebRequestProxyManagerPrivate::runProcess(WebRequestProcess *process)
{
    if (sourceClosing()) {
        // The source is going: its destruction cancels this request.
        process->wait();
        return true;
    }
    if (isAuthenticationReady())
        return WebRequestManagerPrivate::runProcess(process);
    qDebug("WebRequestProxyManagerPrivate::runProcess: deferred, key(%s)", qPrintable(process->key()));
    process->wait();
    return true;
}

void WebRequestProxyManagerPrivate::runProcesses(const Range &range)
{
    if (!sourceClosing() && isAuthenticationReady())
        WebRequestManagerPrivate::runProcesses(range);
}

void WebRequestProxyManagerPrivate::runNextProcess()
{
    if (!sourceClosing() && isAuthenticationReady())
        WebRequestManagerPrivate::runNextProcess();
}

WebRequestReply *WebRequestProxyManagerPrivate::executeRequest(const WebRequest &request) const
{
    if (!manager)
        return nullptr;
    WebRequest copy = request;
    if (tokenInUse())
        tokenHelper->setToken(copy, tokenHandler->token());
    return manager->run(copy);
}

bool WebRequestProxyManagerPrivate::isRetryableError(const Error &error) const
{
    return error.code() == QNetworkReply::TemporaryNetworkFailureError
           || error.code() == QNetworkReply::NetworkSessionFailedError;
}

bool WebRequestProxyManagerPrivate::retryProcess(WebRequestRetryableProcess *process) const
{
    if (!process->retryWithDelay(RetryDelay))
        return false;
    qDebug("WebRequestProxyManagerPrivate::retryProcess: key(%s)", qPrintable(process->key()));
    return true;
}

bool WebRequestProxyManagerPrivate::acceptAuthenticationFailure(WebRequestProxyProcess *process)
{
    if (!renewalGuard || !tokenInUse())
        return true;
    WebTokenRenewer *renewer = tokenHandler->renewer();
    if (renewer && renewer->isRenewing()) {
        process->wait();
        return false;
    }
    const QString current = tokenHandler->token();
    WebRequestReply *source = process->sourceReply();
    const QString carried = source ? tokenHelper->token(source->request()) : QString();
    if (!current.isEmpty() && current != carried) {
        // Renewed meanwhile: run again with the newer token.
        process->wait();
        process->runProcess();
        return false;
    }
    // Refused although the token was renewed for this very request: the
    // server will not take it, and renewing again would loop for ever.
    if (process->renewalAsked && carried == process->renewedToken)
        return true;
    if (!renewer || !renewer->renewToken())
        return true;
    process->renewalAsked = true;
    process->renewedToken.clear();
    process->wait();
    process->runProcess(); // deferred while the renewal runs
    return false;
}

bool WebRequestProxyManagerPrivate::acceptResult(WebRequestProcess *process, const WebRequestResult &result)
{
    auto *proxy = static_cast<WebRequestProxyProcess *>(process);
    switch (result.state()) {
    case AsyncOperationState::Running: {
        WebRequestReply *source = executeRequest(process->reply()->request());
        if (source && proxy->renewalAsked && proxy->renewedToken.isEmpty())
            proxy->renewedToken = tokenHelper->token(source->request());
        proxy->setSourceReply(source);
        return source != nullptr;
    }
    case AsyncOperationState::Canceled: {
        WebRequestReply *source = proxy->sourceReply();
        if (source && isOperationInProgress(source->state())) {
            // The source's Canceled comes back through its finished signal
            // and is accepted then.
            source->cancel();
            return false;
        }
        return true;
    }
    case AsyncOperationState::Failed: {
        const Error error = result.error().value_or(Error());
        if (error.code() == AuthenticationRequiredError.code())
            return acceptAuthenticationFailure(proxy);
        if (isRetryableError(error) && proxy->retries() > 0
            && process->reply()->request().method() == WebRequestMethod::Get && retryProcess(proxy)) {
            return false;
        }
        return true;
    }
    default:
        return true;
    }
}

void WebRequestProxyManagerPrivate::processesAuthenticationResult(bool ok)
{
    const int admitted = static_cast<int>(std::min<quint64>(limit, static_cast<quint64>(queueSize())));
    if (admitted == 0)
        return;
    if (ok) {
        runProcesses(Range{0, admitted});
        return;
    }
    QStringList keys;
    for (WebRequestProcess *process : getProcesses(Range{0, admitted}))
        keys.append(process->key());
    renewalGuard = false;
    for (const QString &key : qAsConst(keys)) {
        WebRequestProcess *waiting = this->process(key);
        if (!waiting || !waiting->reply() || waiting->reply()->state() != AsyncOperationState::Waiting)
            continue;
        waiting->setStatusCode(401);
        waiting->setResult(WebRequestResults::failed(AuthenticationRequiredError));
    }
    renewalGuard = true;
}

// ---- public ----

WebRequestProxyManager::WebRequestProxyManager(QObject *parent)
    : WebRequestManager(new WebRequestProxyManagerPrivate, parent)
{
}

WebRequestProxyManager::~WebRequestProxyManager()
{
    close();
}

WebRequestProxyManagerPrivate *WebRequestProxyManager::d() const
{
    return static_cast<WebRequestProxyManagerPrivate *>(d_func());
}

WebRequestManager *WebRequestProxyManager::manager() const
{
    return d()->manager;
}

WebTokenHandler *WebRequestProxyManager::tokenHandler() const
{
    return d()->tokenHandler;
}

WebRequestTokenHelper *WebRequestProxyManager::tokenHelper() const
{
    return d()->tokenHelper.get();
}

void WebRequestProxyManager::setManager(WebRequestManager *manager)
{
    if (d()->manager == manager)
        return;
    if (d()->manager) {
        disconnect(d()->manager, &QObject::destroyed, this, nullptr);
        reset();
    }
    d()->manager = manager;
    if (manager) {
        connect(manager, &QObject::destroyed, this, [this] {
            // The source's own requests ended with it; the rest end here.
            d()->manager = nullptr;
            reset();
        });
    }
}

void WebRequestProxyManager::setTokenHandler(WebTokenHandler *handler)
{
    WebRequestProxyManagerPrivate *p = d();
    if (p->tokenHandler == handler)
        return;
    if (p->tokenHandler) {
        disconnect(p->tokenHandler, nullptr, this, nullptr);
        if (WebTokenRenewer *renewer = p->tokenHandler->renewer())
            disconnect(renewer, &WebTokenRenewer::renewed, this, nullptr);
    }
    p->tokenHandler = handler;
    if (handler) {
        connect(handler, &QObject::destroyed, this, [this] {
            d()->tokenHandler = nullptr;
            d()->processesAuthenticationResult(false);
        });
        connect(handler, &WebTokenHandler::enabledChanged, this, [this](bool enabled) {
            if (!enabled)
                d()->processesAuthenticationResult(false);
        });
        if (WebTokenRenewer *renewer = handler->renewer()) {
            connect(renewer, &WebTokenRenewer::renewed, this, [this](const WebTokenRenewResult &result) {
                if (d()->tokenInUse())
                    d()->processesAuthenticationResult(result.isCompleted());
            });
        }
    }
    if (p->isAuthenticationReady())
        p->processesAuthenticationResult(p->tokenInUse());
}

void WebRequestProxyManager::setTokenHelper(WebRequestTokenHelper *helper)
{
    if (helper)
        d()->tokenHelper.reset(helper);
}
