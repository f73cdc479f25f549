#include "webserver.h"

#include "framelog.h"
#include "pbxcore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {

// A request larger than this is refused: no command needs more.
constexpr int kMaxRequestBytes = 1024 * 1024;
constexpr int kRequestTimeoutMs = 30000;

const char *reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    default: return "Error";
    }
}

QByteArray envelope(const QString &command, bool success, const QString &error, QJsonObject members = QJsonObject())
{
    members.insert(QStringLiteral("success"), success);
    members.insert(QStringLiteral("command"), command);
    if (!error.isEmpty())
        members.insert(QStringLiteral("error"), QJsonObject {{QStringLiteral("msg"), error}});
    return QJsonDocument(members).toJson(QJsonDocument::Compact);
}

} // namespace

WebServer::WebServer(PbxCore *core, FrameLog *log, const QSslCertificate &certificate, const QSslKey &key,
                     QObject *parent)
    : QTcpServer(parent)
    , m_core(core)
    , m_log(log)
    , m_certificate(certificate)
    , m_key(key)
{
}

bool WebServer::start(quint16 port)
{
    return listen(QHostAddress::LocalHost, port);
}

void WebServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    QSslConfiguration configuration = socket->sslConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setLocalCertificate(m_certificate);
    configuration.setPrivateKey(m_key);
    socket->setSslConfiguration(configuration);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readRequest(socket); });
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // A client that never completes its request does not keep the socket.
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
    connect(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), socket,
            [socket](const QList<QSslError> &) { socket->disconnectFromHost(); });
    socket->startServerEncryption();
}

void WebServer::readRequest(QSslSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    if (buffer.size() > kMaxRequestBytes) {
        reply(socket, 413, envelope(QString(), false, QStringLiteral("Request too large")));
        return;
    }
    socket->setProperty("buffer", buffer);
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() < 3) {
        reply(socket, 400, envelope(QString(), false, QStringLiteral("Bad request")));
        return;
    }
    QMap<QByteArray, QByteArray> headers;
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    bool lengthOk = true;
    const int length = headers.value("content-length", "0").toInt(&lengthOk);
    if (!lengthOk || length < 0 || length > kMaxRequestBytes) {
        reply(socket, 400, envelope(QString(), false, QStringLiteral("Bad content length")));
        return;
    }
    if (buffer.size() - headerEnd - 4 < length)
        return; // more to come
    const QByteArray body = buffer.mid(headerEnd + 4, length);
    const QByteArray method = requestLine[0];
    const QUrl url(QString::fromLatin1(requestLine[1]));
    const QUrlQuery query(url);
    const QString command = query.queryItemValue(QStringLiteral("command"));
    QString token = QString::fromLatin1(headers.value("wwwsession"));
    if (token.isEmpty())
        token = query.queryItemValue(QStringLiteral("session"));
    m_log->note("web " + method.toStdString() + " " + url.path().toStdString() + " command \""
                + command.toStdString() + "\", " + std::to_string(body.size()) + " bytes"
                + (token.isEmpty() ? "" : ", with a session token"));

    if (!url.path().startsWith(QLatin1String("/newapi/"))) {
        reply(socket, 404, envelope(command, false, QStringLiteral("Unknown path")));
        return;
    }
    if (method != "GET" && method != "POST") {
        reply(socket, 405, envelope(command, false, QStringLiteral("Method not allowed")));
        return;
    }
    if (command == QLatin1String("ws_get_services")) {
        // No self-service password reset on the local PBX.
        reply(socket, 200, envelope(command, true, QString(),
                                    QJsonObject {{QStringLiteral("features"),
                                                  QJsonObject {{QStringLiteral("PRLMode"), QStringLiteral("off")}}}}));
        return;
    }
    if (command == QLatin1String("cli_request_prl")) {
        reply(socket, 200, envelope(command, false, QStringLiteral("Password reset is not available on the local PBX")));
        return;
    }
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> flags;
    if (!body.isEmpty()) {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        if (!document.isObject()) {
            reply(socket, 400, envelope(command, false, QStringLiteral("The body is not a JSON object")));
            return;
        }
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.value().isBool())
                flags[it.key().toStdString()] = it.value().toBool();
            else if (it.value().isString())
                texts[it.key().toStdString()] = it.value().toString().toStdString();
        }
    }
    PbxCore::WebAnswer answer;
    m_core->runOnServerThread(
        [&] { answer = m_core->webCommand(command.toStdString(), token.toStdString(), texts, flags); });
    QJsonObject members = answer.members;
    for (const auto &entry : answer.texts)
        members.insert(QString::fromStdString(entry.first), QString::fromStdString(entry.second));
    for (const auto &entry : answer.flags)
        members.insert(QString::fromStdString(entry.first), entry.second);
    reply(socket, answer.status, envelope(command, answer.success, QString::fromStdString(answer.error), members));
}

void WebServer::reply(QSslSocket *socket, int status, const QByteArray &json)
{
    m_log->note("web answer " + std::to_string(status) + ", " + std::to_string(json.size()) + " bytes");
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " " + reasonPhrase(status) + "\r\n";
    head += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(json.size())
            + "\r\nConnection: close\r\n\r\n";
    socket->write(head + json);
    socket->setProperty("buffer", QByteArray());
    disconnect(socket, &QSslSocket::readyRead, this, nullptr);
    socket->disconnectFromHost();
}
