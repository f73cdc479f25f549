#include "connection/web/webrequestglobalmanager.h"

#include "connection/web/webrequestglobalprocess.h"
#include "connection/web/webrequestmanagerprivate.h"
#include "connection/web/webrequestreply.h"
#include "connection/web/webresponse.h"
#include "connection/web/websecretmask.h"

#include "core/appquitlistener.h"
#include "core/mimetype.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

#include <new>

namespace {

// The transfer stays alive this long beyond the request's transfer timeout
// without any data before it is given up.
constexpr int InactivityMarginMs = 5000;

bool carriesSecretHeader(const WebRequest &request)
{
    for (const WebRequestHeader &header : request.headers()) {
        if (WebSecretMask::isSecretName(QString::fromLatin1(header.name())))
            return true;
    }
    return false;
}

int defaultPort(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

bool isLessSafe(const QUrl &from, const QUrl &to)
{
    return from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
}

QByteArray formBody(const WebRequest &request)
{
    QList<QByteArray> items;
    for (const WebRequestQueryItem &item : request.query().items())
        items.append(QUrl::toPercentEncoding(item.key()) + '=' + QUrl::toPercentEncoding(item.value));
    const QByteArray &bytes = request.content().bytes;
    const QString data = QString::fromUtf8(bytes.constData(), static_cast<int>(qstrnlen(bytes.constData(), bytes.size())));
    items.append("data=" + QUrl::toPercentEncoding(data));
    return items.join('&');
}

Error insecureRedirectError()
{
    return Error(QCoreApplication::translate("QHttp", "Insecure redirect"), QNetworkReply::InsecureRedirectError);
}

} // namespace

bool allowDebugContent(const QByteArray &contentType)
{
    return contentType.startsWith(MimeType::JSON.name().toLatin1());
}

// ---- private ----

class WebRequestGlobalManagerPrivate : public WebRequestManagerPrivate
{
public:
    WebRequestProcess *createProcess(WebRequestReply *reply) override { return new WebRequestGlobalProcess(reply); }
    bool acceptResult(WebRequestProcess *process, const WebRequestResult &result) override;

    QNetworkReply *send(const WebRequest &request) const;

    QNetworkAccessManager *networkAccessManager = nullptr; // child of the public manager
};

bool WebRequestGlobalManagerPrivate::acceptResult(WebRequestProcess *process, const WebRequestResult &result)
{
    auto *global = static_cast<WebRequestGlobalProcess *>(process);
    const QString key = process->key();
    switch (result.state()) {
    case AsyncOperationState::Waiting:
        qDebug("WebRequestGlobalManagerPrivate::acceptResult: request(key: %s) is waiting", qPrintable(key));
        return true;
    case AsyncOperationState::Running: {
        const WebRequest &request = process->reply()->request();
        qDebug("WebRequestGlobalManagerPrivate::acceptResult: execute request(key: %s), %s", qPrintable(key),
               qPrintable(toPrintString(request)));
        QNetworkReply *networkReply = send(request);
        global->setNetworkReply(networkReply);
        return networkReply != nullptr;
    }
    case AsyncOperationState::Completed: {
        QNetworkReply *networkReply = global->networkReply();
        const QByteArray contentType =
            networkReply ? networkReply->header(QNetworkRequest::ContentTypeHeader).toByteArray() : QByteArray();
        const QByteArray body = result.valueOr();
        qDebug("WebRequestGlobalManagerPrivate::acceptResult: request(key: %s) completed, content type(%s), "
               "size(%i), bytes(%s)",
               qPrintable(key), contentType.constData(), body.size(),
               allowDebugContent(contentType) ? WebSecretMask::maskedJson(body).constData() : "");
        return true;
    }
    case AsyncOperationState::Canceled:
        // The transfer stops here, without reporting its own end, so the
        // reply finishes Canceled exactly once.
        global->abortNetworkReply();
        qDebug("WebRequestGlobalManagerPrivate::acceptResult: request(key: %s) canceled", qPrintable(key));
        return true;
    case AsyncOperationState::Failed:
        qDebug("WebRequestGlobalManagerPrivate::acceptResult: request(key: %s) failed, error(%s)", qPrintable(key),
               qPrintable(result.error().value_or(Error()).toString()));
        return true;
    default:
        return true;
    }
}

QNetworkReply *WebRequestGlobalManagerPrivate::send(const WebRequest &request) const
{
    QNetworkRequest networkRequest;
    if (request.transferTimeout().count() > 0)
        networkRequest.setTransferTimeout(static_cast<int>(request.transferTimeout().count()));
    networkRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);

    // TLS 1.2 or later; the chain and the host name are checked as the
    // network layer always does, whatever the protection mode.
    QSslConfiguration tls = networkRequest.sslConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    networkRequest.setSslConfiguration(tls);

    for (const WebRequestHeader &header : request.headers())
        networkRequest.setRawHeader(header.name(), header.value);

