#include "csta/connector/connector.h"

#include "csta/connector/callbacktable.h"
#include "csta/connector/packet.h"
#include "csta/connector/threadqueue.h"
#include "csta/support/logger.h"
#include "csta/support/logmasking.h"

#include <sys/eventfd.h>
#include <unistd.h>

int GTimeout = 60;

namespace {

std::mutex &defaultTlsMutex()
{
    static std::mutex mutex;
    return mutex;
}

CstaTlsSettings &defaultTls()
{
    static CstaTlsSettings settings;
    return settings;
}

} // namespace

const char *cstaErrorText(int error)
{
    switch (error) {
    case CSTA_NO_ERROR:
        return "No Error";
    case CSTA_NOT_INITIALIZED:
        return "Not Initialized";
    case CSTA_SERVER_ERROR:
        return "Server Error";
    case CSTA_INVALID_CERTIFICATE:
        return "Invalid Certificate";
    case CSTA_TIME_OUT:
        return "Time Out";
    case CSTA_INVALID_PACKET:
        return "Invalid Packet";
    default:
        return "Unknown Error";
    }
}

Connector::Connector(const std::string &serverAddress, bool useSsl, const _CSTACallbacks &callbacks,
                     bool windowedSending, unsigned long workerStackSize)
    : m_callbacks(new _CSTACallbacks(callbacks))
    , m_timeout(GTimeout)
    , m_useSsl(useSsl)
    , m_tlsSettings(defaultTlsSettings())
    , m_windowedSending(windowedSending)
{
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ParseServerURL(serverAddress);
    m_stopSignal = 0;
    m_worker.reset(new ThreadQueue(this, workerStackSize));
    if (m_worker->isRunning()) {
        m_workerThread = m_worker->threadHandle();
        m_hasWorkerThread = true;
    }
    InitEventProcessors();
    MsgBuilder(LOG_INFO) << "CSTA connector object created";
}

Connector::~Connector()
{
    MsgBuilder(LOG_INFO) << "CSTA connector started to destroy";
    {
        std::lock_guard<std::recursive_mutex> lock(m_writeQueueMutex);
        write_queue.clear();
    }
    stopConnectorThread(true);
    SslCleanUp();
    destroyWorker();
    {
        std::lock_guard<std::recursive_mutex> lock(m_callbacksMutex);
        m_eventProcessors.clear();
        m_callbacks->reset();
        AbClearCallback();
    }
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
    MsgBuilder(LOG_INFO) << "CSTA connector object destroyed";
}

int Connector::Connect()
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (!m_connectorThreadStarted && m_stopSignal == 0) {
        if (pthread_create(&m_connectorThread, nullptr, &Connector::CSTAConnectorThread, this) == 0)
            m_connectorThreadStarted = true;
    }
    return 0;
}

int Connector::AsyncConnect(AsyncResponseCallback &callback)
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    // The newest caller hears the result: the connector thread takes the
    // callback under this lock when it reports, so a second call while the
    // thread connects replaces the first caller's callback.
    m_connectCallback = callback;
    if (m_connectorThreadStarted)
        return 0;
    if (m_stopSignal != 0)
        return 1; // a Connector runs once
    if (pthread_create(&m_connectorThread, nullptr, &Connector::CSTAConnectorThread, this) != 0)
        return 1;
    m_connectorThreadStarted = true;
    return 0;
}

int Connector::Disconnect()
{
    MsgBuilder(LOG_INFO) << "CSTA connector Disconnect";
    Stop();
    MsgBuilder(LOG_INFO) << "CSTA connector Disconnect Done";
    return 0;
}

void Connector::Stop()
{
    stopConnectorThread(false);
}

bool Connector::isWorkerThread() const
{
    return m_hasWorkerThread && pthread_equal(m_workerThread, pthread_self());
}

// The handle is read and cleared under m_threadMutex, which is never held
// during the join: a callback that calls Stop or Connect while another thread
// waits here cannot block the thread being joined. One caller joins; others
// wait for its join to finish.
void Connector::stopConnectorThread(bool joinOnWorker)
{
    MsgBuilder(LOG_INFO) << "Connector thread Stop()";
    pthread_t thread;
    {
        std::unique_lock<std::mutex> lock(m_threadMutex);
        if (!m_connectorThreadStarted)
            return;
        m_stopSignal = 1;
        {
            std::lock_guard<std::mutex> waitLock(m_waitMutex);
            m_waitCondition.notify_all();
        }
        wakeConnectorThread();
        MsgBuilder(LOG_INFO) << "Connector thread Stop() after set stopsignal";
        if (pthread_equal(m_connectorThread, pthread_self()))
            return; // from the connect or network-error callback
        if (!joinOnWorker && isWorkerThread()) {
            // From a result or event callback: a connector thread that is
            // failing the link waits for this very callback to finish.
            return;
        }
        if (m_joiningConnectorThread) {
            m_threadJoined.wait(lock, [this] { return !m_connectorThreadStarted; });
            MsgBuilder(LOG_INFO) << "Connector thread Stop() after wait";
            return;
        }
        m_joiningConnectorThread = true;
        thread = m_connectorThread;
    }
    pthread_join(thread, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        m_connectorThreadStarted = false;
        m_joiningConnectorThread = false;
        m_connectorThread = pthread_t();
    }
    m_threadJoined.notify_all();
    MsgBuilder(LOG_INFO) << "Connector thread Stop() after wait";
}

