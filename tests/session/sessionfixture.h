#pragma once

// A PBX session against the test PBX: the peer answers the login, the
// agent state, the device monitor and the lists of the data load; every
// Qt log line and every session signal is recorded with the thread it came
// on.

#include "session/cstasession.h"
#include "connection/monitor/kivmonitorhandler.h"

#include "storage/localdatapaths.h"

// After the session's types: its log converts their values with toString.
#include "../connection/connectionfixture.h"

#include "connection/login/kivregularloginmanager.h"

#include "app/base/api/apiinfohandler.h"

#include "support/testpbxlogin.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

namespace SessionTest {

using ConnectionTest::MessageRecorder;
using ConnectionTest::SignalLog;
using VestoTest::TestPbxPeer;

inline const QString Password = QStringLiteral("s3cret-pass");

// The login is locked per user and host on this computer: each test
// process logs in under a name of its own.
inline QString loginName()
{
    return QStringLiteral("alice%1").arg(QCoreApplication::applicationPid());
}

// The profile key of the test login ("<login name>/<host>").
inline QString profileKey()
{
    return loginName() + QStringLiteral("/127.0.0.1");
}
inline const QString ClientKey = QStringLiteral("PbxKey-0123456789");
inline const std::string Extension = "201";

inline std::string agentStateAnswer(const std::string &roles = std::string(), int count = 0)
{
    return "<GetAgentStateResponse><readyState>false</readyState><presence>Available</presence>"
           "<agentStateList rowCount=\""
           + std::to_string(count) + "\">" + roles + "</agentStateList></GetAgentStateResponse>";
}

inline std::string connection(const char *tag, const std::string &callId, const std::string &device)
{
    return std::string("<") + tag + "><callID>" + callId + "</callID><deviceID>" + device + "</deviceID></" + tag
           + ">";
}

inline std::string deviceTag(const char *tag, const std::string &device)
{
    return std::string("<") + tag + "><deviceIdentifier>" + device + "</deviceIdentifier></" + tag + ">";
}

inline std::string commands(std::initializer_list<const char *> names)
{
    std::string out = "<cmdsAllowed>";
    for (const char *name : names)
        out += std::string("<cmd>") + name + "</cmd>";
    return out + "</cmdsAllowed>";
}

inline std::string makeCallAnswer(const std::string &callId, const std::string &called)
{
    return "<MakeCallResponse>" + connection("callingDevice", callId, Extension) + "<calledDevice>" + called
           + "</calledDevice></MakeCallResponse>";
}

inline std::string deliveredEvent(const std::string &callId, const std::string &caller, const std::string &called,
                                  bool outgoing)
{
    return "<DeliveredEvent><monitorCrossRefID>mon1</monitorCrossRefID>" + connection("connection", callId, Extension)
           + deviceTag("alertingDevice", called) + deviceTag("callingDevice", caller) + deviceTag("calledDevice", called)
           + "<cause>newCall</cause><state>Alerting</state><direction>" + (outgoing ? "Outgoing" : "Incoming")
           + "</direction>" + (outgoing ? commands({"Disconnect"}) : commands({"Answer", "Disconnect"}))
           + "</DeliveredEvent>";
}

inline std::string establishedEvent(const std::string &callId, const std::string &caller, const std::string &called,
                                    bool outgoing)
{
    return "<EstablishedEvent><monitorCrossRefID>mon1</monitorCrossRefID>"
           + connection("establishedConnection", callId, Extension) + deviceTag("answeringDevice", called)
           + deviceTag("callingDevice", caller) + deviceTag("calledDevice", called)
           + "<cause>normal</cause><state>Connected</state><direction>" + (outgoing ? "Outgoing" : "Incoming")
           + "</direction>" + commands({"Disconnect", "Hold", "Transfer"}) + "</EstablishedEvent>";
}

inline std::string heldEvent(const std::string &callId, const std::string &holding = Extension)
{
    return "<HeldEvent><monitorCrossRefID>mon1</monitorCrossRefID>" + connection("heldConnection", callId, Extension)
           + deviceTag("holdingDevice", holding) + "<cause>normal</cause><state>Held</state>"
           + commands({"Retrieve", "Disconnect", "Transfer"}) + "</HeldEvent>";
}

inline std::string retrievedEvent(const std::string &callId)
{
    return "<RetrievedEvent><monitorCrossRefID>mon1</monitorCrossRefID>"
           + connection("retrievedConnection", callId, Extension) + deviceTag("retrievingDevice", Extension)
           + "<cause>normal</cause><state>Connected</state>" + commands({"Disconnect", "Hold", "Transfer"})
           + "</RetrievedEvent>";
}

inline std::string clearedEvent(const std::string &callId, const std::string &releasing)
{
    return "<ConnectionClearedEvent><monitorCrossRefID>mon1</monitorCrossRefID>"
           + connection("droppedConnection", callId, Extension) + deviceTag("releasingDevice", releasing)
           + "<cause>normalClearing</cause><state>Disconnected</state></ConnectionClearedEvent>";
}

inline std::string assignedEvent(const std::string &device, const std::string &type = "device")
{
    return "<AssignDeviceInfo><deviceID type=\"" + type + "\">" + device + "</deviceID></AssignDeviceInfo>";
}

// The text of a request's element (attributes allowed), or empty.
inline QString requestValue(const TestPbxPeer::Frame &frame, const QString &element)
{
    const QString text = QString::fromStdString(frame.document);
    const QRegularExpression pattern(QLatin1Char('<') + element + QStringLiteral("(?:\\s[^>]*)?>([^<]*)</") + element
                                     + QLatin1Char('>'));
    return pattern.match(text).captured(1);
}

// The chat directory of the tests: Bob is the one colleague, with an SMS
// number.
class BobDirectory : public ChatPartyDirectory
{
public:
    bool findUser(const QString &id, Entry &entry) const override
    {
        if (id != QLatin1String("u-bob"))
            return false;
        entry = Entry {id, QStringLiteral("Bob"), QStringLiteral("+15550100"), PartyType::User};
        return true;
    }
    bool findSmsParty(const QString &idOrNumber, Entry &entry) const override
    {
        return findUser(idOrNumber, entry);
    }
};

class SessionFixture : public ConnectionTest::PeerFixture
{
public:
    // The peer answers everything a login and a full data load ask.
    void scriptPeer(const std::string &loginAttributes = std::string())
    {
        VestoTest::answerLogins(*m_peer, VestoTest::loginSuccess(
                                              "apiversion=\"25\" userId=\"u-alice\" username=\"Alice\" ext=\""
                                              + Extension + "\" kivClientEncKey=\"" + ClientKey.toStdString() + "\" "
                                              + loginAttributes));
        VestoTest::answerLogoutWith(*m_peer, "normal");
        m_peer->answer("GetAgentState", agentStateAnswer());
        m_peer->answer("MonitorStart", "<MonitorStartResponse><monitorCrossRefID>mon1</monitorCrossRefID>"
                                       "</MonitorStartResponse>");
        m_peer->answer("MonitorStop", "<MonitorStopResponse/>");
        m_peer->answer("GetKivGroupList", "<GetKivGroupListResponse></GetKivGroupListResponse>");
        m_peer->answer("VmNtfGetList", "<VmNtfGetListResponse totalCount=\"0\"/>");
        m_peer->answer("GetSessions", "<GetSessionsResponse count=\"0\"></GetSessionsResponse>");
        m_peer->answer("AssignDevice", "<AssignDeviceResponse/>");
        m_peer->answer("CancelAssignDevice", "<CancelAssignDeviceResponse/>");
        for (const char *root : {"AnswerCall", "ClearConnection", "SingleStepTransferCall", "TransferCall"})
            m_peer->answer(root, std::string("<") + root + "Response/>");
        m_peer->answer("HoldCall", "<HoldCallResponce/>");
        m_peer->answer("RetrieveCall", "<RetrieveCallResponce/>");
    }