    // The network layer copies every header into a redirected request: a
    // request that carries a token or credentials decides each redirect
    // itself so that they never reach another origin.
    const bool guarded = carriesSecretHeader(request);
    switch (request.redirect().policy) {
    case WebRequestRedirectPolicy::Never:
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        break;
    case WebRequestRedirectPolicy::NoLessSafe:
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    guarded ? QNetworkRequest::UserVerifiedRedirectPolicy
                                            : QNetworkRequest::NoLessSafeRedirectPolicy);
        break;
    case WebRequestRedirectPolicy::SameOrigin:
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::SameOriginRedirectPolicy);
        break;
    case WebRequestRedirectPolicy::Allowed:
    case WebRequestRedirectPolicy::Always:
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                    QNetworkRequest::UserVerifiedRedirectPolicy);
        break;
    }

    switch (request.method()) {
    case WebRequestMethod::Get: {
        QUrl url = request.url();
        const QUrlQuery united = uniteUrlQuery(QUrlQuery(url), request.query());
        if (!united.isEmpty())
            url.setQuery(united);
        networkRequest.setUrl(url);
        return networkAccessManager->get(networkRequest);
    }
    case WebRequestMethod::Post: {
        networkRequest.setUrl(request.url());
        const WebRequestContent &content = request.content();
        // A Content-Type the caller set (with its charset) is kept.
        if (!networkRequest.hasRawHeader(WebRequestHeader::knownName(WebRequestHeader::ContentType)))
            networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, toString(content.type));
        if (content.device)
            return networkAccessManager->post(networkRequest, content.device);
        if (content.type == WebRequestContentType::FormUrlEncoded)
            return networkAccessManager->post(networkRequest, formBody(request));
        return networkAccessManager->post(networkRequest, content.bytes);
    }
    }
    return nullptr;
}

// ---- process ----

WebRequestGlobalProcess::WebRequestGlobalProcess(WebRequestReply *reply)
    : WebRequestProcess(reply)
{
}

WebRequestGlobalProcess::~WebRequestGlobalProcess()
{
    setNetworkReply(nullptr);
    delete m_inactivityTimer;
}

bool WebRequestGlobalProcess::isTransferRunning() const
{
    return m_networkReply && m_networkReply->isRunning();
}

void WebRequestGlobalProcess::setNetworkReply(QNetworkReply *networkReply)
{
    if (m_networkReply == networkReply)
        return;
    if (m_networkReply) {
        stopInactivityTimer();
        m_networkReply->disconnect(reply());
        setDownloadedBytes({});
        m_networkReply->deleteLater();
    }
    m_networkReply = networkReply;
    if (!networkReply)
        return;

    setUrl(networkReply->url());
    setStatusCode(0);
    const QPointer<QNetworkReply> guard(networkReply);
    setDownloadedBytes([guard] { return guard ? guard->readAll() : QByteArray(); });

    const auto timeout = reply()->request().transferTimeout();
    if (timeout.count() > 0) {
        if (!m_inactivityTimer) {
            m_inactivityTimer = new QTimer;
            m_inactivityTimer->setSingleShot(true);
            QObject::connect(m_inactivityTimer, &QTimer::timeout, reply(), [this] { handleInactivityTimeout(); });
        }
        m_inactivityTimer->setInterval(static_cast<int>(timeout.count()) + InactivityMarginMs);
    } else {
        delete m_inactivityTimer;
        m_inactivityTimer = nullptr;
    }

    WebRequestReply *context = reply();
    QObject::connect(networkReply, &QNetworkReply::finished, context, [this] { finished(); });
    QObject::connect(networkReply, &QNetworkReply::sslErrors, context,
                     [this](const QList<QSslError> &errors) { handleSSLErrors(errors); });
    QObject::connect(networkReply, &QNetworkReply::readyRead, context, [this] {
        restartInactivityTimer();
        setDownloadBytesReady();
    });
    QObject::connect(networkReply, &QNetworkReply::downloadProgress, context, [this](qint64 received, qint64 total) {
        restartInactivityTimer();
        setDownloadProgress(received, total);
    });
    QObject::connect(networkReply, &QNetworkReply::uploadProgress, context, [this](qint64 sent, qint64 total) {
        restartInactivityTimer();
        setUploadProgress(sent, total);
    });
    QObject::connect(networkReply, &QNetworkReply::redirected, context, [this](const QUrl &url) {
        restartInactivityTimer();
        redirected(url);
    });
    if (m_inactivityTimer)
        m_inactivityTimer->start();
}

void WebRequestGlobalProcess::handleSSLErrors(const QList<QSslError> &errors)
{
    QStringList texts;
    for (const QSslError &error : errors)
        texts.append(error.errorString());
    // Not ignored: the transfer ends with the TLS error.
    qWarning("WebRequestGlobalProcess::handleSSLErrors: request(key: %s), errors(%s)", qPrintable(key()),
             qPrintable(texts.join(QLatin1Char(','))));
}

