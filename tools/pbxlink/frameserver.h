#pragma once

// A server for the PBX link's frames on a loopback address only (127.0.0.1
// unless another 127.x.y.z is asked): TLS (with a
// CertificateChain) or plain TCP, on a thread of its own, with any number of
// clients (or one at a time: a new connection then replaces the previous).
//
// What reaches the owner, on the server thread, through the handler:
// a client whose link is up (after the TLS handshake), every whole frame a
// client sent, a stream that cannot be followed, and a client gone.
// What the owner asks, from any thread: bytes to a client (at once or after
// a delay, in the order asked), a client dropped, a task run on the server
// thread after a delay.

#include "framecodec.h"

#include <openssl/ossl_typ.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace PbxLink {

class CertificateChain;

class FrameServer
{
public:
    typedef int ClientId;
    // In single-client mode: whichever client is connected; what is sent to
    // it waits while none is.
    static constexpr ClientId CurrentClient = 0;

    struct Options
    {
        // Not owned; null for plain TCP. Must outlive start().
        const CertificateChain *certificates = nullptr;
        // 0: a free port.
        int port = 0;
        bool singleClient = false;
        // An address of 127.0.0.0/8; anything else is refused by start().
        std::string loopbackAddress = "127.0.0.1";
    };

    // Every member runs on the server thread; each may be empty.
    struct Handler
    {
        std::function<void(ClientId)> connected;
        // False closes the client's link at once (frames after it are not read).
        std::function<bool(ClientId, const Frame &)> frameReceived;
        // The stream cannot be cut into frames; the link is closed once what the
        // handler sends in answer is written.
        std::function<void(ClientId, const std::string &reason)> brokenStream;
        std::function<void(ClientId)> disconnected;
    };

    FrameServer(const Options &options, const Handler &handler);
    ~FrameServer();

    FrameServer(const FrameServer &) = delete;
    FrameServer &operator=(const FrameServer &) = delete;

    // Listens on the loopback address. False (with error()) when the server cannot run.
    bool start();
    void stop();
    int port() const { return m_port; }
    std::string error() const { return m_error; }

    // ---- Any thread ----
    void send(ClientId client, std::string bytes, int delayMs = 0);
    void sendFrame(ClientId client, int invokeId, const std::string &document, int delayMs = 0);
    // Closes the client's link before anything else happens on the thread.
    void drop(ClientId client);
    // Runs `task` on the server thread after `delayMs`.
    void post(std::function<void()> task, int delayMs = 0);
    bool isServerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    typedef std::chrono::steady_clock Clock;
    struct Client;
    struct Outgoing
    {
        ClientId client = CurrentClient;
        std::string bytes;
        std::function<void()> task;
    };

    void run();
    void wake();
    void acceptClient();
    void closeClient(ClientId id);
    bool handshake(Client &client);
    bool readClient(Client &client);
    bool writeClient(Client &client);
    ClientId currentClient() const;

    Options m_options;
    Handler m_handler;
    std::string m_error;
    SSL_CTX *m_context = nullptr;
    int m_listenFd = -1;
    int m_wakeFds[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_running {false};
    std::atomic<bool> m_wakePending {false};

    // Server thread only.
    std::map<ClientId, std::unique_ptr<Client>> m_clients;
    ClientId m_nextId = 1;

    std::mutex m_mutex;
    std::multimap<Clock::time_point, Outgoing> m_outgoing;
    std::set<ClientId> m_drops;
};

} // namespace PbxLink
