// The link transport of a Connector: address parsing, TCP and TLS connect
// with the server certificate checks, whole-buffer writes, reads and close.

#include "csta/connector/connector.h"
#include "csta/connector/sigpipeblocker.h"

#include "csta/support/logger.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t MaxServerAddress = 2047;
// The slice in which waits on the socket look at the stop signal.
constexpr int WaitSliceMs = 10;

bool isIpAddress(const std::string &host)
{
    unsigned char buffer[sizeof(struct in6_addr)];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

std::string nameOneLine(X509_NAME *name)
{
    char buffer[256];
    buffer[0] = '\0';
    if (name)
        X509_NAME_oneline(name, buffer, sizeof buffer);
    return buffer;
}

} // namespace

void Connector::ParseServerURL(const std::string &serverAddress)
{
    if (serverAddress.size() > MaxServerAddress) {
        // Longer than any address the link accepts: keep no host, so the
        // connect fails without touching the network.
        MsgBuilder(LOG_ERROR) << "Server address too long (" << serverAddress.size() << " characters)";
        m_host.clear();
        m_port = 0;
        return;
    }
    const std::size_t colon = serverAddress.find(':');
    if (colon == std::string::npos) {
        m_host = serverAddress;
        m_port = m_useSsl ? 8070 : 7777;
    } else {
        m_host = serverAddress.substr(0, colon);
        m_port = std::atoi(serverAddress.c_str() + colon + 1);
    }
    MsgBuilder(LOG_INFO) << "Parsed addr: " << m_host << ", port: " << m_port;
}

void Connector::closeSocket()
{
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

// Connector thread. Connects without blocking so that Stop is honoured
// within one wait slice.
int Connector::connectSocket(const struct addrinfo *address)
{
    const int one = 1;
    if (::setsockopt(m_socket, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one) != 0) {
        MsgBuilder(LOG_ERROR) << "Set socket option failed (" << errno << ")";
        closeSocket();
        return 1;
    }
    const int flags = ::fcntl(m_socket, F_GETFL, 0);
    ::fcntl(m_socket, F_SETFL, flags | O_NONBLOCK);

    int result;
    do {
        result = ::connect(m_socket, address->ai_addr, address->ai_addrlen);
    } while (result != 0 && errno == EINTR);
    if (result != 0 && errno != EINPROGRESS) {
        MsgBuilder(LOG_ERROR) << "Connect to socket failed (" << errno << ")";
        closeSocket();
        return 1;
    }
    while (result != 0) {
        if (m_stopSignal != 0) {
            MsgBuilder(LOG_ERROR) << "Connect to socket failed (stopped)";
            closeSocket();
            return 1;
        }
        struct pollfd fd = {m_socket, POLLOUT, 0};
        const int ready = ::poll(&fd, 1, WaitSliceMs);
        if (ready < 0 && errno != EINTR && errno != EAGAIN) {
            MsgBuilder(LOG_ERROR) << "Connect to socket failed (" << errno << ")";
            closeSocket();
            return 1;
        }
        if (ready <= 0)
            continue;
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0) {
            MsgBuilder(LOG_ERROR) << "Connect to socket failed (" << error << ")";
            closeSocket();
            return 1;
        }
        result = 0;
    }
    // Requests are small and answered one by one: send each at once.
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return 0;
}

int Connector::InternalConnect()
{
    if (m_port < 1)
        return -1;

    struct addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo *addresses = nullptr;
    const std::string port = std::to_string(m_port);
    const int resolved = ::getaddrinfo(m_host.c_str(), port.c_str(), &hints, &addresses);
    if (resolved != 0 || m_host.empty()) {
        MsgBuilder(LOG_ERROR) << "Error returned by getaddrinfo: " << (resolved ? gai_strerror(resolved) : "no host");
        if (addresses)
            ::freeaddrinfo(addresses);
        return 1;
    }

    bool created = false;
    for (struct addrinfo *address = addresses; address; address = address->ai_next) {
        m_socket = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (m_socket < 0)
            continue;
        created = true;
        if (connectSocket(address) != 0) {
            ::freeaddrinfo(addresses);
            return 1; // later addresses are not tried
        }
        break;
    }
    ::freeaddrinfo(addresses);
    if (!created) {
        MsgBuilder(LOG_ERROR) << "Could not connect\n";
        return 1;
    }

    if (!m_useSsl) {
        MsgBuilder(LOG_INFO) << "TCP Connection OK";
        m_lastKeepalive = std::chrono::system_clock::now();
        m_linkReady = true;
        return 0;
    }
    const int result = setUpTls();
    m_linkReady = result == 0;
    return result;
}

