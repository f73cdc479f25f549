#pragma once

// The PBX's HTTPS web command interface on 127.0.0.1: "/newapi/" requests
// with the command in the query item "command", the web session token in the
// header "wwwsession" or the query item "session", a JSON body for POSTs,
// and JSON replies in the envelope the client reads ("success", "command",
// "error" with "msg", then the command's own members). One request per
// connection. GUI (main) thread.

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class FrameLog;
class PbxCore;
class QSslSocket;

class WebServer : public QTcpServer
{
    Q_OBJECT

public:
    WebServer(PbxCore *core, FrameLog *log, const QSslCertificate &certificate, const QSslKey &key,
              QObject *parent = nullptr);

    // Listens on 127.0.0.1 only.
    bool start(quint16 port);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readRequest(QSslSocket *socket);
    void reply(QSslSocket *socket, int status, const QByteArray &json);

    PbxCore *m_core;   // not owned
    FrameLog *m_log;   // not owned
    QSslCertificate m_certificate;
    QSslKey m_key;
};
