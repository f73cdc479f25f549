#include "testpbxpeer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ftw.h>

namespace VestoTest {

namespace {

void setNonBlocking(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return ::remove(path);
}

} // namespace

TestPbxPeer::TestPbxPeer(const Options &options)
    : m_options(options)
{
}

TestPbxPeer::~TestPbxPeer()
{
    stop();
    m_certificates.reset();
    if (!m_folder.empty())
        ::nftw(m_folder.c_str(), removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

std::string TestPbxPeer::address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string TestPbxPeer::rootCertificateFile() const
{
    return m_certificates ? m_certificates->rootFile() : std::string();
}

bool TestPbxPeer::start()
{
    if (m_running)
        return true;
    if (m_options.tls) {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/testpbxpeer-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            return false;
        m_folder = buffer.data();
        m_certificates.reset(new TestCertificates(m_folder, m_options.certificates));
        if (!m_certificates->isValid())
            return false;
        m_context = SSL_CTX_new(TLS_server_method());
        if (!m_context)
            return false;
        SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
        SSL_CTX_set_mode(m_context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        if (SSL_CTX_use_certificate(m_context, m_certificates->serverCertificate()) != 1
            || SSL_CTX_use_PrivateKey(m_context, m_certificates->serverKey()) != 1)
            return false;
    }

    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return false;
    const int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    struct sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(m_listenFd, reinterpret_cast<struct sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 8) != 0)
        return false;
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<struct sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    setNonBlocking(m_listenFd);
    if (::pipe2(m_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

void TestPbxPeer::stop()
{
    if (m_running.exchange(false)) {
        wake();
        m_thread.join();
    }
    closeClient();
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
    }
    for (int &fd : m_wakeFds) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (m_context) {
        SSL_CTX_free(m_context);
        m_context = nullptr;
    }
}

void TestPbxPeer::wake()
{
    if (m_wakeFds[1] >= 0) {
        const char byte = 1;
        const ssize_t written = ::write(m_wakeFds[1], &byte, 1);
        (void)written;
    }
}

// ---- Script ----

void TestPbxPeer::answer(const std::string &rootName, const std::string &document, int delayMs)
{
    answerWith(rootName, [document](const Frame &) { return document; }, delayMs);
}

void TestPbxPeer::answerWith(const std::string &rootName, const Responder &responder, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Rule rule;
    rule.kind = Rule::Answer;
    rule.responder = responder;
    rule.delayMs = delayMs;
    m_rules[rootName] = rule;
}

void TestPbxPeer::withhold(const std::string &rootName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules[rootName] = Rule {Rule::Withhold, Responder(), 0};
}

void TestPbxPeer::dropOn(const std::string &rootName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules[rootName] = Rule {Rule::Drop, Responder(), 0};
}

void TestPbxPeer::clearScript()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules.clear();
}

// ---- Sending ----

void TestPbxPeer::schedule(Outgoing out, int delayMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_outgoing.emplace(Clock::now() + std::chrono::milliseconds(delayMs), std::move(out));
    }
    wake();
}

void TestPbxPeer::pushEvent(const std::string &document)
{
    sendFrame(EventInvokeId, document);
}

void TestPbxPeer::pushEvents(const std::string &document, int count)
{
    const std::string one = frame(EventInvokeId, document);
    constexpr std::size_t WriteSize = 256 * 1024;
    const int perWrite = int(std::max<std::size_t>(1, WriteSize / one.size()));
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto now = Clock::now();
    for (int done = 0; done < count; done += perWrite) {
        const int inThisWrite = std::min(perWrite, count - done);
        auto it = m_outgoing.emplace(now, Outgoing());
        it->second.bytes.reserve(one.size() * std::size_t(inThisWrite));
        for (int i = 0; i < inThisWrite; ++i)
            it->second.bytes += one;
    }
    wake();
}

void TestPbxPeer::sendFrame(int invokeId, const std::string &document)
{
    Outgoing out;
    out.bytes = frame(invokeId, document);
    schedule(std::move(out), 0);
}

void TestPbxPeer::sendWrites(const std::vector<std::string> &writes, int pauseMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto now = Clock::now();
    int delay = 0;
    for (const std::string &bytes : writes) {
        Outgoing out;
        out.bytes = bytes;
        m_outgoing.emplace(now + std::chrono::milliseconds(delay), std::move(out));
        delay += pauseMs;
    }
    wake();
}

void TestPbxPeer::dropLink()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_dropRequested = true;
    }
    wake();
}

// ---- Records ----

std::vector<TestPbxPeer::Frame> TestPbxPeer::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::size_t TestPbxPeer::receivedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received.size();
}

