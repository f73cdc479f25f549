// One instance per user: the registry of processes per key (with real child
// processes for the crash and cross-process cases), the local session lock
// of a PBX account, and the local channel's framing and limits.

#include "app/base/instance/appmanager.h"
#include "app/base/instance/interprocesschannel.h"
#include "app/base/instance/localsession.h"
#include "storage/localdatapaths.h"

#include "support/testmain.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QtConcurrent>
#include <QtEndian>
#include <QtTest>

#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The counter of a key's segment, read as another process would; 0 when
// there is no segment.
quint64 counter(const QString &key)
{
    QSharedMemory memory(key);
    if (!memory.attach(QSharedMemory::ReadOnly))
        return 0;
    memory.lock();
    quint64 value = 0;
    std::memcpy(&value, memory.constData(), sizeof(value));
    memory.unlock();
    return value;
}

QString uniqueKey(const char *tag)
{
    return QStringLiteral("%1_%2_%3").arg(AppManager::makeUserSpecificKey(), QLatin1String(tag)).arg(getpid());
}

// Runs a child process that calls body and ends with _exit(code) without
// running destructors, as after a crash.
template<typename Body>
pid_t runChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    return pid;
}

int waitChild(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes raw bytes to a server and tells whether "ack" came back.
bool sendRaw(const QString &name, const QByteArray &bytes, int answerWaitMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(bytes);
    socket.waitForBytesWritten(1000);
    if (!socket.waitForReadyRead(answerWaitMs))
        return false;
    return socket.readAll() == "ack";
}

QByteArray frame(qint32 length, const QByteArray &body)
{
    char header[4];
    qToBigEndian<qint32>(length, header);
    return QByteArray(header, 4) + body;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void registrationsAreCounted();
    void crashedProcessIsForgotten();
    void otherProcessIsSeen();
    void setKeyMovesTheRegistration();
    void sessionKeys_data();
    void sessionKeys();
    void sessionLockIsExclusive();
    void sessionLockAcrossProcesses();

    void messagesArriveUnchanged_data();
    void messagesArriveUnchanged();
    void badFramesAreDropped_data();
    void badFramesAreDropped();
    void stalledSenderIsBounded();
    void sendWithoutServerFails();
    void laterListenerTakesTheName();
    void otherUserCannotSend();

private:
    QString channelName() const { return AppManager::makeUserSpecificKey(); }
};

void TestSingleInstance::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationName(QStringLiteral("vesto"));
    QVERIFY(QDir().mkpath(LocalDataPaths::path(LocalDataLocation::AppData)));
    QVERIFY(channelName().startsWith(LocalDataPaths::path(LocalDataLocation::AppData)));
    QVERIFY(channelName().endsWith(QStringLiteral("_vesto")));
}

void TestSingleInstance::registrationsAreCounted()
{
    const QString key = uniqueKey("count");
    auto first = std::make_unique<AppManager>(key);
    QCOMPARE(first->key(), key);
    QCOMPARE(counter(key), quint64(1));
    QVERIFY(!first->otherSessionActive(key));
    {
        AppManager second(key);
        QCOMPARE(counter(key), quint64(2));
        QVERIFY(first->otherSessionActive(key));
        QVERIFY(second.otherSessionActive(key));
    }
    QCOMPARE(counter(key), quint64(1));
    QVERIFY(!first->otherSessionActive(key));

    AppManager elsewhere(uniqueKey("elsewhere"));
    QVERIFY(elsewhere.otherSessionActive(key));
    first.reset();
    QVERIFY(!elsewhere.otherSessionActive(key));
}

void TestSingleInstance::crashedProcessIsForgotten()
{
    const QString key = uniqueKey("crash");
    const pid_t child = runChild([&] {
        new AppManager(key); // never released: the process "crashes"
        return counter(key) == 1 ? 0 : 1;
    });
    QCOMPARE(waitChild(child), 0);

    AppManager manager(key);
    QCOMPARE(counter(key), quint64(1));
    QVERIFY(!manager.otherSessionActive(key));
}

