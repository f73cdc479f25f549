#pragma once

// A local HTTPS server for the web request layer's tests: listens on
// 127.0.0.1 at a free port with a certificate made at run time (the client
// trusts caCertificates(), see trustInDefaultConfiguration()).
//
// What a test scripts, per path (the URL path without query):
//   - a fixed answer or a function of the request: status, headers, body;
//   - JSON envelopes of the PBX web command interface, listInfo included;
//   - 401 while the token the request carries (header "wwwsession" or query
//     item "session") is not the valid one, then the real answer;
//   - errors with and without an error message, redirects (to this or
//     another server, which is another origin);
//   - answers held back until the test releases them, bodies that stall
//     after some bytes, and bodies that trickle in small pieces.
// What it records: every request it received (method, path, query,
// headers, body), in order.
//
// Runs in the thread that made it (the tests' GUI thread), driven by its
// event loop like the client. One response per connection ("Connection:
// close").

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include "pbxlink/certificatechain.h"

#include <functional>
#include <memory>

class QSslSocket;
class QTemporaryDir;

namespace VestoTest {

class HttpsTestServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;

        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
        // The web token the request carried: header "wwwsession", else the
        // item "session" of the query or of a form body; null when none.
        QString token() const;
    };

    struct Answer
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Held until releaseHeld().
        bool hold = false;
        // Sends the headers (with the full Content-Length) and only this many
        // bytes of the body, then nothing more; -1 sends it whole.
        int stallAfter = -1;
        // Sends the body in pieces of this many bytes, trickleIntervalMs
        // apart; 0 sends it at once.
        int trickleBytes = 0;
        int trickleIntervalMs = 0;

        Answer &header(const QByteArray &name, const QByteArray &value)
        {
            headers.append({name, value});
            return *this;
        }
    };
    using Responder = std::function<Answer(const Request &request)>;

    explicit HttpsTestServer(QObject *parent = nullptr);
    // A server whose certificate is made with these options (for instance
    // for host names the client will not use).
    explicit HttpsTestServer(const PbxLink::CertificateOptions &options, QObject *parent = nullptr);
    ~HttpsTestServer() override;

    // Listens on 127.0.0.1 at a free port; false when it cannot.
    bool start();
    quint16 port() const { return serverPort(); }
    // "https://127.0.0.1:<port><path>", with the query when given.
    QUrl url(const QString &path, const QString &query = QString()) const;
    QList<QSslCertificate> caCertificates() const { return m_caCertificates; }
    // Adds the CA to the process's default TLS configuration, which every
    // network request starts from.
    void trustInDefaultConfiguration() const;

    // ---- Script ----
    void answer(const QString &path, const Answer &answer);
    void answerWith(const QString &path, const Responder &responder);
    // 401 with an error envelope while the request's token is not the
    // current valid one (setValidToken), else `answer`.
    void answerWithToken(const QString &path, const Answer &answer);
    void setValidToken(const QString &token) { m_validToken = token; }
    QString validToken() const { return m_validToken; }
    void clearScript();
    // Sends the held answers (of one path, or all for a null path).
    void releaseHeld(const QString &path = QString());
    int heldCount() const { return m_held.size(); }

    // ---- Answers ----
    static Answer json(const QJsonObject &object, int status = 200);
    // {"success": true, "command": ..., "listInfo": {...}, "result": [...]}
    static Answer envelope(const QString &command, const QJsonValue &result, qint64 recordsAvailable = -1,
                           qint64 recordsLimit = 0, qint64 recordsReturned = 0);
    // {"success": false, "error": {"msg": message}} with the status, or an
    // empty body when the message is null.
    static Answer error(int status, const QString &message = QString());
    static Answer redirect(const QUrl &target, int status = 302);

    // ---- Records ----
    QList<Request> received() const { return m_received; }
    QList<Request> receivedOn(const QString &path) const;
    int receivedCount() const { return m_received.size(); }
    void clearReceived() { m_received.clear(); }
    // Connections currently open (stalled answers keep theirs open).
    int openConnections() const;

signals:
    void requestReceived(const VestoTest::HttpsTestServer::Request &request);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    struct Connection;

    void readFrom(QSslSocket *socket);
    void respond(QSslSocket *socket, const Request &request);
    void send(QSslSocket *socket, const Answer &answer);

    QSslCertificate m_certificate;
    QSslKey m_key;
    QList<QSslCertificate> m_caCertificates;
    QMap<QString, Responder> m_script;
    QString m_validToken;
    QList<Request> m_received;
    QMap<QSslSocket *, QByteArray> m_buffers;
    struct Held
    {
        QPointer<QSslSocket> socket;
        QString path;
        Answer answer;
    };
    QList<Held> m_held;
    PbxLink::CertificateOptions m_options;
};

} // namespace VestoTest
