#pragma once

// What the PBX connection tests share: a TLS test PBX that the facade's
// connectors trust, every Qt log line recorded, and a record of signals in
// the order they came with the thread each arrived on.

#include "connection/link/kivconnectiontypes.h"
#include "connection/login/logintypes.h"

#include "csta/connector/connector.h"

#include "support/testpbxpeer.h"

#include "core/shorturl.h"

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QThread>
#include <QtTest>

#include <memory>
#include <optional>

namespace ConnectionTest {

// Every line that goes through the Qt message handler while it lives.
class MessageRecorder
{
public:
    MessageRecorder()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&MessageRecorder::handle);
    }
    ~MessageRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    QStringList lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    int count(const QString &text) const
    {
        int n = 0;
        for (const QString &line : lines())
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    bool contains(const QString &text) const { return count(text) > 0; }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (MessageRecorder *recorder = s_current) {
            QMutexLocker locker(&recorder->m_mutex);
            recorder->m_lines.append(text);
        }
        if (type == QtFatalMsg && s_current && s_current->m_previous)
            s_current->m_previous(type, context, text);
    }

    static inline MessageRecorder *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

// Signals in the order they were emitted, each as "name(argument)", and the
// thread each arrived on.
class SignalLog : public QObject
{
public:
    template<typename Sender, typename Base, typename... Args>
    void record(Sender *sender, void (Base::*signal)(Args...), const QString &name)
    {
        connect(sender, signal, this, [this, name](Args... args) {
            QStringList texts;
            [[maybe_unused]] const auto add = [&texts](const std::optional<QString> &text) {
                if (text)
                    texts.append(*text);
            };
            (add(argumentText(args)), ...);
            entries.append(texts.isEmpty() ? name : QStringLiteral("%1(%2)").arg(name, texts.join(", ")));
            threads.append(QThread::currentThread());
        });
    }

    // Entries whose name starts with one of the prefixes.
    QStringList only(const QStringList &prefixes) const
    {
        QStringList out;
        for (const QString &entry : entries)
            for (const QString &prefix : prefixes)
                if (entry.startsWith(prefix)) {
                    out.append(entry);
                    break;
                }
        return out;
    }
    bool allOnThread(QThread *thread) const
    {
        for (QThread *t : threads)
            if (t != thread)
                return false;
        return true;
    }
    void clear()
    {
        entries.clear();
        threads.clear();
    }

    QStringList entries;
    QList<QThread *> threads;

private:
    // Nothing for tag arguments.
    template<typename T>
    static std::optional<QString> argumentText(const T &value)
    {
        using V = std::decay_t<T>;
        if constexpr (std::is_enum_v<V>)
            return enumText(value, 0);
        else if constexpr (std::is_same_v<V, bool>)
            return value ? QStringLiteral("true") : QStringLiteral("false");
        else if constexpr (std::is_arithmetic_v<V>)
            return QString::number(value);
        else if constexpr (std::is_same_v<V, QString>)
            return value;
        else
            return textOf(value);
    }
    // The enumeration's own text where it has one, else its number.
    template<typename E>
    static auto enumText(E value, int) -> decltype(::toString(value))
    {
        return ::toString(value);
    }
    template<typename E>
    static QString enumText(E value, long)
    {
        return QString::number(static_cast<long long>(value));
    }
    static std::optional<QString> textOf(...) { return std::nullopt; }
    template<typename T>
    static auto textOf(const T &value) -> decltype(value.errorString())
    {
        return value.errorString();
    }
    template<typename T>
    static auto textOf(const T &value) -> decltype(value.text())
    {
        return value.text();
    }
};

// A TLS test PBX whose certificate the facade's connectors trust.
class PeerFixture
{
public:
    bool startPeer()
    {
        m_peer.reset(new VestoTest::TestPbxPeer);
        if (!m_peer->start())
            return false;
        m_previousTls = Connector::defaultTlsSettings();
        CstaTlsSettings settings;
        settings.useSystemRoots = false;
        settings.extraRootCertificatesFile = m_peer->rootCertificateFile();
        Connector::setDefaultTlsSettings(settings);
        return true;
    }
    void stopPeer()
    {
        if (!m_peer)
            return;
        Connector::setDefaultTlsSettings(m_previousTls);
        m_peer.reset();
    }

    StrongShortUrl peerUrl() const { return StrongShortUrl(QStringLiteral("127.0.0.1"), quint16(m_peer->port())); }
    // A port on 127.0.0.1 where nothing listens.
    static StrongShortUrl deadUrl()
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        return StrongShortUrl(QStringLiteral("127.0.0.1"), server.serverPort());
    }

    std::unique_ptr<VestoTest::TestPbxPeer> m_peer;

private:
    CstaTlsSettings m_previousTls;
};

} // namespace ConnectionTest