void TestSingleInstance::otherProcessIsSeen()
{
    const QString key = uniqueKey("other");
    int ready[2], done[2];
    QVERIFY(pipe(ready) == 0 && pipe(done) == 0);
    const pid_t child = runChild([&] {
        int code = 0;
        {
            AppManager manager(key);
            char byte = 1;
            code = write(ready[1], &byte, 1) == 1 ? 0 : 1;
            code |= read(done[0], &byte, 1) == 1 ? 0 : 2;
        }
        return code;
    });
    char byte = 0;
    QCOMPARE(read(ready[0], &byte, 1), ssize_t(1));
    {
        AppManager manager(key);
        QCOMPARE(counter(key), quint64(2));
        QVERIFY(manager.otherSessionActive(key));
        QVERIFY(write(done[1], &byte, 1) == 1);
        QCOMPARE(waitChild(child), 0);
        QCOMPARE(counter(key), quint64(1));
        QVERIFY(!manager.otherSessionActive(key));
    }
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

void TestSingleInstance::setKeyMovesTheRegistration()
{
    const QString a = uniqueKey("a");
    const QString b = uniqueKey("b");
    AppManager manager(a);
    QVERIFY(manager.setKey(a, true));
    QCOMPARE(counter(a), quint64(1));

    AppManager holder(b);
    QVERIFY(!manager.setKey(b, true));
    QCOMPARE(manager.key(), a);
    QCOMPARE(counter(a), quint64(1));
    QCOMPARE(counter(b), quint64(1));

    QVERIFY(manager.setKey(b, false));
    QCOMPARE(manager.key(), b);
    QCOMPARE(counter(a), quint64(0));
    QCOMPARE(counter(b), quint64(2));
}

void TestSingleInstance::sessionKeys_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("key");

    QTest::newRow("both") << "alice" << "pbx.example.com" << "vesto_alice_pbx.example.com";
    QTest::newRow("no host") << "alice" << "" << "";
    QTest::newRow("no login") << "" << "pbx" << "";
}

void TestSingleInstance::sessionKeys()
{
    QFETCH(QString, login);
    QFETCH(QString, host);
    QFETCH(QString, key);

    const LocalSessionKey sessionKey(login, host);
    QCOMPARE(sessionKey.toString(), key);
    if (key.isEmpty()) {
        LocalSession session;
        QVERIFY(!session.canRequest(sessionKey));
        QVERIFY(!session.request(sessionKey));
        QVERIFY(session.key().isEmpty());
    }
}

void TestSingleInstance::sessionLockIsExclusive()
{
    const LocalSessionKey key(QStringLiteral("alice%1").arg(getpid()), QStringLiteral("pbx1"));
    LocalSession first;
    auto second = std::make_unique<LocalSession>();

    QVERIFY(first.canRequest(key));
    QVERIFY(first.request(key));
    QVERIFY(first.request(key));
    QCOMPARE(first.key(), key);
    QCOMPARE(counter(key.toString()), quint64(1));

    QVERIFY(!second->canRequest(key));
    QVERIFY(!second->request(key));
    QVERIFY(second->key().isEmpty());

    // Another account of the same user is free.
    const LocalSessionKey other(QStringLiteral("bob%1").arg(getpid()), QStringLiteral("pbx1"));
    QVERIFY(second->request(other));

    first.release();
    QCOMPARE(counter(key.toString()), quint64(0));
    QVERIFY(second->request(key));
    QVERIFY(!first.canRequest(key));
    QCOMPARE(counter(other.toString()), quint64(0));

    second.reset();
    QVERIFY(first.request(key));
}

void TestSingleInstance::sessionLockAcrossProcesses()
{
    const LocalSessionKey key(QStringLiteral("carol%1").arg(getpid()), QStringLiteral("pbx1"));
    int ready[2], done[2];
    QVERIFY(pipe(ready) == 0 && pipe(done) == 0);
    const pid_t child = runChild([&] {
        LocalSession session;
        char byte = session.request(key) ? 1 : 0;
        if (write(ready[1], &byte, 1) != 1)
            return 1;
        if (read(done[0], &byte, 1) != 1)
            return 2;
        session.release();
        return 0;
    });
    char granted = 0;
    QCOMPARE(read(ready[0], &granted, 1), ssize_t(1));
    QCOMPARE(granted, char(1));

    LocalSession session;
    QVERIFY(!session.canRequest(key));
    QVERIFY(!session.request(key));
    QVERIFY(write(done[1], &granted, 1) == 1);
    QCOMPARE(waitChild(child), 0);
    QVERIFY(session.request(key));
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

void TestSingleInstance::messagesArriveUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("arguments") << "n=alice u=pbx.example.com";
    QTest::newRow("empty") << "";
    QTest::newRow("outside ASCII") << QString::fromUtf8("call=+49 30 Grüße \u96fb\u8a71");
    QTest::newRow("at the limit") << QString(InterProcessChannel::MaxMessageSize, QLatin1Char('x'));
}

