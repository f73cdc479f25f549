#include "frameserver.h"

#include "certificatechain.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

namespace PbxLink {

struct FrameServer::Client
{
    ClientId id = 0;
    int fd = -1;
    SSL *ssl = nullptr;
    bool handshakeDone = false;
    bool closing = false; // closed once what is queued for it is written
    FrameSplitter splitter;
    std::deque<std::string> queue; // due bytes, in order
    std::size_t written = 0;       // of queue.front()

    ~Client()
    {
        if (ssl)
            SSL_free(ssl);
        if (fd >= 0) {
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
        }
    }
};

FrameServer::FrameServer(const Options &options, const Handler &handler)
    : m_options(options)
    , m_handler(handler)
{
}

FrameServer::~FrameServer()
{
    stop();
}

bool FrameServer::start()
{
    if (m_running)
        return true;
    if (m_options.certificates) {
        m_context = SSL_CTX_new(TLS_server_method());
        if (!m_context) {
            m_error = "cannot make the TLS context";
            return false;
        }
        SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
        SSL_CTX_set_mode(m_context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        if (SSL_CTX_use_certificate(m_context, m_options.certificates->serverCertificate()) != 1
            || SSL_CTX_use_PrivateKey(m_context, m_options.certificates->serverKey()) != 1) {
            m_error = "the server certificate or key is refused";
            return false;
        }
    }

    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) {
        m_error = std::strerror(errno);
        return false;
    }
    const int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    struct sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    // Loopback only, whatever the caller asks.
    if (::inet_pton(AF_INET, m_options.loopbackAddress.c_str(), &address.sin_addr) != 1
        || (ntohl(address.sin_addr.s_addr) >> 24) != 127) {
        m_error = "not a loopback address: " + m_options.loopbackAddress;
        return false;
    }
    address.sin_port = htons(std::uint16_t(m_options.port));
    if (::bind(m_listenFd, reinterpret_cast<struct sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 64) != 0) {
        m_error = "cannot listen on " + m_options.loopbackAddress + ":" + std::to_string(m_options.port) + ": "
                  + std::strerror(errno);
        return false;
    }
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<struct sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    ::fcntl(m_listenFd, F_SETFL, ::fcntl(m_listenFd, F_GETFL, 0) | O_NONBLOCK);
    if (::pipe2(m_wakeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_error = std::strerror(errno);
        return false;
    }
    m_running = true;
    m_thread = std::thread([this] { run(); });
    return true;
}

void FrameServer::stop()
{
    if (m_running.exchange(false)) {
        wake();
        m_thread.join();
    }
    m_clients.clear();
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

// What the server thread queues itself is picked up by its next loop; other
// threads wake it, once until it has drained the pipe.
void FrameServer::wake()
{
    if (isServerThread() || m_wakePending.exchange(true))
        return;
    if (m_wakeFds[1] >= 0) {
        const char byte = 1;
        const ssize_t written = ::write(m_wakeFds[1], &byte, 1);
        (void)written;
    }
}

void FrameServer::send(ClientId client, std::string bytes, int delayMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Outgoing out;
        out.client = client;
        out.bytes = std::move(bytes);
        m_outgoing.emplace(Clock::now() + std::chrono::milliseconds(delayMs), std::move(out));
    }
    wake();
}

void FrameServer::sendFrame(ClientId client, int invokeId, const std::string &document, int delayMs)
{
    send(client, encodeFrame(invokeId, document), delayMs);
}

void FrameServer::drop(ClientId client)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_drops.insert(client);
    }
    wake();
}

void FrameServer::post(std::function<void()> task, int delayMs)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Outgoing out;
        out.task = std::move(task);
        m_outgoing.emplace(Clock::now() + std::chrono::milliseconds(delayMs), std::move(out));
    }
    wake();
}

// Server thread.
FrameServer::ClientId FrameServer::currentClient() const
{
    for (const auto &entry : m_clients)
        if (entry.second->handshakeDone)
            return entry.first;
    return -1;
}

// ---- Server thread ----