// Connector thread.
int Connector::setUpTls()
{
    SslCleanUp();
    SSL_CTX *context = SSL_CTX_new(TLS_client_method());
    if (!context) {
        MsgBuilder(LOG_ERROR) << "SSL: initialization failed";
        closeSocket();
        return -1;
    }
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    SSL_CTX_set_options(context, SSL_OP_NO_SSLv3 | SSL_OP_NO_TLSv1 | SSL_OP_NO_TLSv1_1);
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    if (m_tlsSettings.useSystemRoots)
        SSL_CTX_set_default_verify_paths(context);
    if (!m_tlsSettings.extraRootCertificatesFile.empty()
        && SSL_CTX_load_verify_locations(context, m_tlsSettings.extraRootCertificatesFile.c_str(), nullptr) != 1) {
        MsgBuilder(LOG_ERROR) << "SSL: cannot load the root certificates of " << m_tlsSettings.extraRootCertificatesFile;
        ERR_clear_error();
    }
    {
        std::lock_guard<std::mutex> lock(m_sslMutex);
        m_sslContext = context;
        m_ssl = SSL_new(context);
    }
    if (!m_ssl) {
        MsgBuilder(LOG_ERROR) << "SSL: create context failed";
        closeSocket();
        return -1;
    }
    // The certificate must name the host (or IP address) that was dialled.
    X509_VERIFY_PARAM *verify = SSL_get0_param(m_ssl);
    if (isIpAddress(m_host)) {
        X509_VERIFY_PARAM_set1_ip_asc(verify, m_host.c_str());
    } else {
        X509_VERIFY_PARAM_set_hostflags(verify, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        SSL_set1_host(m_ssl, m_host.c_str());
        SSL_set_tlsext_host_name(m_ssl, m_host.c_str());
    }
    if (SSL_set_fd(m_ssl, m_socket) != 1) {
        MsgBuilder(LOG_ERROR) << "SSL: set the file descriptor failed";
        closeSocket();
        return 1;
    }
    if (tlsHandshake() != 0) {
        closeSocket();
        return 1;
    }
    m_serverCertificate = SSL_get1_peer_certificate(m_ssl);
    if (!m_serverCertificate) {
        MsgBuilder(LOG_WARNING) << "TCP SSL Connection Failed: Server did not present a certificate.";
        closeSocket();
        return 1;
    }
    MsgBuilder(LOG_INFO) << "Server certificate: " << nameOneLine(X509_get_subject_name(m_serverCertificate));
    MsgBuilder(LOG_INFO) << "Server certificate issuer: " << nameOneLine(X509_get_issuer_name(m_serverCertificate));
    if (!checkServerCertificate()) {
        MsgBuilder(LOG_WARNING) << "Invaild certificate issuer";
        closeSocket();
        return 1;
    }
    MsgBuilder(LOG_INFO) << "TCP SSL Connection OK";
    m_lastKeepalive = std::chrono::system_clock::now();
    return 0;
}

// Connector thread. The handshake on the non-blocking socket, honouring Stop.
int Connector::tlsHandshake()
{
    for (;;) {
        int result;
        int error;
        {
            SigpipeBlocker noSigpipe;
            std::lock_guard<std::mutex> lock(m_sslMutex);
            ERR_clear_error();
            result = SSL_connect(m_ssl);
            error = SSL_get_error(m_ssl, result);
        }
        if (result == 1)
            return 0;
        if ((error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) && m_stopSignal == 0) {
            struct pollfd fd = {m_socket, short(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
            ::poll(&fd, 1, WaitSliceMs);
            continue;
        }
        const long verify = SSL_get_verify_result(m_ssl);
        MsgBuilder(LOG_ERROR) << "SSL: connect failed (" << error << ")"
                              << (verify != X509_V_OK ? " certificate: " : "")
                              << (verify != X509_V_OK ? X509_verify_cert_error_string(verify) : "");
        ERR_clear_error();
        return 1;
    }
}

// The issuer of the server's certificate must carry the expected
// organisation entry exactly (not merely as part of a longer name).
bool Connector::checkServerCertificate()
{
    X509_NAME *issuer = X509_get_issuer_name(m_serverCertificate);
    if (!issuer)
        return false;
    const std::string &expected = m_tlsSettings.expectedIssuerOrganization;
    int index = -1;
    while ((index = X509_NAME_get_index_by_NID(issuer, NID_organizationName, index)) >= 0) {
        X509_NAME_ENTRY *entry = X509_NAME_get_entry(issuer, index);
        unsigned char *utf8 = nullptr;
        const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(entry));
        if (length >= 0) {
            const bool same = std::string(reinterpret_cast<char *>(utf8), std::size_t(length)) == expected;
            OPENSSL_free(utf8);
            if (same)
                return true;
        }
    }
    return false;
}

bool Connector::waitSocketWritable()
{
    for (;;) {
        if (m_stopSignal != 0 || m_socket < 0) {
            errno = ECONNABORTED;
            return false;
        }
        struct pollfd fd = {m_socket, POLLOUT, 0};
        const int ready = ::poll(&fd, 1, WaitSliceMs);
        if (ready > 0) {
            if (fd.revents & (POLLERR | POLLNVAL)) {
                errno = EPIPE;
                return false;
            }
            return true;
        }
        if (ready < 0 && errno != EINTR && errno != EAGAIN)
            return false;
    }
}

int Connector::Send(const std::string &data)
{
    if (!m_linkReady) {
        // Not connected yet, or the certificate checks are still running.
        errno = ENOTCONN;
        return m_useSsl ? 0 : -1;
    }
    const char *bytes = data.data();
    const int size = static_cast<int>(data.size());
    if (!m_useSsl) {
        int written = 0;
        while (written < size) {
            const ssize_t result = ::send(m_socket, bytes + written, std::size_t(size - written), MSG_NOSIGNAL);
            if (result < 0) {
                if (errno == EINTR)
                    continue;
                if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitSocketWritable())
                    continue;
                return result < 0 ? int(result) : -1;
            }
            written += int(result);
        }
        return size;
    }

    int written = 0;
    while (written < size) {
        int result;
        int error;
        {
            SigpipeBlocker noSigpipe;
            std::lock_guard<std::mutex> lock(m_sslMutex);
            if (!m_ssl)
                return 0;
            ERR_clear_error();
            result = SSL_write(m_ssl, bytes + written, size - written);
            error = result > 0 ? SSL_ERROR_NONE : SSL_get_error(m_ssl, result);
        }
        if (result > 0) {
            written += result;
            continue;
        }
        if (error == SSL_ERROR_WANT_WRITE && waitSocketWritable())
            continue;
        if (error == SSL_ERROR_WANT_READ && m_stopSignal == 0) {
            struct pollfd fd = {m_socket, POLLIN, 0};
            ::poll(&fd, 1, WaitSliceMs);
            continue;
        }
        if (error == SSL_ERROR_SYSCALL && errno == EINTR)
            continue;
        ERR_clear_error();
        break;
    }
    return written;
}

int Connector::Recv(char *buffer, int size)
{
    if (!buffer)
        return -1;
    if (m_useSsl) {
        SigpipeBlocker noSigpipe;
        std::lock_guard<std::mutex> lock(m_sslMutex);
        if (!m_ssl)
            return -1;
        return SSL_read(m_ssl, buffer, size);
    }
    return int(::recv(m_socket, buffer, std::size_t(size), 0));
}

int Connector::InternalDisconnect()
{
    MsgBuilder(LOG_INFO) << "CSTA connector InternalDisconnect";
    // Every write happens under the write-queue lock: a caller flushing the
    // queue never writes to a socket number that is being closed (and may be
    // reused by the time its write runs). Writers see the stop signal within
    // one wait slice, so this lock is taken soon.
    std::lock_guard<std::recursive_mutex> queueLock(m_writeQueueMutex);
    m_linkReady = false;
    if (m_useSsl) {
        std::lock_guard<std::mutex> lock(m_sslMutex);
        if (m_ssl) {
            SSL_set_shutdown(m_ssl, SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
            SSL_free(m_ssl);
            m_ssl = nullptr;
        }
        if (m_sslContext) {
            SSL_CTX_free(m_sslContext);
            m_sslContext = nullptr;
        }
    }
    if (m_socket >= 0) {
        ::shutdown(m_socket, SHUT_RDWR);
        closeSocket();
    }
    MsgBuilder(LOG_INFO) << "CSTA connector InternalDisconnect Done";
    return 0;
}

void Connector::SslCleanUp()
{
    std::lock_guard<std::mutex> lock(m_sslMutex);
    if (m_serverCertificate) {
        X509_free(m_serverCertificate);
        m_serverCertificate = nullptr;
    }
    if (m_ssl) {
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    if (m_sslContext) {
        SSL_CTX_free(m_sslContext);
        m_sslContext = nullptr;
    }
}
