// The connector thread: connect, flush the write queue, keepalives, reads,
// frame reassembly and routing, and the handling of a failed link.

#include "csta/connector/connector.h"
#include "csta/connector/sigpipeblocker.h"

#include "csta/connector/callbacktable.h"
#include "csta/connector/packet.h"
#include "csta/connector/threadqueue.h"
#include "csta/support/logger.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Readiness wait of one cycle.
constexpr int ReadinessWaitMs = 10;
// Bytes taken from the link per read.
constexpr int ReadSize = 2047;
// Reads in one go before the cycle flushes again; whatever the TLS layer still
// holds is taken in the next cycle without waiting on the socket.
constexpr int ReadsPerCycle = 64;
const char *const LinkNotAvailable = "Connection to the phone system is not available";
} // namespace

void *Connector::CSTAConnectorThread(void *connector)
{
    static_cast<Connector *>(connector)->runConnectorThread();
    return nullptr;
}

// Connector thread.
void Connector::runConnectorThread()
{
    MsgBuilder(LOG_INFO) << "CSTAConnectorThread started, _this=" << static_cast<const void *>(this);
    const int connected = InternalConnect();
    AsyncResponseCallback connectCallback;
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        connectCallback = m_connectCallback;
    }
    if (connectCallback && m_stopSignal == 0) {
        _AsyncResponseParams params;
        params.result = connected == 0 ? CSTA_NO_ERROR : CSTA_SERVER_ERROR;
        params.response = nullptr;
        connectCallback(params);
        if (connected != 0) {
            endConnectorThread();
            return;
        }
    } else if (connected != 0) {
        MsgBuilder(LOG_ERROR) << "Bad connect callback";
        if (m_stopSignal == 0)
            callNetworkError("Bad connect callback");
        endConnectorThread();
        return;
    }

    m_recvBuffer.clear();
    m_receivedLength = 0;
    m_expectedLength = -1;
    while (m_stopSignal == 0) {
        if (!flushWriteQueue(m_windowedSending)) {
            linkFailure("Socket error during sending data <" + std::to_string(m_lastSendErrno) + ">.");
            break;
        }
        if (!sendKeepaliveIfDue()) {
            linkFailure("Socket error during sending data <" + std::to_string(m_lastSendErrno) + ">.");
            break;
        }
        if (frameOverdue()) {
            // A length that announces more than ever comes would otherwise
            // swallow every later frame and hold the link for good.
            MsgBuilder(LOG_ERROR) << "Frame not complete within " << m_timeout.load()
                                  << " s, closing the link";
            linkFailure(LinkNotAvailable);
            break;
        }
        const WaitOutcome waited = waitForSocket(ReadinessWaitMs);
        if (waited == WaitOutcome::Failed) {
            const int error = errno;
            MsgBuilder(LOG_WARNING) << "Probably network error";
            if (error == EAGAIN || error == EINTR)
                continue;
            MsgBuilder(LOG_ERROR) << "Socket error " << error;
            linkFailure("Socket error <" + std::to_string(error) + ">.");
            break;
        }
        if (waited != WaitOutcome::Readable || m_stopSignal != 0)
            continue;
        const ReadOutcome read = readAvailable();
        if (read == ReadOutcome::Ok)
            continue;
        if (read == ReadOutcome::Closed)
            MsgBuilder(LOG_WARNING) << "Probably remote host will disconnect. Closing connection...";
        else if (read == ReadOutcome::Failed)
            MsgBuilder(LOG_ERROR) << "Socket error during read data " << m_lastReadErrno;
        else
            MsgBuilder(LOG_ERROR) << "Invalid frame length from the phone system, closing the link";
        linkFailure(LinkNotAvailable);
        break;
    }
    endConnectorThread();
}

