#include "httpstestserver.h"

#include "pbxlink/certificatechain.h"

#include <openssl/bio.h>
#include <openssl/pem.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace VestoTest {

namespace {

QByteArray toPem(X509 *certificate, EVP_PKEY *key)
{
    BIO *bio = BIO_new(BIO_s_mem());
    if (certificate)
        PEM_write_bio_X509(bio, certificate);
    if (key)
        PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray pem(data, static_cast<int>(size));
    BIO_free(bio);
    return pem;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

QString HttpsTestServer::Request::token() const
{
    if (headers.contains("wwwsession"))
        return QString::fromLatin1(headers.value("wwwsession"));
    if (query.hasQueryItem(QStringLiteral("session")))
        return query.queryItemValue(QStringLiteral("session"), QUrl::FullyDecoded);
    if (headers.value("content-type").startsWith("application/x-www-form-urlencoded")) {
        const QUrlQuery form(QString::fromUtf8(body));
        if (form.hasQueryItem(QStringLiteral("session")))
            return form.queryItemValue(QStringLiteral("session"), QUrl::FullyDecoded);
    }
    return QString();
}

HttpsTestServer::HttpsTestServer(QObject *parent)
    : QTcpServer(parent)
{
}

HttpsTestServer::HttpsTestServer(const PbxLink::CertificateOptions &options, QObject *parent)
    : QTcpServer(parent)
    , m_options(options)
{
}

HttpsTestServer::~HttpsTestServer()
{
    close();
}

bool HttpsTestServer::start()
{
    const auto chain = PbxLink::CertificateChain::make(m_options);
    if (!chain)
        return false;
    m_certificate = QSslCertificate(toPem(chain->serverCertificate(), nullptr));
    m_key = QSslKey(toPem(nullptr, chain->serverKey()), QSsl::Ec);
    m_caCertificates = QSslCertificate::fromData(toPem(chain->rootCertificate(), nullptr));
    if (m_certificate.isNull() || m_key.isNull() || m_caCertificates.isEmpty())
        return false;
    return listen(QHostAddress::LocalHost, 0);
}

QUrl HttpsTestServer::url(const QString &path, const QString &query) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(serverPort());
    url.setPath(path);
    if (!query.isNull())
        url.setQuery(query);
    return url;
}

void HttpsTestServer::trustInDefaultConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificates(m_caCertificates);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void HttpsTestServer::answer(const QString &path, const Answer &answer)
{
    m_script.insert(path, [answer](const Request &) { return answer; });
}

void HttpsTestServer::answerWith(const QString &path, const Responder &responder)
{
    m_script.insert(path, responder);
}

void HttpsTestServer::answerWithToken(const QString &path, const Answer &answer)
{
    m_script.insert(path, [this, answer](const Request &request) {
        if (request.token() != m_validToken || m_validToken.isEmpty())
            return error(401, QStringLiteral("Session expired"));
        return answer;
    });
}

void HttpsTestServer::clearScript()
{
    m_script.clear();
}

void HttpsTestServer::releaseHeld(const QString &path)
{
    QList<Held> released;
    for (int i = 0; i < m_held.size();) {
        if (path.isNull() || m_held.at(i).path == path)
            released.append(m_held.takeAt(i));
        else
            ++i;
    }
    for (const Held &held : qAsConst(released)) {
        if (held.socket)
            send(held.socket, held.answer);
    }
}

HttpsTestServer::Answer HttpsTestServer::json(const QJsonObject &object, int status)
{
    Answer answer;
    answer.status = status;
    answer.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    answer.header("Content-Type", "application/json");
    return answer;
}

HttpsTestServer::Answer HttpsTestServer::envelope(const QString &command, const QJsonValue &result,
                                                  qint64 recordsAvailable, qint64 recordsLimit,
                                                  qint64 recordsReturned)
{
    QJsonObject object{{QStringLiteral("success"), true},
                       {QStringLiteral("command"), command},
                       {QStringLiteral("result"), result}};
    if (recordsAvailable >= 0) {
        object.insert(QStringLiteral("listInfo"),
                      QJsonObject{{QStringLiteral("recordsLimit"), recordsLimit},
                                  {QStringLiteral("recordsReturned"), recordsReturned},
                                  {QStringLiteral("recordsAvailable"), recordsAvailable}});
    }
    return json(object);
}

HttpsTestServer::Answer HttpsTestServer::error(int status, const QString &message)
{
    if (message.isNull()) {
        Answer answer;
        answer.status = status;
        return answer;
    }
    return json(QJsonObject{{QStringLiteral("success"), false},
                            {QStringLiteral("error"), QJsonObject{{QStringLiteral("msg"), message}}}},
                status);
}

HttpsTestServer::Answer HttpsTestServer::redirect(const QUrl &target, int status)
{
    Answer answer;
    answer.status = status;
    answer.header("Location", target.toEncoded());
    return answer;
}

QList<HttpsTestServer::Request> HttpsTestServer::receivedOn(const QString &path) const
{
    QList<Request> requests;
    for (const Request &request : m_received) {
        if (request.path == path)
            requests.append(request);
    }
    return requests;
}

int HttpsTestServer::openConnections() const
{
    return m_buffers.size();
}

void HttpsTestServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setProtocol(QSsl::TlsV1_2OrLater);
    m_buffers.insert(socket, QByteArray());
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    socket->startServerEncryption();
}

void HttpsTestServer::readFrom(QSslSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    const QByteArray target = first.value(1);
    const int mark = target.indexOf('?');
    request.path = QUrl::fromPercentEncoding(mark < 0 ? target : target.left(mark));
    if (mark >= 0)
        request.query = QUrlQuery(QString::fromUtf8(target.mid(mark + 1)));
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length", "0").toInt();
    if (buffer.size() < end + 4 + length)
        return; // the body is still coming
    request.body = buffer.mid(end + 4, length);
    buffer.clear();
    disconnect(socket, &QSslSocket::readyRead, this, nullptr);
    m_received.append(request);
    emit requestReceived(request);
    respond(socket, request);
}

void HttpsTestServer::respond(QSslSocket *socket, const Request &request)
{
    const auto it = m_script.constFind(request.path);
    const Answer answer = it == m_script.constEnd() ? error(404, QStringLiteral("No such path")) : it.value()(request);
    if (answer.hold) {
        m_held.append(Held{QPointer<QSslSocket>(socket), request.path, answer});
        return;
    }
    send(socket, answer);
}

void HttpsTestServer::send(QSslSocket *socket, const Answer &answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    for (const auto &header : answer.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";

    if (answer.stallAfter >= 0) {
        socket->write(head + answer.body.left(answer.stallAfter));
        return; // the rest never comes; the connection stays open
    }
    if (answer.trickleBytes > 0) {
        socket->write(head);
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<int>(0);
        const QPointer<QSslSocket> guard(socket);
        connect(timer, &QTimer::timeout, socket, [guard, timer, sent, answer] {
            if (!guard)
                return;
            guard->write(answer.body.mid(*sent, answer.trickleBytes));
            *sent += answer.trickleBytes;
            if (*sent >= answer.body.size()) {
                timer->stop();
                guard->disconnectFromHost();
            }
        });
        timer->start(answer.trickleIntervalMs);
        return;
    }
    socket->write(head + answer.body);
    socket->disconnectFromHost();
}

} // namespace VestoTest