void FrameServer::run()
{
    // A client that hangs up mid-write must not end the process with SIGPIPE
    // (TLS writes go through OpenSSL's socket BIO, which cannot pass
    // MSG_NOSIGNAL). Signals raised on this thread stay pending and die with it.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    while (m_running) {
        std::set<ClientId> drops;
        std::vector<std::function<void()>> tasks;
        int timeoutMs = 200;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            drops.swap(m_drops);
            const auto now = Clock::now();
            const ClientId current = m_options.singleClient ? currentClient() : -1;
            for (auto it = m_outgoing.begin(); it != m_outgoing.end();) {
                if (it->first > now) {
                    timeoutMs = std::min<int>(
                        timeoutMs,
                        int(std::chrono::duration_cast<std::chrono::milliseconds>(it->first - now).count()) + 1);
                    break;
                }
                Outgoing &out = it->second;
                if (out.task) {
                    tasks.push_back(std::move(out.task));
                    it = m_outgoing.erase(it);
                    continue;
                }
                const ClientId target = out.client == CurrentClient ? current : out.client;
                auto client = m_clients.find(target);
                if (client != m_clients.end() && client->second->handshakeDone) {
                    client->second->queue.push_back(std::move(out.bytes));
                } else if (out.client == CurrentClient && m_options.singleClient) {
                    // Held (with everything after it) until a client is up.
                    break;
                }
                it = m_outgoing.erase(it);
            }
        }
        for (ClientId id : drops)
            closeClient(id == CurrentClient ? currentClient() : id);
        if (!tasks.empty()) {
            for (auto &task : tasks)
                task();
            continue; // what the tasks queued goes out before the next wait
        }

        std::vector<ClientId> failed;
        bool writing = false;
        for (auto &entry : m_clients) {
            Client &client = *entry.second;
            if (client.handshakeDone && !client.queue.empty() && !writeClient(client))
                failed.push_back(entry.first);
            writing = writing || !client.queue.empty();
        }
        for (auto &entry : m_clients)
            if (entry.second->closing && entry.second->queue.empty())
                failed.push_back(entry.first);
        for (ClientId id : failed)
            closeClient(id);

        std::vector<struct pollfd> fds;
        std::vector<ClientId> ids;
        fds.push_back({m_listenFd, POLLIN, 0});
        fds.push_back({m_wakeFds[0], POLLIN, 0});
        bool pending = false;
        for (auto &entry : m_clients) {
            Client &client = *entry.second;
            fds.push_back({client.fd, short(POLLIN | (client.queue.empty() ? 0 : POLLOUT)), 0});
            ids.push_back(entry.first);
            pending = pending || (client.ssl && SSL_pending(client.ssl) > 0);
        }
        ::poll(fds.data(), nfds_t(fds.size()), pending ? 0 : (writing ? std::min(timeoutMs, 10) : timeoutMs));
        if (fds[1].revents & POLLIN) {
            m_wakePending = false;
            char drain[256];
            while (::read(m_wakeFds[0], drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents & POLLIN)
            acceptClient();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto it = m_clients.find(ids[i]);
            if (it == m_clients.end())
                continue;
            Client &client = *it->second;
            const bool sslPending = client.ssl && SSL_pending(client.ssl) > 0;
            if (client.closing || (!sslPending && !(fds[i + 2].revents & (POLLIN | POLLHUP | POLLERR))))
                continue;
            if (!client.handshakeDone) {
                if (!handshake(client))
                    closeClient(ids[i]);
            } else if (!readClient(client)) {
                closeClient(ids[i]);
            }
        }
    }
    std::vector<ClientId> remaining;
    for (auto &entry : m_clients)
        remaining.push_back(entry.first);
    for (ClientId id : remaining)
        closeClient(id);
}

void FrameServer::acceptClient()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (m_options.singleClient) {
            std::vector<ClientId> previous;
            for (auto &entry : m_clients)
                previous.push_back(entry.first);
            for (ClientId id : previous)
                closeClient(id);
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::unique_ptr<Client> client(new Client);
        client->id = m_nextId++;
        client->fd = fd;
        Client &added = *client;
        m_clients[added.id] = std::move(client);
        if (m_context) {
            added.ssl = SSL_new(m_context);
            SSL_set_fd(added.ssl, fd);
            SSL_set_accept_state(added.ssl);
            if (!handshake(added))
                closeClient(added.id);
        } else {
            added.handshakeDone = true;
            if (m_handler.connected)
                m_handler.connected(added.id);
        }
    }
}

bool FrameServer::handshake(Client &client)
{
    const int result = SSL_do_handshake(client.ssl);
    if (result == 1) {
        client.handshakeDone = true;
        if (m_handler.connected)
            m_handler.connected(client.id);
        return true;
    }
    const int error = SSL_get_error(client.ssl, result);
    ERR_clear_error();
    return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
}

void FrameServer::closeClient(ClientId id)
{
    auto it = m_clients.find(id);
    if (it == m_clients.end())
        return;
    const bool wasUp = it->second->handshakeDone;
    m_clients.erase(it);
    if (wasUp && m_handler.disconnected)
        m_handler.disconnected(id);
}

// False when the client closed the link, it failed, or the handler asked to
// close it.
bool FrameServer::readClient(Client &client)
{
    char buffer[16384];
    // Frames that arrived just before the client closed are still handled
    // (a logout written right before a disconnect).
    bool closed = false;
    for (;;) {
        int n;
        if (client.ssl) {
            n = SSL_read(client.ssl, buffer, sizeof buffer);
            if (n <= 0) {
                const int error = SSL_get_error(client.ssl, n);
                ERR_clear_error();
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    closed = true;
                break;
            }
        } else {
            n = int(::recv(client.fd, buffer, sizeof buffer, 0));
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
        client.splitter.append(buffer, std::size_t(n));
    }
    for (;;) {
        Frame frame;
        const FrameSplitter::Result result = client.splitter.next(frame);
        if (result == FrameSplitter::NeedMore)
            return !closed;
        if (result == FrameSplitter::Broken) {
            if (!m_handler.brokenStream || closed)
                return false;
            // What the handler answers still goes out before the link closes.
            m_handler.brokenStream(client.id, "a frame header announces a length below 8 bytes");
            client.closing = true;
            return true;
        }
        if (m_handler.frameReceived && !m_handler.frameReceived(client.id, frame))
            return false;
    }
}

// False when the link failed.
bool FrameServer::writeClient(Client &client)
{
    while (!client.queue.empty()) {
        const std::string &bytes = client.queue.front();
        while (client.written < bytes.size()) {
            const std::size_t left = std::min<std::size_t>(bytes.size() - client.written, 1 << 20);
            int n;
            if (client.ssl) {
                n = SSL_write(client.ssl, bytes.data() + client.written, int(left));
                if (n <= 0) {
                    const int error = SSL_get_error(client.ssl, n);
                    ERR_clear_error();
                    return error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ;
                }
            } else {
                n = int(::send(client.fd, bytes.data() + client.written, left, MSG_NOSIGNAL));
                if (n < 0)
                    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            }
            client.written += std::size_t(n);
        }
        client.queue.pop_front();
        client.written = 0;
    }
    return true;
}

} // namespace PbxLink