// Connector thread. Written under the write-queue lock, so the keepalive never
// interleaves with a frame another thread flushes.
bool Connector::sendKeepaliveIfDue()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto elapsed = duration_cast<seconds>(now.time_since_epoch()).count()
                         - duration_cast<seconds>(m_lastKeepalive.time_since_epoch()).count();
    if (elapsed < m_keepaliveInterval)
        return true;
    m_lastKeepalive = now;
    const int invokeId = GetNextInvokeId();
    const std::string frame = createPacket("<keepalive/>", invokeId);
    std::lock_guard<std::recursive_mutex> lock(m_writeQueueMutex);
    if (Send(frame) != int(frame.size())) {
        m_lastSendErrno = errno;
        MsgBuilder(LOG_ERROR) << "Socket error during sending data " << m_lastSendErrno;
        return false;
    }
    MsgBuilder(LOG_INFO) << "Send keepalive message";
    return true;
}

// Connector thread. Bytes the TLS layer already holds count as readable, so a
// complete frame never waits for the next arrival. Queued frames and Stop end
// the wait early.
Connector::WaitOutcome Connector::waitForSocket(int timeoutMs)
{
    if (m_useSsl) {
        std::lock_guard<std::mutex> lock(m_sslMutex);
        if (m_ssl && SSL_pending(m_ssl) > 0)
            return WaitOutcome::Readable;
    }
    struct pollfd fds[2];
    fds[0] = {m_socket, POLLIN, 0};
    fds[1] = {m_wakeFd, POLLIN, 0};
    const int count = m_wakeFd >= 0 ? 2 : 1;
    const int ready = ::poll(fds, nfds_t(count), timeoutMs);
    if (ready < 0)
        return WaitOutcome::Failed;
    if (count == 2 && (fds[1].revents & POLLIN)) {
        std::uint64_t value;
        const ssize_t drained = ::read(m_wakeFd, &value, sizeof value);
        (void)drained;
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
        return WaitOutcome::Readable;
    return ready > 0 ? WaitOutcome::Woken : WaitOutcome::Timeout;
}

// Connector thread. Reads what the link has, up to a bound, and routes every
// complete frame.
Connector::ReadOutcome Connector::readAvailable()
{
    char buffer[ReadSize + 1];
    for (int reads = 0; reads < ReadsPerCycle && m_stopSignal == 0; ++reads) {
        int result;
        if (m_useSsl) {
            int error;
            {
                SigpipeBlocker noSigpipe;
                std::lock_guard<std::mutex> lock(m_sslMutex);
                if (!m_ssl)
                    return ReadOutcome::Failed;
                ERR_clear_error();
                errno = 0;
                result = SSL_read(m_ssl, buffer, ReadSize);
                error = result > 0 ? SSL_ERROR_NONE : SSL_get_error(m_ssl, result);
            }
            if (result <= 0) {
                switch (error) {
                case SSL_ERROR_WANT_READ:
                case SSL_ERROR_WANT_WRITE:
                    return ReadOutcome::Ok;
                case SSL_ERROR_ZERO_RETURN:
                    return ReadOutcome::Closed;
                case SSL_ERROR_SYSCALL:
                    if (errno == EINTR)
                        continue;
                    if (errno == EAGAIN || errno == EWOULDBLOCK)
                        return ReadOutcome::Ok;
                    m_lastReadErrno = errno;
                    ERR_clear_error();
                    return m_lastReadErrno == 0 ? ReadOutcome::Closed : ReadOutcome::Failed;
                case SSL_ERROR_SSL:
                    // The server closed the socket without ending the TLS
                    // session first: a close like any other.
                    if (ERR_GET_REASON(ERR_peek_last_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
                        ERR_clear_error();
                        return ReadOutcome::Closed;
                    }
                    m_lastReadErrno = errno;
                    ERR_clear_error();
                    return ReadOutcome::Failed;
                default:
                    m_lastReadErrno = errno;
                    ERR_clear_error();
                    return ReadOutcome::Failed;
                }
            }
        } else {
            result = int(::recv(m_socket, buffer, ReadSize, 0));
            if (result == 0)
                return ReadOutcome::Closed;
            if (result < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    return ReadOutcome::Ok;
                m_lastReadErrno = errno;
                return ReadOutcome::Failed;
            }
        }
        if (!appendReceived(buffer, std::size_t(result)))
            return ReadOutcome::BadFrame;
    }
    return ReadOutcome::Ok;
}

// Connector thread. Reassembles frames; false for a length field that cannot
// describe a frame (below the header size).
bool Connector::appendReceived(const char *data, std::size_t size)
{
    const bool frameInProgress = !m_recvBuffer.empty();
    m_recvBuffer.append(data, size);
    std::size_t offset = 0;
    bool valid = true;
    std::vector<ThreadQueue::Item> toWorker;
    for (;;) {
        const std::size_t held = m_recvBuffer.size() - offset;
        const int length = CstaFrame::frameLength(m_recvBuffer.data() + offset, held);
        if (length < 0) {
            m_expectedLength = -1;
            break;
        }
        if (length < CstaFrame::HeaderSize) {
            valid = false;
            break;
        }
        m_expectedLength = length;
        if (held < std::size_t(length))
            break;
        routeFrame(m_recvBuffer.substr(offset, std::size_t(length)), toWorker);
        offset += std::size_t(length);
        if (offset == m_recvBuffer.size()) {
            m_expectedLength = -1;
            break;
        }
    }
    if (offset > 0)
        m_recvBuffer.erase(0, offset);
    // The bytes held now begin a new frame when none was in progress or the
    // one in progress was completed by this read.
    if (!m_recvBuffer.empty() && (!frameInProgress || offset > 0))
        m_frameStarted = std::chrono::steady_clock::now();
    m_receivedLength = int(m_recvBuffer.size());
    if (m_worker)
        m_worker->addToQueue(std::move(toWorker));
    return valid;
}

// Connector thread. True when the frame in progress began longer ago than
// the synchronous time-out.
bool Connector::frameOverdue() const
{
    return !m_recvBuffer.empty()
           && std::chrono::steady_clock::now() - m_frameStarted >= std::chrono::seconds(m_timeout.load());
}

bool Connector::loadSyncInfo(const std::string &frame, AsyncPacketInfo *info)
{
    const int invokeId = CstaFrame::invokeId(frame);
    if (invokeId == CstaFrame::EventInvokeId)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_asyncPacketsMutex);
    auto it = m_asyncPackets.find(invokeId);
    if (it == m_asyncPackets.end())
        return true;
    if (info)
        *info = std::move(it->second);
    m_asyncPackets.erase(it);
    return false;
}

// Connector thread. Frames for the worker are collected and handed over
// together once the bytes of one read are reassembled.
void Connector::routeFrame(const std::string &frame, std::vector<ThreadQueue::Item> &toWorker)
{
    AsyncPacketInfo info;
    if (loadSyncInfo(frame, &info)) {
        processSyncResponse(frame);
        return;
    }
    toWorker.emplace_back(std::move(info), frame);
}

// Connector thread. Reported once; synchronous waiters are released before
// the worker is joined, so a handler blocked in a synchronous request cannot
// hold up the shutdown.
void Connector::linkFailure(const std::string &text)
{
    // Logged as well, so the failure shows also when nobody takes the callback.
    MsgBuilder(LOG_ERROR) << "CSTA Connector: link failure - " << text;
    const bool stopRequested = m_stopSignal.exchange(1) != 0;
    {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_waitCondition.notify_all();
    }
    destroyWorker();
    if (!stopRequested)
        callNetworkError(text);
}

// Connector thread.
void Connector::endConnectorThread()
{
    MsgBuilder(LOG_INFO) << "CSTA Connector: Disconnecting... ";
    m_stopSignal = 1;
    {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_waitCondition.notify_all();
    }
    InternalDisconnect();
    MsgBuilder(LOG_INFO) << "CSTA Connector: Disconnect ok, _this=" << static_cast<const void *>(this);
}