std::vector<TestPbxPeer::Frame> TestPbxPeer::receivedWithRoot(const std::string &rootName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Frame> frames;
    for (const Frame &frame : m_received)
        if (frame.rootName == rootName)
            frames.push_back(frame);
    return frames;
}

bool TestPbxPeer::waitForReceived(std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_received.size() >= count; });
}

void TestPbxPeer::clearReceived()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_received.clear();
}

bool TestPbxPeer::waitForConnection(int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_connections >= count && m_clientConnected;
    });
}

bool TestPbxPeer::waitForDisconnect(int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !m_clientConnected; });
}

std::string TestPbxPeer::frame(int invokeId, const std::string &document)
{
    const std::size_t length = document.size() + 8;
    std::string id = std::to_string(invokeId);
    if (id.size() < 4)
        id.insert(0, 4 - id.size(), '0');
    std::string bytes;
    bytes.reserve(length);
    bytes.push_back('\0');
    bytes.push_back(char((length >> 16) & 0xFF));
    bytes.push_back(char((length >> 8) & 0xFF));
    bytes.push_back(char(length & 0xFF));
    bytes += id.substr(0, 4);
    bytes += document;
    return bytes;
}

std::string TestPbxPeer::rootName(const std::string &document)
{
    std::size_t pos = 0;
    for (;;) {
        pos = document.find('<', pos);
        if (pos == std::string::npos || pos + 1 >= document.size())
            return std::string();
        const char next = document[pos + 1];
        if (next == '?' || next == '!') { // declaration, comment
            pos = document.find('>', pos);
            if (pos == std::string::npos)
                return std::string();
            continue;
        }
        std::size_t end = pos + 1;
        while (end < document.size() && !std::strchr(" \t\r\n/>", document[end]))
            ++end;
        return document.substr(pos + 1, end - pos - 1);
    }
}

// ---- Server thread ----

void TestPbxPeer::run()
{
    // A client that hangs up mid-write must not end the test with SIGPIPE
    // (TLS writes go through OpenSSL's socket BIO, which cannot pass
    // MSG_NOSIGNAL). Signals raised on this thread stay pending and die with it.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    Outgoing current;
    bool writing = false;
    while (m_running) {
        bool dropNow = false;
        int timeoutMs = 50;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            dropNow = m_dropRequested;
            m_dropRequested = false;
            if (!writing && m_clientFd >= 0 && m_handshakeDone && !m_outgoing.empty()) {
                const auto due = m_outgoing.begin()->first;
                const auto now = Clock::now();
                if (due <= now) {
                    current = std::move(m_outgoing.begin()->second);
                    m_outgoing.erase(m_outgoing.begin());
                    writing = true;
                } else {
                    timeoutMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()) + 1;
                }
            }
        }
        if (dropNow) {
            closeClient();
            writing = false;
        }
        if (writing && m_clientFd >= 0) {
            if (current.drop) {
                closeClient();
                writing = false;
                continue;
            }
            // Write what the socket takes now.
            while (current.written < current.bytes.size()) {
                int n;
                if (m_ssl) {
                    n = SSL_write(m_ssl, current.bytes.data() + current.written,
                                  int(std::min<std::size_t>(current.bytes.size() - current.written, 1 << 20)));
                    if (n <= 0) {
                        const int error = SSL_get_error(m_ssl, n);
                        if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ)
                            closeClient();
                        break;
                    }
                } else {
                    n = int(::send(m_clientFd, current.bytes.data() + current.written,
                                   current.bytes.size() - current.written, MSG_NOSIGNAL));
                    if (n < 0) {
                        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                            closeClient();
                        break;
                    }
                }
                current.written += std::size_t(n);
            }
            if (m_clientFd < 0 || current.written >= current.bytes.size()) {
                writing = false;
                current = Outgoing();
                if (m_clientFd >= 0)
                    continue; // look for the next write at once
            }
        }

        struct pollfd fds[3];
        nfds_t count = 0;
        fds[count++] = {m_listenFd, POLLIN, 0};
        fds[count++] = {m_wakeFds[0], POLLIN, 0};
        if (m_clientFd >= 0)
            fds[count++] = {m_clientFd, short(POLLIN | (writing ? POLLOUT : 0)), 0};
        const bool pending = m_ssl && SSL_pending(m_ssl) > 0;
        ::poll(fds, count, pending ? 0 : (writing ? 10 : timeoutMs));
        if (fds[1].revents & POLLIN) {
            char drain[256];
            while (::read(m_wakeFds[0], drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents & POLLIN)
            acceptClient();
        if (m_clientFd >= 0 && (pending || (count == 3 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR))))) {
            if (!m_handshakeDone) {
                if (!handshake())
                    closeClient();
            } else if (!readClient()) {
                closeClient();
                writing = false;
            }
        }
    }
}

