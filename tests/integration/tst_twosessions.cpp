// Two client sessions against the local PBX program, run as a process of its
// own on free ports: both log in as ready-made users and load their data,
// call each other, chat, and one drops mid-call and comes back.
//
// The session keeps the logged-in user process-wide, so the second user's
// session runs in a process of its own: this test program started again
// with VESTO_INTEGRATION_CLIENT set, driven by one-line commands on its
// standard input and reporting its call list on its standard output.
//
// The local login lock is per user and host: the ready-made users of the
// PBX are logged in only by this test area.

#include "../pbx/localpbx.h"
#include "../session/sessionfixture.h"

#include "support/testmain.h"

#include <QFile>
#include <QProcess>

#include <iostream>
#include <thread>

using PbxTest::LocalPbx;
using SessionTest::SignalLog;

namespace {

constexpr int kWait = 30000;

// The ready-made users of the local PBX, for the chat parties.
class PbxUsers : public ChatPartyDirectory
{
public:
    bool findUser(const QString &id, Entry &entry) const override
    {
        static const QMap<QString, QString> names {{QStringLiteral("1001"), QStringLiteral("Alice Moreau")},
                                                   {QStringLiteral("1002"), QStringLiteral("Bruno Keller")}};
        if (!names.contains(id))
            return false;
        entry = Entry {id, names.value(id), QString(), PartyType::User};
        return true;
    }
    bool findSmsParty(const QString &, Entry &) const override { return false; }
};

// One user's session with the recorded signals.
class Client
{
public:
    Client(const QString &user, const QString &extension) : m_user(user), m_extension(extension) { create(); }

    void create()
    {
        m_session.reset();
        m_log.reset(new SignalLog);
        m_session.reset(new CstaSession);
        CstaSession *s = m_session.get();
        s->setChatPartyDirectory(&m_users);
        m_log->record(s, &CstaSession::loggedIn, "loggedIn");
        m_log->record(s, &CstaSession::loggedOut, "loggedOut");
        m_log->record(s, &CstaSession::dataLoadFinished, "dataLoadFinished");
        m_log->record(s, &CstaSession::errorOccurred, "errorOccurred");
        m_log->record(s, &CstaSession::callAdded, "callAdded");
        m_log->record(s, &CstaSession::callUpdated, "callUpdated");
        m_log->record(s, &CstaSession::callStateChanged, "callStateChanged");
        m_log->record(s, &CstaSession::callRemoved, "callRemoved");
        m_log->record(s, &CstaSession::callsChanged, "callsChanged");
    }

    LoginDetails details(quint16 port) const
    {
        LoginDetails details;
        details.loginName = m_user;
        details.password = m_user + QStringLiteral("-pass");
        details.url = StrongShortUrl(QStringLiteral("127.0.0.1"), port);
        return details;
    }

    // Logs in, waits for the end of the data load and the message history
    // and binds the user's desk phone.
    bool loginAndBind(quint16 port)
    {
        const int loads = count(QStringLiteral("dataLoadFinished"));
        if (!m_session->loginManager()->login(details(port)))
            return false;
        if (!waitFor([&] { return count(QStringLiteral("dataLoadFinished")) > loads && m_session->messagesReady(); }))
            return false;
        m_session->assignDevice(Device(DeviceType::Desk, m_extension));
        return waitFor([&] { return m_session->deviceState() == DeviceState::AssignedDevice; });
    }

    int count(const QString &entry) const
    {
        int n = 0;
        for (const QString &e : m_log->entries)
            n += (e == entry || e.startsWith(entry + QLatin1Char('('))) ? 1 : 0;
        return n;
    }

    template<typename Condition>
    static bool waitFor(Condition condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < kWait)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    // The one call in the list; an empty call when there is none or more.
    CallInfo onlyCall() const
    {
        const CallInfoList calls = m_session->calls();
        return calls.size() == 1 ? calls.front() : CallInfo();
    }

    QString user() const { return m_user; }
    QString extension() const { return m_extension; }
    CstaSession *session() const { return m_session.get(); }
    SignalLog &log() { return *m_log; }

