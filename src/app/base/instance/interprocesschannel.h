#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// The local socket between two processes of one user: the running instance
// listens under the instance key, a second start connects and sends each of
// its requests as one message on its own connection, answered "ack".
// A frame is the message's UTF-8 length as an unsigned 32-bit big-endian
// number followed by the bytes. The server accepts only peers of the same
// user, refuses frames above MaxMessageSize and bounds every wait.
// GUI thread (the waits block it for the bounded times given below).
class InterProcessChannel : public QObject
{
    Q_OBJECT

public:
    // Far above any forwarded argument list; a longer frame is dropped.
    static constexpr qint32 MaxMessageSize = 64 * 1024;
    // One wait for more bytes of a frame.
    static constexpr int ReadWaitMs = 1000;
    // The whole reception of one message.
    static constexpr int ReceptionLimitMs = 5000;

    explicit InterProcessChannel(const QString &name, QObject *parent = nullptr);
    ~InterProcessChannel() override;

    QString name() const { return m_name; }

    // Takes the name over (removing a stale socket file) and listens for the
    // current user only.
    bool listen();
    void close();
    bool isListening() const;
    // The socket path while listening.
    QString fullServerName() const;

    // Sends one message and waits for "ack": half of timeoutMs to connect,
    // timeoutMs to write, timeoutMs for the answer.
    bool sendMessage(const QString &text, int timeoutMs);

signals:
    void messageReceived(const QString &text);

public slots:
    void receiveConnection();

private:
    QString m_name;
    QLocalServer *m_server; // Owned (child).
};
