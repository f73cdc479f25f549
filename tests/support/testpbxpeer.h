#pragma once

// A local PBX for tests and benchmarks: a TLS (or plain TCP) server on
// 127.0.0.1 that speaks the PBX link's frame format (8-byte header: 0x00, a
// 24-bit big-endian total length, a four-digit invoke id; then one XML
// document).
//
// What a test scripts:
//   - answers by the request's root element: a fixed document or a function of
//     the request, sent back under the request's invoke id, at once or after a
//     delay; a root can be withheld (no answer) or drop the link when it comes;
//   - unsolicited events (invoke id 9999), any frame, and raw writes: one frame
//     split across several writes, or several frames in one write;
//   - dropping the link.
// What it records: every frame it received, in order.
//
// The server runs on a thread of its own, so a test may block in a
// synchronous request while the peer answers. All members may be called from
// any thread. One client at a time: a new connection replaces the previous one.
// Its certificates are made at start-up; the issuer's is written to a
// temporary folder and the client trusts rootCertificateFile().

#include "pbxlink/certificatechain.h"
#include "pbxlink/framecodec.h"
#include "pbxlink/frameserver.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace VestoTest {

struct TestPbxPeerOptions
{
    bool tls = true;
    // Another 127.x.y.z lets two peers share a port (a redundant pair of
    // nodes); the certificate then needs that address among its names.
    std::string address = "127.0.0.1";
    int port = 0; // 0: a free port
    PbxLink::CertificateOptions certificates;
};

class TestPbxPeer
{
public:
    typedef TestPbxPeerOptions Options;

    typedef PbxLink::Frame Frame;

    // Returns the answer document for a request; an empty text sends nothing.
    typedef std::function<std::string(const Frame &request)> Responder;

    static constexpr int EventInvokeId = PbxLink::EventInvokeId;

    explicit TestPbxPeer(const Options &options = Options());
    ~TestPbxPeer();

    TestPbxPeer(const TestPbxPeer &) = delete;
    TestPbxPeer &operator=(const TestPbxPeer &) = delete;

    // Listens on the address and port of the options. False when the server
    // cannot run.
    bool start();
    void stop();
    int port() const { return m_port; }
    // "<address>:<port>", as the client's server address.
    std::string address() const;
    std::string rootCertificateFile() const;

    // ---- Script ----
    void answer(const std::string &rootName, const std::string &document, int delayMs = 0);
    void answerWith(const std::string &rootName, const Responder &responder, int delayMs = 0);
    void withhold(const std::string &rootName);
    // Closes the link when a request with this root arrives (after recording it).
    void dropOn(const std::string &rootName);
    void clearScript();

    // ---- Sending (queued until a client is connected) ----
    void pushEvent(const std::string &document);
    // `count` copies of the event, written in as few writes as possible.
    void pushEvents(const std::string &document, int count);
    void sendFrame(int invokeId, const std::string &document);
    // Each text goes out in a write of its own, `pauseMs` apart.
    void sendWrites(const std::vector<std::string> &writes, int pauseMs = 0);
    // Closes the current client's link.
    void dropLink();

    // ---- Records ----
    std::vector<Frame> received() const;
    std::size_t receivedCount() const;
    // Frames received with this root element.
    std::vector<Frame> receivedWithRoot(const std::string &rootName) const;
    bool waitForReceived(std::size_t count, int timeoutMs) const;
    void clearReceived();
    int connectionCount() const { return m_connections; }
    bool isClientConnected() const { return m_clientConnected; }
    bool waitForConnection(int count, int timeoutMs) const;
    bool waitForDisconnect(int timeoutMs) const;

    // The frame of a document, and the root element name of a document.
    static std::string frame(int invokeId, const std::string &document);
    static std::string rootName(const std::string &document);

private:
    struct Rule
    {
        enum Kind { Answer, Withhold, Drop } kind = Answer;
        Responder responder;
        int delayMs = 0;
    };

    // Server thread.
    bool handleFrame(const Frame &frame);
    void setConnected(bool connected);

    Options m_options;
    std::string m_folder;
    std::string m_rootFile;
    std::unique_ptr<PbxLink::CertificateChain> m_certificates;
    std::unique_ptr<PbxLink::FrameServer> m_server;
    int m_port = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Rule> m_rules;
    std::vector<Frame> m_received;
    std::atomic<int> m_connections {0};
    std::atomic<bool> m_clientConnected {false};
};

} // namespace VestoTest
