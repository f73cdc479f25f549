#pragma once

// Shared by the PBX link benchmarks: a Connector linked to the local test
// PBX over TLS, and the bare OpenSSL client they are measured against.

#include "csta/connector/callbacktable.h"
#include "csta/connector/connector.h"
#include "support/testpbxpeer.h"

#include <openssl/ssl.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

// Connects a new Connector that trusts the peer's root; null when the link
// does not come up.
inline std::unique_ptr<Connector> connectLink(VestoTest::TestPbxPeer *peer)
{
    std::unique_ptr<Connector> connector(new Connector(peer->address(), true, _CSTACallbacks(), false));
    CstaTlsSettings settings;
    settings.useSystemRoots = false;
    settings.extraRootCertificatesFile = peer->rootCertificateFile();
    connector->SetTlsSettings(settings);
    std::atomic<int> result {-1};
    AsyncResponseCallback callback = [&result](_AsyncResponseParams &params) { result = params.result; };
    const int before = peer->connectionCount();
    connector->AsyncConnect(callback);
    while (result < 0 || peer->connectionCount() == before || !peer->isClientConnected())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (result != 0)
        return nullptr;
    return connector;
}

// A bare OpenSSL client with blocking reads, framing by hand.
class BareClient
{
public:
    explicit BareClient(VestoTest::TestPbxPeer *peer) : m_peer(peer) {}
    bool connect()
    {
        m_context = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
        SSL_CTX_load_verify_locations(m_context, m_peer->rootCertificateFile().c_str(), nullptr);
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        struct sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(m_peer->port()));
        if (::connect(m_fd, reinterpret_cast<struct sockaddr *>(&address), sizeof address) != 0)
            return false;
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_ssl = SSL_new(m_context);
        SSL_set_fd(m_ssl, m_fd);
        SSL_set1_host(m_ssl, "127.0.0.1");
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), "127.0.0.1");
        return SSL_connect(m_ssl) == 1;
    }
    ~BareClient()
    {
        if (m_ssl)
            SSL_free(m_ssl);
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_context)
            SSL_CTX_free(m_context);
    }
    bool write(const std::string &bytes) { return SSL_write(m_ssl, bytes.data(), int(bytes.size())) == int(bytes.size()); }
    // Reads one whole frame; the document's first byte tells it apart.
    bool readFrame(std::string *document)
    {
        while (true) {
            if (m_buffer.size() - m_offset >= 4) {
                const auto *b = reinterpret_cast<const unsigned char *>(m_buffer.data() + m_offset);
                const std::size_t length = (std::size_t(b[1]) << 16) | (std::size_t(b[2]) << 8) | b[3];
                if (m_buffer.size() - m_offset >= length) {
                    document->assign(m_buffer, m_offset + 8, length - 8);
                    m_offset += length;
                    if (m_offset == m_buffer.size()) {
                        m_buffer.clear();
                        m_offset = 0;
                    }
                    return true;
                }
            }
            char chunk[16384];
            const int n = SSL_read(m_ssl, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            if (m_offset > 0) {
                m_buffer.erase(0, m_offset);
                m_offset = 0;
            }
            m_buffer.append(chunk, std::size_t(n));
        }
    }

private:
    VestoTest::TestPbxPeer *m_peer; // not owned
    SSL_CTX *m_context = nullptr;
    SSL *m_ssl = nullptr;
    int m_fd = -1;
    std::string m_buffer;
    std::size_t m_offset = 0;
};

