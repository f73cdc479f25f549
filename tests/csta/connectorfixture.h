#pragma once

// A Connector linked to a local test PBX, with the connect result, the
// network errors and the log lines it produced recorded.

#include "csta/connector/callbacktable.h"
#include "csta/connector/connector.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/support/logger.h"
#include "support/testpbxpeer.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace CstaTest {

// Collects every library log line; thread-safe.
class RecordingLogger : public LogBase
{
public:
    LogBase &operator<<(const std::string &text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(text);
        return *this;
    }
    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    int count(const std::string &text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const std::string &line : m_lines)
            if (line.find(text) != std::string::npos)
                ++n;
        return n;
    }
    bool contains(const std::string &text) const { return count(text) > 0; }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

class ScopedLogger
{
public:
    explicit ScopedLogger(LogBase *logger) : m_old(GLogger) { GLogger = logger; }
    ~ScopedLogger() { GLogger = m_old; }

private:
    LogBase *m_old;
};

struct LinkRecord
{
    std::atomic<int> connectResult {-1};
    std::atomic<int> connectCalls {0};
    mutable std::mutex mutex;
    std::vector<std::string> networkErrors;

    std::vector<std::string> errors() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return networkErrors;
    }
    int errorCount() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(networkErrors.size());
    }
};

inline _CSTACallbacks recordingCallbacks(const std::shared_ptr<LinkRecord> &record)
{
    _CSTACallbacks callbacks;
    callbacks.onNetworkError = [record](const _NetworkErrParams &params) {
        std::lock_guard<std::mutex> lock(record->mutex);
        record->networkErrors.push_back(params.text);
    };
    return callbacks;
}

// Builds a Connector for the peer that trusts the peer's root; connects
// asynchronously when asked.
struct Link
{
    std::shared_ptr<LinkRecord> record = std::make_shared<LinkRecord>();
    std::unique_ptr<Connector> connector;

    void create(const VestoTest::TestPbxPeer &peer, bool tls = true, bool windowed = false,
                const std::string &address = std::string())
    {
        connector.reset(new Connector(address.empty() ? peer.address() : address, tls, recordingCallbacks(record),
                                      windowed));
        CstaTlsSettings settings;
        settings.useSystemRoots = false;
        settings.extraRootCertificatesFile = peer.rootCertificateFile();
        connector->SetTlsSettings(settings);
    }

    void connectAsync()
    {
        std::shared_ptr<LinkRecord> rec = record;
        AsyncResponseCallback callback = [rec](_AsyncResponseParams &params) {
            rec->connectResult = params.result;
            ++rec->connectCalls;
        };
        connector->AsyncConnect(callback);
    }
};

// What one asynchronous callback saw, copied while it ran (the response is
// only valid then). `inspect` reads the fields of a derived response; it runs
// under the record's lock.
struct ResponseRecord
{
    std::mutex mutex;
    int calls = 0;
    int result = -1;
    bool hadResponse = false;
    bool isError = false;
    int invokeId = -2;
    std::string errorText;
    std::thread::id thread;
    std::function<void(CSTAGeneralResponse *)> inspect;

    AsyncResponseCallback callback()
    {
        return [this](_AsyncResponseParams &params) {
            std::lock_guard<std::mutex> lock(mutex);
            ++calls;
            result = params.result;
            thread = std::this_thread::get_id();
            hadResponse = params.response != nullptr;
            if (!params.response)
                return;
            isError = params.response->isError;
            errorText = params.response->errorText;
            invokeId = params.response->invokeId;
            if (inspect)
                inspect(params.response);
        };
    }
    int callCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

// A plain-TCP test PBX with a connected Connector and every library log line
// recorded. Test classes derive from it, call openPeerLink() in init() and
// closePeerLink() in cleanup().
class PeerLinkFixture
{
protected:
    // False when the peer or the link could not be brought up. A time-out of
    // 0 keeps the Connector's own response time-out.
    bool openPeerLink(int timeoutSeconds = 0)
    {
        m_log.reset(new RecordingLogger);
        m_scopedLogger.reset(new ScopedLogger(m_log.get()));
        VestoTest::TestPbxPeer::Options options;
        options.tls = false;
        m_peer.reset(new VestoTest::TestPbxPeer(options));
        if (!m_peer->start())
            return false;
        m_link.create(*m_peer, false);
        if (timeoutSeconds > 0)
            connector()->SetTimeout(timeoutSeconds);
        connector()->Connect();
        return m_peer->waitForConnection(1, 5000);
    }

    void closePeerLink()
    {
        m_link.connector.reset();
        m_peer.reset();
        m_scopedLogger.reset();
        m_log.reset();
    }

    Connector *connector() { return m_link.connector.get(); }

    std::unique_ptr<VestoTest::TestPbxPeer> m_peer;
    std::unique_ptr<RecordingLogger> m_log;
    std::unique_ptr<ScopedLogger> m_scopedLogger;
    Link m_link;
};

} // namespace CstaTest
