#pragma once

// One link to the PBX: the socket and TLS session, the connector thread that
// sends, keeps the link alive and receives, the worker thread that runs
// asynchronous response handlers and event processors, the write queue, the
// store of synchronous responses and the registry of pending asynchronous
// requests. A Connector runs once; a new connection takes a new object.
//
// Threads: request operations are called from any thread (synchronous ones
// block, and never on the connector thread); the connector thread runs the
// connect and network-error callbacks; the worker thread runs every
// asynchronous result callback and every event processor, one at a time in
// arrival order.
//
// Lock order: m_writeQueueMutex may be held while m_asyncPacketsMutex is
// taken, never the reverse. m_waitMutex is taken before the response store's
// own mutex.

#include "csta/connector/connectortypes.h"
#include "csta/connector/queuewrapper.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <openssl/ossl_typ.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _CSTACallbacks; // the application's callback table (one member per event kind)
class Request;
class CSTAGeneralResponse;

// Synchronous wait time-out in seconds of a new Connector.
extern int GTimeout;

class Connector
{
public:
    class ThreadQueue;
    typedef boost::function<void(std::string)> EventProcessor;

    // serverAddress: "host" or "host:port" (8070 with TLS, 7777 without).
    // The callback table is copied. workerStackSize 0 gives the default.
    Connector(const std::string &serverAddress, bool useSsl, const _CSTACallbacks &callbacks,
              bool windowedSending, unsigned long workerStackSize = 0);
    ~Connector();

    Connector(const Connector &) = delete;
    Connector &operator=(const Connector &) = delete;

    // ---- Link life ----
    // Start the connector thread unless one runs. Return 0.
    int Connect();
    // As Connect; the callback is called once, on the connector thread, with
    // result 0 (connected) or 2 (failed). Returns 1 when no thread could be made.
    int AsyncConnect(AsyncResponseCallback &callback);
    int Disconnect();
    // Sets the stop signal, wakes synchronous waiters and joins the connector
    // thread. Any thread but the connector thread itself (there it only signals).
    void Stop();
    bool isStopping() const { return m_stopSignal.load() != 0; }

    void SetDestinationHost(const std::string &serverAddress, bool useSsl);
    void SetTimeout(int seconds);
    int GetTimeout() const;
    void setError(CSTAErrors error);
    CSTAErrors getError() const;
    void setApiVersion(int version);
    int getApiVersion() const;
    int getMaxChunkSize() const;
    const std::string &host() const { return m_host; }
    int port() const { return m_port; }

    // TLS checks of this Connector; set before Connect. New Connectors copy the
    // process-wide default.
    void SetTlsSettings(const CstaTlsSettings &settings);
    CstaTlsSettings tlsSettings() const;
    static void setDefaultTlsSettings(const CstaTlsSettings &settings);
    static CstaTlsSettings defaultTlsSettings();

    // Seconds of UTC time after the connect or the last keepalive at which a
    // keepalive is sent (61; the PBX closes idle links after 120 s). Set
    // before Connect.
    void SetKeepaliveInterval(int seconds);

    // ---- Callbacks and event processors ----
    // Replace the callback table and rebuild the event processors. Swapped
    // under the lock that event dispatch holds, so no old callback runs after
    // this returns (unless called from a callback itself).
    void setCallbacks(const _CSTACallbacks &callbacks);
    // Empty the event processors and every callback; nothing reaches the
    // application after this returns.
    void clearCallbacks();
    void ClearEventProcessors();
    // Fills the registry from the callback table: one processor per event root
    // name (the event dispatch layer's routes).
    void InitEventProcessors();
    // Adds or replaces the processor of one event root name. The processor
    // receives the whole frame, header included.
    void RegisterEventProcessor(const std::string &rootName, const EventProcessor &processor);

    // ---- Frames and invoke ids ----
    // 0, 1, ..., 9998, 0, ...; drops a stale synchronous response stored under
    // the new id. Any thread.
    int GetNextInvokeId();

    // ---- Transport (connector thread, except Send) ----
    void ParseServerURL(const std::string &serverAddress);
    int InternalConnect();
    // Writes all bytes; returns their number, a negative value on failure, 0
    // with TLS on but no session. Called with m_writeQueueMutex held.
    int Send(const std::string &data);
    int Recv(char *buffer, int size);
    int InternalDisconnect();
    void SslCleanUp();

    // ---- Write queue ----
    // Frames the document and queues it (front or back). Any thread.
    void WritePacket(const std::string &xml, int invokeId, bool async, bool front);
    // Send every queued frame / the ready ones from the front. False after a
    // send failure (the failing frame stays queued). Any thread.
    bool sendAllPackages();
    bool sendAvailablePackages();
    // The window step of windowed sending. Worker thread or synchronous callers.
    void prepareNextChunkToSend(long startTime, int invokeId);
    static std::string printWriteQueue(const std::list<_PackageData> &queue);
    std::string writeQueueText() const;
    int chunkSize() const;