    void createSession()
    {
        ApiInfo info;
        info.version = ApiVersion::V25;
        ApiInfoHandler::instance()->setInfo(info);
        m_session.reset(new CstaSession);
        watch();
    }

    void watch()
    {
        CstaSession *s = m_session.get();
        m_log.record(s, &CstaSession::loggedIn, "loggedIn");
        m_log.record(s, &CstaSession::loggedOut, "loggedOut");
        m_log.record(s, &CstaSession::agentRolesChanged, "agentRolesChanged");
        m_log.record(s, &CstaSession::opened, "opened");
        m_log.record(s, &CstaSession::dataLoadStarted, "dataLoadStarted");
        m_log.record(s, &CstaSession::dataLoadFinished, "dataLoadFinished");
        m_log.record(s, &CstaSession::notificationChanged, "notificationChanged");
        m_log.record(s, &CstaSession::callsChanged, "callsChanged");
        m_log.record(s, &CstaSession::errorOccurred, "errorOccurred");
        m_log.record(s, &CstaSession::deviceStateChanged, "deviceStateChanged");
        m_log.record(s, &CstaSession::callAdded, "callAdded");
        m_log.record(s, &CstaSession::callUpdated, "callUpdated");
        m_log.record(s, &CstaSession::callStateChanged, "callStateChanged");
        m_log.record(s, &CstaSession::callRemoved, "callRemoved");
    }

    LoginDetails details() const
    {
        LoginDetails details;
        details.loginName = loginName();
        details.password = Password;
        details.url = peerUrl();
        return details;
    }

    // Logs in and waits until the data load has finished.
    bool loginAndLoad()
    {
        if (!m_session->loginManager()->login(details()))
            return false;
        return waitFor("dataLoadFinished");
    }

    // Entries that are `entry`, or `entry` with arguments.
    int countOf(const QString &entry) const
    {
        int n = 0;
        for (const QString &e : m_log.entries)
            n += (e == entry || e.startsWith(entry + QLatin1Char('('))) ? 1 : 0;
        return n;
    }

    bool waitFor(const QString &entry, int count = 1, int timeoutMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            if (countOf(entry) >= count)
                return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return countOf(entry) >= count;
    }

    std::vector<TestPbxPeer::Frame> waitForRequests(const std::string &root, std::size_t count = 1,
                                                    int timeoutMs = 30000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs && m_peer->receivedWithRoot(root).size() < count)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return m_peer->receivedWithRoot(root);
    }

    // Binds desk device 201 as the PBX would.
    bool bindDesk()
    {
        m_session->assignDevice(Device(DeviceType::Desk, QString::fromStdString(Extension)));
        if (waitForRequests("AssignDevice").empty())
            return false;
        m_peer->pushEvent(assignedEvent(Extension));
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000 && m_session->deviceState() != DeviceState::AssignedDevice)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return m_session->deviceState() == DeviceState::AssignedDevice;
    }

    // Every line of the log files written so far.
    static QString logFilesText()
    {
        QString all;
        QDirIterator it(LocalDataPaths::path(LocalDataLocation::Logs), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    std::unique_ptr<CstaSession> m_session;
    SignalLog m_log;
};

} // namespace SessionTest