void TestPbxPeer::acceptClient()
{
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    closeClient();
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_clientFd = fd;
    m_inBuffer.clear();
    if (m_context) {
        m_ssl = SSL_new(m_context);
        SSL_set_fd(m_ssl, fd);
        SSL_set_accept_state(m_ssl);
        m_handshakeDone = false;
        if (!handshake())
            closeClient();
    } else {
        m_handshakeDone = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_connections;
        m_clientConnected = true;
        m_changed.notify_all();
    }
}

bool TestPbxPeer::handshake()
{
    const int result = SSL_do_handshake(m_ssl);
    if (result == 1) {
        m_handshakeDone = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_connections;
        m_clientConnected = true;
        m_changed.notify_all();
        return true;
    }
    const int error = SSL_get_error(m_ssl, result);
    ERR_clear_error();
    return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
}

void TestPbxPeer::closeClient()
{
    if (m_ssl) {
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    if (m_clientFd >= 0) {
        ::shutdown(m_clientFd, SHUT_RDWR);
        ::close(m_clientFd);
        m_clientFd = -1;
    }
    m_handshakeDone = false;
    m_inBuffer.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_clientConnected) {
        m_clientConnected = false;
        m_changed.notify_all();
    }
}

// False when the client closed the link or it failed.
bool TestPbxPeer::readClient()
{
    char buffer[16384];
    // Frames that arrived just before the client closed are still handled
    // (a logout written right before a disconnect).
    bool closed = false;
    for (;;) {
        int n;
        if (m_ssl) {
            n = SSL_read(m_ssl, buffer, sizeof buffer);
            if (n <= 0) {
                const int error = SSL_get_error(m_ssl, n);
                ERR_clear_error();
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    closed = true;
                break;
            }
        } else {
            n = int(::recv(m_clientFd, buffer, sizeof buffer, 0));
            if (n == 0) {
                closed = true;
                break;
            }
            if (n < 0) {
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    closed = true;
                break;
            }
        }
        m_inBuffer.append(buffer, std::size_t(n));
    }
    std::size_t offset = 0;
    while (m_inBuffer.size() - offset >= 8) {
        const auto *bytes = reinterpret_cast<const unsigned char *>(m_inBuffer.data() + offset);
        const std::size_t length = (std::size_t(bytes[1]) << 16) | (std::size_t(bytes[2]) << 8) | bytes[3];
        if (length < 8)
            return false;
        if (m_inBuffer.size() - offset < length)
            break;
        const std::string one = m_inBuffer.substr(offset, length);
        offset += length;
        handleFrame(one);
        if (m_clientFd < 0)
            return true; // dropped on request
    }
    m_inBuffer.erase(0, offset);
    return !closed;
}

void TestPbxPeer::handleFrame(const std::string &bytes)
{
    Frame frame;
    frame.invokeId = std::atoi(bytes.substr(4, 4).c_str());
    frame.document = bytes.substr(8);
    frame.rootName = rootName(frame.document);
    Rule rule;
    bool scripted = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(frame);
        auto it = m_rules.find(frame.rootName);
        if (it != m_rules.end()) {
            rule = it->second;
            scripted = true;
        }
        m_changed.notify_all();
    }
    if (!scripted || rule.kind == Rule::Withhold)
        return;
    if (rule.kind == Rule::Drop) {
        closeClient();
        return;
    }
    const std::string answer = rule.responder ? rule.responder(frame) : std::string();
    if (answer.empty())
        return;
    Outgoing out;
    out.bytes = TestPbxPeer::frame(frame.invokeId, answer);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outgoing.emplace(Clock::now() + std::chrono::milliseconds(rule.delayMs), std::move(out));
}

} // namespace VestoTest