void Connector::SetDestinationHost(const std::string &serverAddress, bool useSsl)
{
    m_useSsl = useSsl;
    ParseServerURL(serverAddress);
}

void Connector::SetTimeout(int seconds)
{
    m_timeout = seconds > 0 ? seconds : GTimeout;
}

int Connector::GetTimeout() const
{
    return m_timeout;
}

void Connector::setError(CSTAErrors error)
{
    m_error = error;
}

CSTAErrors Connector::getError() const
{
    return static_cast<CSTAErrors>(m_error.load());
}

void Connector::setApiVersion(int version)
{
    if (version == m_apiVersion)
        return;
    m_apiVersion = version;
    if (version <= 10)
        m_maxChunkSize = m_minChunkSize; // older PBXs take fixed 10240-byte chunks
}

int Connector::getApiVersion() const
{
    return m_apiVersion;
}

int Connector::getMaxChunkSize() const
{
    return m_maxChunkSize;
}

void Connector::SetTlsSettings(const CstaTlsSettings &settings)
{
    m_tlsSettings = settings;
}

CstaTlsSettings Connector::tlsSettings() const
{
    return m_tlsSettings;
}

void Connector::setDefaultTlsSettings(const CstaTlsSettings &settings)
{
    std::lock_guard<std::mutex> lock(defaultTlsMutex());
    defaultTls() = settings;
}

CstaTlsSettings Connector::defaultTlsSettings()
{
    std::lock_guard<std::mutex> lock(defaultTlsMutex());
    return defaultTls();
}

void Connector::SetKeepaliveInterval(int seconds)
{
    m_keepaliveInterval = seconds > 0 ? seconds : 61;
}

void Connector::setCallbacks(const _CSTACallbacks &callbacks)
{
    std::lock_guard<std::recursive_mutex> lock(m_callbacksMutex);
    *m_callbacks = callbacks;
    InitEventProcessors();
}

void Connector::clearCallbacks()
{
    std::lock_guard<std::recursive_mutex> lock(m_callbacksMutex);
    m_eventProcessors.clear();
    m_callbacks->reset();
    AbClearCallback();
}

void Connector::ClearEventProcessors()
{
    std::lock_guard<std::recursive_mutex> lock(m_callbacksMutex);
    m_eventProcessors.clear();
}

void Connector::RegisterEventProcessor(const std::string &rootName, const EventProcessor &processor)
{
    std::lock_guard<std::recursive_mutex> lock(m_callbacksMutex);
    m_eventProcessors[rootName] = processor;
}

// Connector thread (link failure) or the thread that destroys the Connector.
void Connector::callNetworkError(const std::string &text)
{
    std::lock_guard<std::recursive_mutex> lock(m_callbacksMutex);
    if (m_callbacks->onNetworkError) {
        _NetworkErrParams params;
        params.text = text;
        m_callbacks->onNetworkError(params);
    }
}

int Connector::GetNextInvokeId()
{
    int id;
    {
        std::lock_guard<std::recursive_mutex> lock(m_invokeIdMutex);
        id = m_invokeId;
        m_invokeId = id + 1;
        if (m_invokeId == CstaFrame::EventInvokeId)
            m_invokeId = 0;
    }
    std::string stale;
    if (m_syncResponses.extractVal(id, &stale)) {
        MsgBuilder(LOG_ERROR) << "Unexpected existed response before request, clean it, invokeId=" << id
                              << ", resp=" << obfuscateXmlResponse(CstaFrame::document(stale));
    }
    return id;
}

void Connector::wakeConnectorThread()
{
    if (m_wakeFd >= 0) {
        const std::uint64_t one = 1;
        const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
        (void)written; // a full counter already wakes the thread
    }
}

void Connector::destroyWorker()
{
    m_worker.reset();
    m_hasWorkerThread = false; // joined: its handle may be reused
}