void WebRequestGlobalProcess::redirected(const QUrl &url)
{
    if (!m_networkReply)
        return;
    const WebRequest &request = reply()->request();
    const WebRequestRedirectPolicy policy = request.redirect().policy;
    // The network reply already reports the target: the reply still holds
    // the URL it was redirected from.
    const QUrl from = reply()->url();
    const int status = m_networkReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool guarded = carriesSecretHeader(request);

    bool allowed = true;
    if (policy == WebRequestRedirectPolicy::Allowed)
        allowed = request.redirect().allowed && request.redirect().allowed(url);
    if (guarded && !sameOrigin(from, url))
        allowed = false; // the token stays with its origin
    if (guarded && policy == WebRequestRedirectPolicy::NoLessSafe && isLessSafe(from, url))
        allowed = false;
    if (!allowed) {
        abortNetworkReplyWithError(insecureRedirectError(), 404);
        return;
    }
    const bool userVerified = policy == WebRequestRedirectPolicy::Allowed || policy == WebRequestRedirectPolicy::Always
                              || (guarded && policy == WebRequestRedirectPolicy::NoLessSafe);
    if (userVerified)
        emit m_networkReply->redirectAllowed();
    setUrl(url);
    setStatusCode(status);
}

void WebRequestGlobalProcess::handleInactivityTimeout()
{
    abortNetworkReplyWithError(
        Error(QCoreApplication::translate("QHttp", "Connection timed out due to inactivity"), QNetworkReply::TimeoutError),
        0);
}

void WebRequestGlobalProcess::restartInactivityTimer()
{
    if (m_inactivityTimer && m_inactivityTimer->isActive() && !AppQuitListener::shared()->isAboutToQuit())
        m_inactivityTimer->start();
}

void WebRequestGlobalProcess::stopInactivityTimer()
{
    if (m_inactivityTimer)
        m_inactivityTimer->stop();
}

void WebRequestGlobalProcess::abortNetworkReply()
{
    stopInactivityTimer();
    if (!m_networkReply)
        return;
    m_networkReply->disconnect(reply());
    if (m_networkReply->isRunning())
        m_networkReply->abort();
}

void WebRequestGlobalProcess::abortNetworkReplyWithError(const Error &error, int statusCode)
{
    abortNetworkReply();
    setStatusCode(statusCode);
    setResult(WebRequestResults::failed(error)); // may destroy this process
}

void WebRequestGlobalProcess::finished()
{
    stopInactivityTimer();
    setResult(makeResult()); // may destroy this process
}

WebRequestResult WebRequestGlobalProcess::makeResult()
{
    try {
        QNetworkReply *networkReply = m_networkReply.data();
        const QVariant status = networkReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        setStatusCode(status.isValid() ? status.toInt() : 0);
        setDownloadedBytes({});
        const QNetworkReply::NetworkError code = networkReply->error();
        if (code == QNetworkReply::NoError)
            return WebRequestResults::completed(networkReply->readAll());
        if (code == QNetworkReply::OperationCanceledError) {
            // Our own cancellations stop the transfer without coming here:
            // this one is the network layer giving up on a silent transfer.
            return WebRequestResults::failed(Error(
                QCoreApplication::translate("QHttp", "Connection timed out due to inactivity"), QNetworkReply::TimeoutError));
        }
        // Error texts of the network layer quote the URL: the token items
        // are taken out of it.
        const QString errorString = WebSecretMask::stripSessionFromText(networkReply->errorString());
        QString text;
        if (status.isValid()) {
            text = WebResponse::fromJson(networkReply->readAll()).error();
            if (text.isEmpty())
                text = QStringLiteral("%1, HTTP status code - %2").arg(errorString).arg(status.toInt());
        } else {
            text = errorString;
        }
        return WebRequestResults::failed(Error(text, code));
    } catch (const std::bad_alloc &) {
        return WebRequestResults::failed(
            Error(QCoreApplication::translate("WebRequestGlobalProcess", "Memory issue detected. Please restart %1 to resolve.")
                      .arg(QCoreApplication::applicationName().toUpper()),
                  -1));
    } catch (...) {
        return WebRequestResults::failed(Error());
    }
}

// ---- public ----

WebRequestGlobalManager::WebRequestGlobalManager(QObject *parent)
    : WebRequestManager(new WebRequestGlobalManagerPrivate, parent)
{
    d()->networkAccessManager = new QNetworkAccessManager(this);
}

WebRequestGlobalManager::~WebRequestGlobalManager()
{
    // The processes end before the network access manager (a child) goes.
    close();
}

WebRequestGlobalManager *WebRequestGlobalManager::instance()
{
    static QPointer<WebRequestGlobalManager> instance;
    if (!instance)
        instance = new WebRequestGlobalManager(QCoreApplication::instance());
    return instance.data();
}

WebRequestManager *WebRequestManager::global()
{
    return WebRequestGlobalManager::instance();
}

void WebRequestGlobalManager::reset()
{
    cancelAll();
    clearAccessCache();
}

void WebRequestGlobalManager::clearAccessCache()
{
    d()->networkAccessManager->clearAccessCache();
}

QNetworkAccessManager *WebRequestGlobalManager::networkAccessManager() const
{
    return d()->networkAccessManager;
}

WebRequestGlobalManagerPrivate *WebRequestGlobalManager::d() const
{
    return static_cast<WebRequestGlobalManagerPrivate *>(d_func());
}
