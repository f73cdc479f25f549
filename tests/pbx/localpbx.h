#pragma once

// The local PBX program run as a separate process on free ports with a data
// folder of its own, and protocol clients (the client library's CstaWrapper)
// that record what the PBX pushes to them.

#include "csta/api/cstawrapper.h"
#include "csta/connector/connector.h"
#include "csta/events/chatmessageevents.h"
#include "csta/events/chatmsgackevent.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/deviceevents.h"
#include "csta/events/groupevents.h"
#include "csta/events/screensharingevents.h"
#include "csta/events/calllogevents.h"
#include "csta/events/callstateevents.h"
#include "csta/events/statusmessageevent.h"
#include "csta/messages/callparams.h"
#include "csta/messages/loginrequest.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace PbxTest {

class LocalPbx
{
public:
    ~LocalPbx() { stop(); }

    // Starts the program on free ports; false when it does not say it listens.
    bool start(QString *error)
    {
        if (!m_folder.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        m_process.setProgram(QStringLiteral(VESTO_PBX_PROGRAM));
        m_process.setArguments({QStringLiteral("--data"), dataFolder(), QStringLiteral("--port"), QStringLiteral("0"),
                                QStringLiteral("--web-port"), QStringLiteral("0")});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            *error = m_process.errorString();
            return false;
        }
        QByteArray output;
        while (!output.contains('\n')) {
            if (!m_process.waitForReadyRead(20000)) {
                *error = QString::fromLocal8Bit(m_process.readAllStandardError());
                return false;
            }
            output += m_process.readAllStandardOutput();
        }
        // "listening on 127.0.0.1:<port> web 127.0.0.1:<port> issuer <file>"
        const QList<QByteArray> words = output.trimmed().split(' ');
        if (words.size() < 7 || words[0] != "listening") {
            *error = QString::fromLocal8Bit(output);
            return false;
        }
        m_port = words[2].mid(words[2].lastIndexOf(':') + 1).toInt();
        m_webPort = words[4].mid(words[4].lastIndexOf(':') + 1).toInt();
        m_issuer = QString::fromLocal8Bit(words[6]);
        return m_port > 0 && m_webPort > 0;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }
    QString dataFolder() const { return m_folder.path() + QStringLiteral("/pbx"); }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    int port() const { return m_port; }
    int webPort() const { return m_webPort; }
    QString issuerFile() const { return m_issuer; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
    int m_webPort = 0;
    QString m_issuer;
};

// One protocol client: a CstaWrapper whose callbacks record, on the
// connector's worker thread, one line per event ("delivered 202 Alerting",
// "ack IMS_SEEN 1002", "message 1001 hello" ...). Readers take copies.
class PbxClient
{
public:
    PbxClient() : m_wrapper(callbacks()) {}

    bool connect(const LocalPbx &pbx)
    {
        CstaTlsSettings settings;
        settings.useSystemRoots = false;
        settings.extraRootCertificatesFile = pbx.issuerFile().toStdString();
        Connector::setDefaultTlsSettings(settings);
        auto connected = std::make_shared<std::promise<int>>();
        AsyncResponseCallback callback = [connected](_AsyncResponseParams &params) {
            connected->set_value(params.result);
        };
        std::future<int> result = connected->get_future();
        m_wrapper.CstaAsyncConnect(pbx.address().c_str(), true, callback, false);
        return result.wait_for(std::chrono::seconds(20)) == std::future_status::ready && result.get() == 0;
    }

    LoginResponse login(const std::string &user, const std::string &password, int passwordType = 0)
    {
        LoginRequestParams params;
        params.userName = user;
        params.password = password;
        params.passwordType = passwordType;
        LoginResponse response;
        m_wrapper.CstaLogin(params, &response);
        return response;
    }

    CstaWrapper &wrapper() { return m_wrapper; }

    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // How many recorded lines start with `prefix`.
    int count(const std::string &prefix) const
    {
        int n = 0;
        for (const std::string &line : events())
            if (line.compare(0, prefix.size(), prefix) == 0)
                ++n;
        return n;
    }
    bool has(const std::string &prefix) const { return count(prefix) > 0; }
    // The last line that starts with `prefix`; empty when none.
    std::string last(const std::string &prefix) const
    {
        std::string found;
        for (const std::string &line : events())
            if (line.compare(0, prefix.size(), prefix) == 0)
                found = line;
        return found;
    }
    void clearEvents()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }

private:
    void record(const std::string &line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(line);
    }

    static std::string stateText(CstaCallState state)
    {
        static const char *const names[] = {"Null", "Initiated", "Alerting", "Connected", "Progress", "Disconnected",
                                            "Held", "OnHold", "Hold-OnHold", "Queued", "Failed"};
        return int(state) >= 0 && int(state) <= 10 ? names[state] : "?";
    }

