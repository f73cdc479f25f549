#include "testpbxpeer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>

namespace VestoTest {

namespace {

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
    if (!m_folder.empty())
        ::nftw(m_folder.c_str(), removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

std::string TestPbxPeer::address() const
{
    return m_options.address + ":" + std::to_string(m_port);
}

std::string TestPbxPeer::rootCertificateFile() const
{
    return m_rootFile;
}

bool TestPbxPeer::start()
{
    if (m_server)
        return true;
    if (m_options.tls) {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/testpbxpeer-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            return false;
        m_folder = buffer.data();
        m_certificates = PbxLink::CertificateChain::make(m_options.certificates);
        m_rootFile = m_folder + "/" + PbxLink::CertificateChain::rootFileName();
        if (!m_certificates || !m_certificates->writeRootFile(m_rootFile))
            return false;
    }
    PbxLink::FrameServer::Options options;
    options.certificates = m_certificates.get();
    options.singleClient = true;
    options.loopbackAddress = m_options.address;
    options.port = m_options.port;
    PbxLink::FrameServer::Handler handler;
    handler.connected = [this](PbxLink::FrameServer::ClientId) { setConnected(true); };
    handler.disconnected = [this](PbxLink::FrameServer::ClientId) { setConnected(false); };
    handler.frameReceived = [this](PbxLink::FrameServer::ClientId, const Frame &frame) { return handleFrame(frame); };
    m_server.reset(new PbxLink::FrameServer(options, handler));
    if (!m_server->start()) {
        m_server.reset();
        return false;
    }
    m_port = m_server->port();
    return true;
}

void TestPbxPeer::stop()
{
    if (m_server) {
        m_server->stop();
        m_server.reset();
    }
    setConnected(false);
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

void TestPbxPeer::pushEvent(const std::string &document)
{
    sendFrame(EventInvokeId, document);
}

void TestPbxPeer::pushEvents(const std::string &document, int count)
{
    if (!m_server)
        return;
    const std::string one = frame(EventInvokeId, document);
    constexpr std::size_t WriteSize = 256 * 1024;
    const int perWrite = int(std::max<std::size_t>(1, WriteSize / one.size()));
    for (int done = 0; done < count; done += perWrite) {
        const int inThisWrite = std::min(perWrite, count - done);
        std::string bytes;
        bytes.reserve(one.size() * std::size_t(inThisWrite));
        for (int i = 0; i < inThisWrite; ++i)
            bytes += one;
        m_server->send(PbxLink::FrameServer::CurrentClient, std::move(bytes));
    }
}

void TestPbxPeer::sendFrame(int invokeId, const std::string &document)
{
    if (m_server)
        m_server->sendFrame(PbxLink::FrameServer::CurrentClient, invokeId, document);
}

void TestPbxPeer::sendWrites(const std::vector<std::string> &writes, int pauseMs)
{
    if (!m_server)
        return;
    int delay = 0;
    for (const std::string &bytes : writes) {
        m_server->send(PbxLink::FrameServer::CurrentClient, bytes, delay);
        delay += pauseMs;
    }
}

void TestPbxPeer::dropLink()
{
    if (m_server)
        m_server->drop(PbxLink::FrameServer::CurrentClient);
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
    return PbxLink::encodeFrame(invokeId, document);
}

std::string TestPbxPeer::rootName(const std::string &document)
{
    return PbxLink::rootName(document);
}

// ---- Server thread ----

void TestPbxPeer::setConnected(bool connected)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (connected)
        ++m_connections;
    if (m_clientConnected != connected) {
        m_clientConnected = connected;
        m_changed.notify_all();
    }
}

// False drops the link.
bool TestPbxPeer::handleFrame(const Frame &frame)
{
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
        return true;
    if (rule.kind == Rule::Drop)
        return false;
    const std::string answer = rule.responder ? rule.responder(frame) : std::string();
    if (!answer.empty())
        m_server->sendFrame(PbxLink::FrameServer::CurrentClient, frame.invokeId, answer, rule.delayMs);
    return true;
}

} // namespace VestoTest
