#include "app/base/instance/interprocesschannel.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QByteArray Ack("ack");

// Whether the peer of a local socket runs as this process's user. The
// socket file is already private to the user; this also holds when its
// permissions were changed.
bool isSameUser(QLocalSocket *socket)
{
#if defined(SO_PEERCRED)
    struct ucred credentials = {};
    socklen_t size = sizeof(credentials);
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == geteuid();
#else
    Q_UNUSED(socket)
    return true;
#endif
}

int remainingMs(const QDeadlineTimer &deadline, int limit)
{
    return int(qMin<qint64>(limit, qMax<qint64>(0, deadline.remainingTime())));
}

} // namespace

InterProcessChannel::InterProcessChannel(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &InterProcessChannel::receiveConnection);
}

InterProcessChannel::~InterProcessChannel() = default;

bool InterProcessChannel::listen()
{
    if (!QLocalServer::removeServer(m_name))
        qWarning("InterProcessChannel: could not cleanup socket");
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        qWarning("InterProcessChannel: listen on local socket failed, %s", qUtf8Printable(m_server->errorString()));
        return false;
    }
    qInfo().noquote() << "InterProcessChannel started listen to" << m_server->fullServerName();
    return true;
}

void InterProcessChannel::close()
{
    if (m_server->isListening())
        m_server->close();
}

bool InterProcessChannel::isListening() const
{
    return m_server->isListening();
}

QString InterProcessChannel::fullServerName() const
{
    return m_server->fullServerName();
}

bool InterProcessChannel::sendMessage(const QString &text, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_name, QIODevice::ReadWrite);
    if (!socket.waitForConnected(timeoutMs / 2)) {
        qWarning() << "InterProcessChannel::sendMessage: connection failed:" << socket.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    char header[4];
    qToBigEndian<quint32>(quint32(bytes.size()), header);
    socket.write(header, sizeof(header));
    socket.write(bytes);
    const bool written = socket.waitForBytesWritten(timeoutMs);
    const bool answered = written && socket.waitForReadyRead(timeoutMs);
    const bool acknowledged = answered && socket.read(Ack.size()) == Ack;
    socket.disconnectFromServer();
    return acknowledged;
}

void InterProcessChannel::receiveConnection()
{
    QLocalSocket *socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    if (!isSameUser(socket)) {
        qWarning("InterProcessChannel: connection of another user refused");
        socket->abort();
        socket->deleteLater();
        return;
    }

    const QDeadlineTimer deadline(ReceptionLimitMs);
    auto fail = [socket](const char *reason) {
        qWarning() << "InterProcessChannel: Message reception failed" << reason << socket->errorString();
        socket->abort();
        socket->deleteLater();
    };

    while (socket->bytesAvailable() < 4) {
        if (!socket->isValid() || deadline.hasExpired()) {
            fail("(no length)");
            return;
        }
        socket->waitForReadyRead(remainingMs(deadline, ReadWaitMs));
    }
    char header[4];
    socket->read(header, sizeof(header));
    const qint32 length = qFromBigEndian<qint32>(header);
    if (length < 0 || length > MaxMessageSize) {
        fail("(bad length)");
        return;
    }

    QByteArray buffer;
    buffer.reserve(length);
    while (buffer.size() < length) {
        if (socket->bytesAvailable() == 0) {
            // A sender that stalls: take what arrived so far.
            if (deadline.hasExpired() || !socket->waitForReadyRead(remainingMs(deadline, ReadWaitMs)))
                break;
        }
        const QByteArray part = socket->read(length - buffer.size());
        if (part.isEmpty() && socket->error() != QLocalSocket::UnknownSocketError
            && socket->error() != QLocalSocket::PeerClosedError) {
            fail("");
            return;
        }
        buffer += part;
        if (part.isEmpty() && socket->state() != QLocalSocket::ConnectedState)
            break;
    }

    const QString text = QString::fromUtf8(buffer);
    socket->write(Ack);
    socket->waitForBytesWritten(ReadWaitMs);
    socket->disconnectFromServer();
    socket->deleteLater();
    emit messageReceived(text);
}