void TestSingleInstance::messagesArriveUnchanged()
{
    QFETCH(QString, text);
    InterProcessChannel server(channelName());
    QVERIFY(server.listen());
    QVERIFY(server.isListening());
    QSignalSpy received(&server, &InterProcessChannel::messageReceived);

    QFuture<bool> sent = QtConcurrent::run([name = channelName(), text] {
        InterProcessChannel client(name);
        return client.sendMessage(text, 3000);
    });
    QTRY_VERIFY(sent.isFinished());
    QVERIFY(sent.result());
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toString(), text);
}

void TestSingleInstance::badFramesAreDropped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("negative length") << frame(-5, "abc");
    QTest::newRow("above the limit") << frame(InterProcessChannel::MaxMessageSize + 1, "abc");
    QTest::newRow("huge length") << frame(std::numeric_limits<qint32>::max(), "abc");
}

void TestSingleInstance::badFramesAreDropped()
{
    QFETCH(QByteArray, bytes);
    InterProcessChannel server(channelName());
    QVERIFY(server.listen());
    QSignalSpy received(&server, &InterProcessChannel::messageReceived);

    QFuture<bool> acked = QtConcurrent::run([name = channelName(), bytes] { return sendRaw(name, bytes, 3000); });
    QTRY_VERIFY(acked.isFinished());
    QVERIFY(!acked.result());
    QCOMPARE(received.size(), 0);

    // The server still serves the next sender.
    QFuture<bool> next = QtConcurrent::run([name = channelName()] { return sendRaw(name, frame(2, "ok"), 3000); });
    QTRY_VERIFY(next.isFinished());
    QVERIFY(next.result());
    QCOMPARE(received.size(), 1);
}

void TestSingleInstance::stalledSenderIsBounded()
{
    InterProcessChannel server(channelName());
    QVERIFY(server.listen());
    QSignalSpy received(&server, &InterProcessChannel::messageReceived);

    // Announces 10 bytes, sends 3 and then waits for the answer.
    QFuture<bool> acked = QtConcurrent::run([name = channelName()] { return sendRaw(name, frame(10, "abc"), 5000); });
    QTRY_VERIFY_WITH_TIMEOUT(acked.isFinished(), 8000);
    QVERIFY(acked.result());
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("abc"));

    // A sender that never sends its length is dropped within the bound.
    QFuture<bool> silent = QtConcurrent::run([name = channelName()] { return sendRaw(name, QByteArray(), 8000); });
    QTRY_VERIFY_WITH_TIMEOUT(silent.isFinished(), 12000);
    QVERIFY(!silent.result());
    QCOMPARE(received.size(), 1);
}

void TestSingleInstance::sendWithoutServerFails()
{
    InterProcessChannel client(channelName() + QStringLiteral("_none"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("InterProcessChannel::sendMessage: connection failed:.*"));
    QVERIFY(!client.sendMessage(QStringLiteral("x"), 1000));
}

void TestSingleInstance::laterListenerTakesTheName()
{
    InterProcessChannel running(channelName());
    QVERIFY(running.listen());
    InterProcessChannel started(channelName());
    QVERIFY(started.listen());
    QSignalSpy toRunning(&running, &InterProcessChannel::messageReceived);
    QSignalSpy toStarted(&started, &InterProcessChannel::messageReceived);

    QFuture<bool> sent = QtConcurrent::run([name = channelName()] {
        InterProcessChannel client(name);
        return client.sendMessage(QStringLiteral("new"), 3000);
    });
    QTRY_VERIFY(sent.isFinished());
    QVERIFY(sent.result());
    QCOMPARE(toStarted.size(), 1);
    QCOMPARE(toRunning.size(), 0);
    started.close();
    QVERIFY(!started.isListening());
}

void TestSingleInstance::otherUserCannotSend()
{
    if (geteuid() != 0)
        QSKIP("needs root to run a sender as another user");
    InterProcessChannel server(channelName());
    QVERIFY(server.listen());
    QSignalSpy received(&server, &InterProcessChannel::messageReceived);

    // Open the folders up to the socket, so that only the channel's own
    // protection keeps the other user out.
    for (QDir dir = QFileInfo(server.fullServerName()).dir(); dir.path() != QDir::tempPath(); ) {
        QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ExeGroup);
        if (!dir.cdUp())
            break;
    }

    const QString name = channelName();
    QFuture<int> result = QtConcurrent::run([name] {
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
            _exit(sendRaw(name, frame(1, "x"), 2000) ? 1 : 0);
        }
        return waitChild(child);
    });
    QTRY_VERIFY_WITH_TIMEOUT(result.isFinished(), 10000);
    QCOMPARE(result.result(), 0);
    QCOMPARE(received.size(), 0);
}

VESTO_TEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