    _CSTACallbacks callbacks()
    {
        _CSTACallbacks cb;
        auto call = [this](const char *kind) {
            return [this, kind](const CallParams &p) {
                record(std::string(kind) + " " + p.deviceID + " " + stateText(p.state) + " " + p.callID);
            };
        };
        cb.onDelivered = call("delivered");
        cb.onEstablished = call("established");
        cb.onHeld = [this](const HoldParams &p) { record("held " + p.deviceID + " " + stateText(p.state)); };
        cb.onOtherHeld = [this](const HoldParams &p) {
            record("otherheld " + p.deviceID + " " + stateText(p.state) + " at " + p.holdingDevice);
        };
        cb.onRetrieved = [this](const RetrievedParams &p) { record("retrieved " + p.deviceID + " " + stateText(p.state)); };
        cb.onOtherRetrieved = [this](const RetrievedParams &p) {
            record("otherretrieved " + p.deviceID + " " + stateText(p.state) + " at " + p.retrievingDevice);
        };
        cb.onConnectionCleared = [this](const ClearedParams &p) {
            record("cleared " + p.deviceID + " " + p.cause + " " + p.callID);
        };
        cb.onFailed = [this](const FailedParams &p) { record("failed " + p.deviceID + " " + p.cause); };
        cb.onPresence = [this](const StatusMsgParams &p) { record("presence " + p.from + " " + p.status); };
        cb.onImMessage = [this](const ImMsgParams &p) {
            record("time message " + p.timestamp);
            record(std::string(p.history ? "history " : "message ") + p.from + " "
                   + (p.groupId.empty() ? "" : "group " + p.groupId + " ") + p.persistId + " "
                   + (p.seen ? "seen " : "unseen ") + p.text);
        };
        cb.onImMessageAck = [this](const ImMsgAckParams &p) {
            record("time ack " + ackType2Str(p.ackType) + " " + p.timestamp);
            record("ack " + ackType2Str(p.ackType) + " " + p.from + " " + p.msgId + " " + p.persistId);
        };
        cb.onImHistoryUpToDate = [this]() { record("historyend"); };
        const auto shareStarted = [this](const ScreenSharingParams *p) {
            const auto *start = dynamic_cast<const StartScreenSharingParams *>(p);
            if (start)
                record("share start " + p->sessionId + " " + msgType2Str(p->type) + " " + p->id + " by "
                       + start->presenterId + " at " + start->webParams.endpointId);
        };
        const auto shareStopped = [this](const ScreenSharingParams *p) {
            record("share stop " + p->sessionId + " " + msgType2Str(p->type));
        };
        cb.onScreenSharingStarted = shareStarted;
        cb.onImGroupScreenSharingStarted = shareStarted;
        cb.onScreenSharingStopped = shareStopped;
        cb.onImGroupScreenSharingStopped = shareStopped;
        cb.onAbUserUpdated = [this](const AbEntry &e) {
            record("abupdate " + e.jid + " " + e.firstName + " " + e.lastName + " " + e.homePhone);
        };
        cb.onImGroups = [this](const ImGroupsParams &p) {
            for (const ImGroupInfo &g : p.groups)
                record("group " + g.groupId + (g.buddy ? " buddy" : "") + (g.notify ? "" : " muted"));
        };
        cb.onImMessageHistoryChunk = [this](const ImMsgHistoryParams &p) {
            record("chunk " + std::to_string(p.fromIndex) + " " + std::to_string(p.chunkSize) + " "
                   + std::to_string(p.totalCount));
            for (const auto &m : p.messages)
                if (m && !m->persistId.empty())
                    record("chunkmsg " + m->from + " " + m->text);
        };
        cb.onCallLogInfo = [this](const std::vector<LogRecord> &records) {
            for (const LogRecord &r : records)
                record(std::string("calllog ") + (r.direction == CallDirectionOutgoing ? "out " : "in ")
                       + (r.missed ? "missed " : "answered ") + r.callingPartyNo + ">" + r.originalCalledPartyNo);
        };
        cb.onLoginMfa = [this](const LoginParams &p) {
            record("mfa " + std::to_string(p.code) + (p.mfaCompleted ? " completed" : ""));
        };
        cb.onDeviceAssigned = [this](const AssignParams &p) { record("assigned " + p.deviceId); };
        cb.onAssignDeviceByCall = [this](const AssignByCallParams &p) {
            record("bycall " + p.deviceId + (p.success ? " bound" : " failed"));
        };
        cb.onNetworkError = [this](const _NetworkErrParams &p) { record("networkerror " + p.text); };
        return cb;
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    CstaWrapper m_wrapper;
};

} // namespace PbxTest