    // The delivery of the one message with this text; None when there is none.
    MessageDelivery delivery(const QString &text) const
    {
        MessageDelivery found = MessageDelivery::None;
        for (const MessageEntry &m : m_session->messages())
            if (m.body == text)
                found = m.delivery;
        return found;
    }

private:
    QString m_user;
    QString m_extension;
    PbxUsers m_users;
    std::unique_ptr<SignalLog> m_log;
    std::unique_ptr<CstaSession> m_session;
};

// "<in|out>/<chat>/<delivery>/<text>" of every message.
QString describeMessages(const MessageEntries &messages)
{
    QStringList out;
    for (const MessageEntry &m : messages)
        out.append(QStringLiteral("%1/%2/%3/%4")
                       .arg(m.activity.state.testFlag(ActivityStateFlag::Outgoing) ? QStringLiteral("out")
                                                                                   : QStringLiteral("in"),
                            m.chatId, StringConverter<MessageDelivery>::toString(m.delivery), m.body));
    return out.join(QLatin1Char(','));
}

// "<state>/<direction>/<number>/<held by the other side>" of every call.
QString describeCalls(const CallInfoList &calls)
{
    QStringList out;
    for (const CallInfo &call : calls)
        out.append(QStringLiteral("%1/%2/%3/%4")
                       .arg(toString(call.state), toString(call.direction), call.partyNumber,
                            call.stateFlags.testFlag(CallStateFlag::OtherOnHold) ? QStringLiteral("1")
                                                                                  : QStringLiteral("0")));
    return out.join(QLatin1Char(','));
}

// The other user's session in a process of its own.
class RemoteClient
{
public:
    bool start(const LocalPbx &pbx, const QString &user, const QString &extension)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VESTO_INTEGRATION_CLIENT"),
                           QStringLiteral("%1 %2 %3 %4").arg(user, extension).arg(pbx.port()).arg(pbx.issuerFile()));
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QCoreApplication::applicationFilePath());
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { readLines(); });
        QObject::connect(&m_process, &QProcess::readyReadStandardError,
                         [this] { m_errors += m_process.readAllStandardError(); });
        m_process.start();
        return Client::waitFor([this] { return m_state != QLatin1String("starting"); })
            && m_state == QLatin1String("ready");
    }
    void command(const QString &line)
    {
        m_process.write((line + QLatin1Char('\n')).toUtf8());
    }
    // Waits until the reported call list is `calls`.
    bool waitForCalls(const QString &calls)
    {
        return Client::waitFor([&] { return m_calls == calls; });
    }
    // Waits until the reported message list holds `message` (one entry of
    // describeMessages).
    bool waitForMessage(const QString &message)
    {
        return Client::waitFor([&] { return m_messages.split(QLatin1Char(',')).contains(message); });
    }
    bool quit()
    {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        command(QStringLiteral("quit"));
        if (Client::waitFor([this] { return m_process.state() == QProcess::NotRunning; }))
            return m_process.exitCode() == 0;
        m_process.kill();
        m_process.waitForFinished(5000);
        return false;
    }
    QString calls() const { return m_calls; }
    QString messages() const { return m_messages; }
    QString errors() const { return QString::fromUtf8(m_errors.right(8000)); }

private:
    void readLines()
    {
        m_output += m_process.readAllStandardOutput();
        int end;
        while ((end = m_output.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_output.left(end));
            m_output.remove(0, end + 1);
            if (line.startsWith(QLatin1String("calls ")))
                m_calls = line.mid(6);
            else if (line == QLatin1String("calls"))
                m_calls.clear();
            else if (line.startsWith(QLatin1String("messages")))
                m_messages = line.mid(9);
            else
                m_state = line;
        }
    }

    QProcess m_process;
    QByteArray m_output;
    QByteArray m_errors;
    QString m_state = QStringLiteral("starting");
    QString m_calls;
    QString m_messages;
};