    // ---- Synchronous requests (any thread but the connector thread) ----
    // Stores a response frame and wakes the waiters. Connector thread.
    void processSyncResponse(const std::string &frame);
    // Blocks until the response with this id, the stop or the time-out.
    bool waitForResponse(int invokeId, std::string *frame);
    // Waits for the response and lets the request read it into `response`.
    // 1: a response was taken (see valid and error); 0: none or unreadable.
    int ProcessResponse(int invokeId, Request &request, CSTAGeneralResponse *response);
    // The steps of every synchronous request operation: take an id, queue
    // the document, wait and read the answer into `response`.
    int SendSyncRequest(Request &request, CSTAGeneralResponse *response);

    // ---- Asynchronous requests ----
    AsyncPacketInfo buildAsyncPacket(const AsyncResponseCallback &callback,
                                     const boost::function<void(AsyncPacketInfo &, const std::string &)> &handler);
    // The steps of every asynchronous request operation: take an id, register
    // the request with the standard handler, queue its document. The request
    // must have a response object of its own. Returns 1. Any thread.
    int SendAsyncRequest(const boost::shared_ptr<Request> &request, const AsyncResponseCallback &callback);
    // Registers an entry under an id (replacing one with the same id).
    void registerAsyncPacket(int invokeId, const AsyncPacketInfo &info);
    std::size_t pendingAsyncCount() const;
    // The standard response handler. Worker thread.
    void processAsyncResp(AsyncPacketInfo &info, const std::string &xml, int invokeId,
                          boost::shared_ptr<Request> request);
    void processErrorParsing(const std::string &xml, AsyncPacketInfo &info);
    // The worker's step for one item and for an event. Worker thread.
    void processAsyncResponse(AsyncPacketInfo &info, const std::string &frame);
    void processAsyncEvent(const std::string &frame);

    // ---- Connector thread ----
    static void *CSTAConnectorThread(void *connector);
    // True for a synchronous response; false when the frame goes to the
    // worker (an event, or a claimed asynchronous response moved into `info`).
    bool loadSyncInfo(const std::string &frame, AsyncPacketInfo *info);

    // ---- Request operations (login, calls, monitoring, ...) ----
    // ---- end of request operations ----

private:
    friend class ThreadQueue;

    enum class ReadOutcome { Ok, Closed, Failed, BadFrame };
    enum class WaitOutcome { Timeout, Readable, Woken, Failed };

    void runConnectorThread();
    bool flushWriteQueue(bool onlyReady);
    bool sendKeepaliveIfDue();
    WaitOutcome waitForSocket(int timeoutMs);
    ReadOutcome readAvailable();
    bool appendReceived(const char *data, std::size_t size);
    void routeFrame(const std::string &frame);
    void linkFailure(const std::string &text);
    void endConnectorThread();
    void wakeConnectorThread();
    bool waitSocketWritable();
    int connectSocket(const struct addrinfo *address);
    int setUpTls();
    int tlsHandshake();
    bool checkServerCertificate();
    void closeSocket();
    void callNetworkError(const std::string &text);
    void destroyWorker();

    std::atomic<int> m_stopSignal {0};
    AsyncResponseCallback m_connectCallback;
    std::map<int, AsyncPacketInfo> m_asyncPackets;
    mutable std::recursive_mutex m_asyncPacketsMutex;
    std::map<std::string, EventProcessor> m_eventProcessors;
    mutable std::recursive_mutex m_writeQueueMutex;
    std::list<_PackageData> write_queue;
    QueueWrapper m_syncResponses;
    std::mutex m_waitMutex;
    std::condition_variable m_waitCondition;
    // The Connector's own copy of the application's callback table, and the
    // lock under which it and the event processors are swapped, cleared and
    // used by dispatch.
    std::unique_ptr<_CSTACallbacks> m_callbacks;
    mutable std::recursive_mutex m_callbacksMutex;
    std::atomic<int> m_timeout;
    std::atomic<int> m_error {CSTA_NO_ERROR};
    std::string m_host;
    int m_port = 0;
    // Reassembly of incoming frames (connector thread only).
    std::string m_recvBuffer;
    int m_expectedLength = -1;
    int m_receivedLength = 0;
    int m_socket = -1;
    SSL_CTX *m_sslContext = nullptr;
    SSL *m_ssl = nullptr;
    // Serialises every call into the TLS session (reads on the connector
    // thread, writes from any flushing thread).
    std::mutex m_sslMutex;
    bool m_useSsl = true;
    X509 *m_serverCertificate = nullptr;
    CstaTlsSettings m_tlsSettings;
    pthread_t m_connectorThread {};
    bool m_connectorThreadStarted = false;
    std::mutex m_threadMutex;
    // Wakes the connector thread's readiness wait when frames are queued.
    int m_wakeFd = -1;
    std::atomic<int> m_apiVersion {11};
    int m_invokeId = 0;
    std::recursive_mutex m_invokeIdMutex;
    std::chrono::system_clock::time_point m_lastKeepalive;
    int m_keepaliveInterval = 61;
    int m_minChunkSize = 10240;
    std::atomic<int> m_maxChunkSize {102400};
    int m_maxChunkCount = 10;
    std::unique_ptr<ThreadQueue> m_worker;
    bool m_windowedSending = false;
    int m_chunkSize = 1;
    int m_chunkStep = 1;
};