// The second process: one session, driven by the commands "call <number>",
// "answer", "hold", "retrieve", "hangup", "send <user id> <text>",
// "seeall <chat id>" and "quit" on standard input; prints "ready" (or
// "failed") once logged in, "calls <list>" whenever its call list changes and
// "messages <list>" whenever its messages change.
int runClientProcess(const QString &arguments)
{
    const QStringList words = arguments.split(QLatin1Char(' '));
    if (words.size() != 4)
        return 3;
    ApiInfo info;
    info.version = ApiVersion::V25;
    ApiInfoHandler::instance()->setInfo(info);
    CstaTlsSettings settings;
    settings.useSystemRoots = false;
    settings.extraRootCertificatesFile = words[3].toStdString();
    Connector::setDefaultTlsSettings(settings);
    const auto print = [](const QString &line) { std::cout << line.toStdString() << std::endl; };

    Client client(words[0], words[1]);
    CstaSession *session = client.session();
    const auto report = [&] { print(QStringLiteral("calls ") + describeCalls(session->calls())); };
    for (auto signal : {&CstaSession::callAdded, &CstaSession::callUpdated})
        QObject::connect(session, signal, report);
    QObject::connect(session, &CstaSession::callStateChanged, report);
    QObject::connect(session, &CstaSession::callRemoved, report);
    QObject::connect(session, &CstaSession::callsChanged, report);
    const auto reportMessages = [&] { print(QStringLiteral("messages ") + describeMessages(session->messages())); };
    QObject::connect(session, &CstaSession::messageAdded, reportMessages);
    QObject::connect(session, &CstaSession::messagesAdded, reportMessages);
    QObject::connect(session, &CstaSession::messagesChanged, reportMessages);
    QObject::connect(session, &CstaSession::messageDeliveryChanged, reportMessages);
    if (!client.loginAndBind(words[2].toUShort())) {
        print(QStringLiteral("failed"));
        return 1;
    }
    reportMessages();
    print(QStringLiteral("ready"));

    // Standard input is read on a thread of its own; each line is handled
    // on the main thread.
    const auto handle = [&](const QString &command) {
        const QString id = client.onlyCall().id;
        if (command.startsWith(QLatin1String("call ")))
            session->makeCall(command.mid(5));
        else if (command == QLatin1String("answer"))
            session->answerCall(id);
        else if (command == QLatin1String("hold"))
            session->holdCall(id);
        else if (command == QLatin1String("retrieve"))
            session->retrieveCall(id);
        else if (command == QLatin1String("hangup"))
            session->disconnectCall(id);
        else if (command.startsWith(QLatin1String("send "))) {
            const QString to = command.section(QLatin1Char(' '), 1, 1);
            session->sendMessage(to, PartyType::User, command.section(QLatin1Char(' '), 2));
        } else if (command.startsWith(QLatin1String("seeall ")))
            session->seeAllIncomingMessages(command.mid(7));
        else if (command == QLatin1String("quit")) {
            // The logout goes out at once; the PBX's log tells whether it
            // arrived.
            session->loginManager()->logout();
            QCoreApplication::quit();
        }
    };
    std::thread reader([&handle] {
        std::string line;
        while (std::getline(std::cin, line) && line != "quit") {
            const QString text = QString::fromStdString(line);
            QMetaObject::invokeMethod(qApp, [&handle, text] { handle(text); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(qApp, [&handle] { handle(QStringLiteral("quit")); }, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    reader.join();
    return 0;
}

QString pbxLog(const LocalPbx &pbx)
{
    QFile file(pbx.dataFolder() + QStringLiteral("/pbx.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestTwoSessions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginLoadsEverything();
    void logoutAndLoginAgain();
    void callBetweenTheSessions();
    void clientDropsMidCall();
    void chatBothWaysAndHistoryAfterRestart();

private:
    bool connectedCallToBruno();
    void dumpState() const;

    std::unique_ptr<LocalPbx> m_pbx;
    std::unique_ptr<SessionTest::MessageRecorder> m_messages;
    std::unique_ptr<Client> m_alice;
    std::unique_ptr<RemoteClient> m_bruno;
};

void TestTwoSessions::initTestCase()
{
    ApiInfo info;
    info.version = ApiVersion::V25;
    ApiInfoHandler::instance()->setInfo(info);
}

void TestTwoSessions::init()
{
    m_pbx.reset(new LocalPbx);
    QString error;
    QVERIFY2(m_pbx->start(&error), qPrintable(error));
    CstaTlsSettings settings;
    settings.useSystemRoots = false;
    settings.extraRootCertificatesFile = m_pbx->issuerFile().toStdString();
    Connector::setDefaultTlsSettings(settings);
    m_messages.reset(new SessionTest::MessageRecorder);
    m_alice.reset(new Client(QStringLiteral("alice"), QStringLiteral("201")));
    m_bruno.reset(new RemoteClient);
    const bool loggedIn = m_alice->loginAndBind(quint16(m_pbx->port()))
        && m_bruno->start(*m_pbx, QStringLiteral("bruno"), QStringLiteral("202"));
    if (!loggedIn)
        dumpState();
    QVERIFY(loggedIn);
    m_alice->log().clear();
}

void TestTwoSessions::dumpState() const
{
    fprintf(stderr, "%s\n", qPrintable(m_messages->lines().join("\n").right(8000)));
    fprintf(stderr, "alice: %s\n", qPrintable(m_alice ? m_alice->log().entries.join(" ") : QString()));
    fprintf(stderr, "bruno: %s\n%s\n", qPrintable(m_bruno ? m_bruno->calls() : QString()),
            qPrintable(m_bruno ? m_bruno->errors() : QString()));
    fprintf(stderr, "pbx: %s\n", qPrintable(pbxLog(*m_pbx).right(12000)));
}

void TestTwoSessions::cleanup()
{
    if (QTest::currentTestFailed())
        dumpState();
    const bool brunoQuit = !m_bruno || m_bruno->quit();
    const bool brunoLoggedOut
        = !m_bruno || Client::waitFor([&] { return pbxLog(*m_pbx).contains(QStringLiteral("user 1002 logged out")); });
    if (m_alice && m_alice->session()->loginManager()) {
        m_alice->session()->loginManager()->logout();
    }
    m_alice.reset();
    m_bruno.reset();
    m_messages.reset();
    m_pbx.reset();
    QVERIFY2(brunoQuit, "the second client did not end");
    QVERIFY2(brunoLoggedOut, "the second client did not log out");
}

// The data load asks the PBX for everything a session shows; every request
// gets its answer and none is answered with an error.
void TestTwoSessions::loginLoadsEverything()
{
    const QString log = pbxLog(*m_pbx);
    QVERIFY(log.contains(QStringLiteral("user 1001 logged in")));
    QVERIFY(log.contains(QStringLiteral("user 1002 logged in")));
    QVERIFY2(!log.contains(QStringLiteral("CSTAErrorCode")), qPrintable(log.right(4000)));
    QVERIFY2(!log.contains(QStringLiteral("no support for")), qPrintable(log.right(4000)));
    QVERIFY(m_alice->session()->isDataReceived());
    QCOMPARE(m_alice->session()->device().id, QStringLiteral("201"));
    QCOMPARE(m_alice->count(QStringLiteral("errorOccurred")), 0);
}

// Alice logs out: the PBX confirms it, her session leaves the logged-in
// state, and she logs in again.
void TestTwoSessions::logoutAndLoginAgain()
{
    KivRegularLoginManager *manager = m_alice->session()->loginManager();
    QVERIFY(manager->isLoggedIn());
    manager->logout();
    QVERIFY(Client::waitFor([&] { return m_alice->count(QStringLiteral("loggedOut")) == 1; }));
    QVERIFY(Client::waitFor([&] { return !manager->isLoggedIn(); }));
    QVERIFY(Client::waitFor([&] { return pbxLog(*m_pbx).contains(QStringLiteral("user 1001 logged out")); }));
    QVERIFY(pbxLog(*m_pbx).contains(QStringLiteral("Logout mode=\"normal\"")));

    QVERIFY(m_alice->loginAndBind(quint16(m_pbx->port())));
    QVERIFY(manager->isLoggedIn());
    QCOMPARE(m_alice->count(QStringLiteral("loggedOut")), 1);
    QCOMPARE(m_alice->count(QStringLiteral("errorOccurred")), 0);
}

// Alice calls Bruno's extension and he answers.
bool TestTwoSessions::connectedCallToBruno()
{
    m_alice->session()->makeCall(QStringLiteral("202"));
    if (!m_bruno->waitForCalls(QStringLiteral("Ringing/Incoming/201/0")))
        return false;
    if (!Client::waitFor([&] { return m_alice->onlyCall().state == CallState::Waiting; })
        || m_alice->onlyCall().partyNumber != QLatin1String("202"))
        return false;
    m_bruno->command(QStringLiteral("answer"));
    return m_bruno->waitForCalls(QStringLiteral("Connected/Incoming/201/0"))
        && Client::waitFor([&] { return m_alice->onlyCall().state == CallState::Connected; });
}

void TestTwoSessions::callBetweenTheSessions()
{
    Client &alice = *m_alice;
    QVERIFY(connectedCallToBruno());
    QVERIFY(alice.onlyCall().direction == CallDirection::Outgoing);
    QCOMPARE(alice.count(QStringLiteral("callAdded")), 1);

    // Alice holds and retrieves; Bruno's call stays connected and shows
    // that the other side holds it.
    const auto otherOnHold = [&] { return alice.onlyCall().stateFlags.testFlag(CallStateFlag::OtherOnHold); };
    alice.session()->holdCall(alice.onlyCall().id);
    QVERIFY(Client::waitFor([&] { return alice.onlyCall().state == CallState::OnHold; }));
    QVERIFY(m_bruno->waitForCalls(QStringLiteral("Connected/Incoming/201/1")));
    QVERIFY(!otherOnHold());
    alice.session()->retrieveCall(alice.onlyCall().id);
    QVERIFY(Client::waitFor([&] { return alice.onlyCall().state == CallState::Retrieved; }));
    QVERIFY(m_bruno->waitForCalls(QStringLiteral("Connected/Incoming/201/0")));

    // Bruno holds and retrieves from his side; Alice's call stays connected
    // and shows his hold while it lasts.
    m_bruno->command(QStringLiteral("hold"));
    QVERIFY(m_bruno->waitForCalls(QStringLiteral("OnHold/Incoming/201/0")));
    QVERIFY(Client::waitFor(otherOnHold));
    QVERIFY(alice.onlyCall().state == CallState::Retrieved);
    m_bruno->command(QStringLiteral("retrieve"));
    QVERIFY(m_bruno->waitForCalls(QStringLiteral("Retrieved/Incoming/201/0")));
    QVERIFY(Client::waitFor([&] { return !otherOnHold(); }));
    QVERIFY(alice.onlyCall().state == CallState::Retrieved);

    // Bruno hangs up: the call leaves both lists.
    m_bruno->command(QStringLiteral("hangup"));
    QVERIFY(m_bruno->waitForCalls(QString()));
    QVERIFY(Client::waitFor([&] { return alice.session()->calls().isEmpty(); }));
    // The list changes on the worker thread; its signal follows queued.
    QVERIFY(Client::waitFor([&] { return alice.count(QStringLiteral("callRemoved")) >= 1; }));
    QCOMPARE(alice.count(QStringLiteral("callRemoved")), 1);
    QCOMPARE(alice.count(QStringLiteral("errorOccurred")), 0);
}

// Alice's link breaks during a call. Her extension keeps the call, as a desk
// phone would: Bruno still controls his side, Alice logs in again and finds
// the call in her list, and Bruno's hang-up clears it on both sides.
void TestTwoSessions::clientDropsMidCall()
{
    QVERIFY(connectedCallToBruno());
    m_alice->session()->csta()->CstaDisconnect();
    QVERIFY(Client::waitFor([&] { return pbxLog(*m_pbx).contains(QStringLiteral("user 1001 logged out")); }));
    QVERIFY(m_pbx->isRunning());
    m_bruno->command(QStringLiteral("hold"));
    QVERIFY(m_bruno->waitForCalls(QStringLiteral("OnHold/Incoming/201/0")));

    // A fresh session for Alice logs in again (no "already logged in").
    m_alice.reset(new Client(QStringLiteral("alice"), QStringLiteral("201")));
    QVERIFY(m_alice->loginAndBind(quint16(m_pbx->port())));
    QVERIFY(Client::waitFor([&] { return m_alice->onlyCall().state == CallState::Connected; }));
    QCOMPARE(m_alice->onlyCall().partyNumber, QStringLiteral("202"));

    m_bruno->command(QStringLiteral("hangup"));
    QVERIFY(m_bruno->waitForCalls(QString()));
    QVERIFY(Client::waitFor([&] { return m_alice->session()->calls().isEmpty(); }));
}

// Alice and Bruno chat both ways: a message for a logged-in user is accepted,
// its reader's "seen" reaches the sender; a message for a user who is away is
// saved. Bruno's client starts again with an empty store and gets the whole
// chat back from the PBX's history.
void TestTwoSessions::chatBothWaysAndHistoryAfterRestart()
{
    Client &alice = *m_alice;
    CstaSession *session = alice.session();
    session->sendMessage(QStringLiteral("1002"), PartyType::User, QStringLiteral("Hello Bruno"));
    QVERIFY(m_bruno->waitForMessage(QStringLiteral("in/1001/Delivered/Hello Bruno")));
    QVERIFY(Client::waitFor([&] { return alice.delivery(QStringLiteral("Hello Bruno")) != MessageDelivery::None; }));
    QVERIFY(alice.delivery(QStringLiteral("Hello Bruno")) == MessageDelivery::Accepted
            || alice.delivery(QStringLiteral("Hello Bruno")) == MessageDelivery::Delivered);
    m_bruno->command(QStringLiteral("seeall 1001"));
    QVERIFY(Client::waitFor([&] { return alice.delivery(QStringLiteral("Hello Bruno")) == MessageDelivery::Seen; }));

    m_bruno->command(QStringLiteral("send 1001 Hi Alice"));
    QVERIFY(Client::waitFor([&] { return alice.delivery(QStringLiteral("Hi Alice")) == MessageDelivery::Delivered; }));
    QVERIFY(m_bruno->waitForMessage(QStringLiteral("out/1001/Accepted/Hi Alice"))
            || m_bruno->messages().contains(QStringLiteral("out/1001/Delivered/Hi Alice")));
    session->seeAllIncomingMessages(QStringLiteral("1002"));
    QVERIFY(m_bruno->waitForMessage(QStringLiteral("out/1001/Seen/Hi Alice")));

    // Bruno goes away; a message for him is saved.
    QVERIFY(m_bruno->quit());
    QVERIFY(Client::waitFor([&] { return pbxLog(*m_pbx).contains(QStringLiteral("user 1002 logged out")); }));
    session->sendMessage(QStringLiteral("1002"), PartyType::User, QStringLiteral("See you later"));
    QVERIFY(Client::waitFor([&] { return alice.delivery(QStringLiteral("See you later")) == MessageDelivery::Saved; }));

    // His client starts again with an empty store: the history brings the
    // whole chat back, with what was seen.
    m_bruno.reset(new RemoteClient);
    QVERIFY(m_bruno->start(*m_pbx, QStringLiteral("bruno"), QStringLiteral("202")));
    QVERIFY2(m_bruno->waitForMessage(QStringLiteral("in/1001/Seen/Hello Bruno")), qPrintable(m_bruno->messages()));
    QVERIFY2(m_bruno->waitForMessage(QStringLiteral("out/1001/Seen/Hi Alice")), qPrintable(m_bruno->messages()));
    QVERIFY2(m_bruno->waitForMessage(QStringLiteral("in/1001/Delivered/See you later")),
             qPrintable(m_bruno->messages()));
    QCOMPARE(m_bruno->messages().count(QLatin1Char(',')), 2);
    QCOMPARE(alice.count(QStringLiteral("errorOccurred")), 0);
}

int main(int argc, char *argv[])
{
    VestoTest::TemporaryProfile profile;
    if (!profile.isValid())
        return 2;
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("VESTO_INTEGRATION_CLIENT"))
        return runClientProcess(qEnvironmentVariable("VESTO_INTEGRATION_CLIENT"));
    TestTwoSessions tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_twosessions.moc"
