// PBX link throughput and latency against the local test PBX over loopback
// TLS, each next to the same work done by a bare OpenSSL client in the same
// run:
//   - asynchronous request/answer round trips: one request at a time, the
//     next sent from the caller once the previous result callback ran;
//   - unsolicited events: a burst pushed by the PBX until the last one has
//     reached its event processor.
// Run: build-dir/bench/csta_bench_link (Release build).

#include "csta/connector/callbacktable.h"
#include "csta/connector/connector.h"
#include "csta/messages/request.h"
#include "support/testpbxpeer.h"

#include <benchmark/benchmark.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RoundTrips = 20000;
constexpr int EventBurst = 200000;
const std::string EventDocument = "<TickEvent n=\"1\"/>";

VestoTest::TestPbxPeer *g_peer = nullptr;
std::map<std::string, double> g_results;

class PingRequest : public Request
{
public:
    PingRequest() : Request(nullptr) {}
    std::string toXml() const override { return "<Ping/>"; }
    bool parse(const std::string &xml) override { return xml.find("<PingResponse") != std::string::npos; }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::unique_ptr<Connector> connectLink()
{
    std::unique_ptr<Connector> connector(new Connector(g_peer->address(), true, _CSTACallbacks(), false));
    CstaTlsSettings settings;
    settings.useSystemRoots = false;
    settings.extraRootCertificatesFile = g_peer->rootCertificateFile();
    connector->SetTlsSettings(settings);
    std::atomic<int> result {-1};
    AsyncResponseCallback callback = [&result](_AsyncResponseParams &params) { result = params.result; };
    connector->AsyncConnect(callback);
    const int before = g_peer->connectionCount();
    while (result < 0 || g_peer->connectionCount() == before || !g_peer->isClientConnected())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (result != 0)
        return nullptr;
    return connector;
}

// A bare OpenSSL client with blocking reads, framing by hand.
class BareClient
{
public:
    bool connect()
    {
        m_context = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
        SSL_CTX_load_verify_locations(m_context, g_peer->rootCertificateFile().c_str(), nullptr);
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        struct sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(g_peer->port()));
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
    SSL_CTX *m_context = nullptr;
    SSL *m_ssl = nullptr;
    int m_fd = -1;
    std::string m_buffer;
    std::size_t m_offset = 0;
};

void reportRoundTrips(benchmark::State &state, const std::string &name, const std::vector<double> &micros,
                      double seconds)
{
    const double perSecond = double(micros.size()) / seconds;
    state.counters["round_trips_per_s"] = perSecond;
    state.counters["median_us"] = median(micros);
    g_results[name + ".rate"] = perSecond;
    g_results[name + ".median"] = median(micros);
}

void BM_ConnectorAsyncRoundTrip(benchmark::State &state)
{
    std::unique_ptr<Connector> connector = connectLink();
    if (!connector) {
        state.SkipWithError("connect failed");
        return;
    }
    std::mutex mutex;
    std::condition_variable answered;
    int done = 0;
    AsyncResponseCallback callback = [&](_AsyncResponseParams &params) {
        if (params.result != 0)
            std::abort();
        std::lock_guard<std::mutex> lock(mutex);
        ++done;
        answered.notify_one();
    };
    std::vector<double> micros;
    micros.reserve(RoundTrips);
    double seconds = 0;
    for (auto _ : state) {
        micros.clear();
        done = 0;
        const auto start = Clock::now();
        for (int i = 0; i < RoundTrips; ++i) {
            const auto sent = Clock::now();
            connector->SendAsyncRequest(boost::shared_ptr<Request>(new PingRequest), callback);
            std::unique_lock<std::mutex> lock(mutex);
            answered.wait(lock, [&] { return done == i + 1; });
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    reportRoundTrips(state, "connector", micros, seconds);
}

void BM_BareOpenSslRoundTrip(benchmark::State &state)
{
    BareClient client;
    if (!client.connect()) {
        state.SkipWithError("connect failed");
        return;
    }
    const std::string request = VestoTest::TestPbxPeer::frame(1, "<Ping/>");
    std::vector<double> micros;
    micros.reserve(RoundTrips);
    double seconds = 0;
    std::string document;
    for (auto _ : state) {
        micros.clear();
        const auto start = Clock::now();
        for (int i = 0; i < RoundTrips; ++i) {
            const auto sent = Clock::now();
            if (!client.write(request) || !client.readFrame(&document)) {
                state.SkipWithError("link failed");
                return;
            }
            micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    reportRoundTrips(state, "bare", micros, seconds);
}

void BM_ConnectorEvents(benchmark::State &state)
{
    std::unique_ptr<Connector> connector = connectLink();
    if (!connector) {
        state.SkipWithError("connect failed");
        return;
    }
    std::mutex mutex;
    std::condition_variable finished;
    int delivered = 0;
    connector->RegisterEventProcessor("TickEvent", [&](std::string) {
        std::lock_guard<std::mutex> lock(mutex);
        if (++delivered == EventBurst)
            finished.notify_one();
    });
    double seconds = 0;
    for (auto _ : state) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            delivered = 0;
        }
        const auto start = Clock::now();
        g_peer->pushEvents(EventDocument, EventBurst);
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [&] { return delivered == EventBurst; });
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.counters["events_per_s"] = EventBurst / seconds;
    g_results["connector.events"] = EventBurst / seconds;
}

void BM_BareOpenSslEvents(benchmark::State &state)
{
    BareClient client;
    if (!client.connect()) {
        state.SkipWithError("connect failed");
        return;
    }
    while (!g_peer->isClientConnected())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    double seconds = 0;
    std::string document;
    for (auto _ : state) {
        const auto start = Clock::now();
        g_peer->pushEvents(EventDocument, EventBurst);
        for (int i = 0; i < EventBurst; ++i) {
            if (!client.readFrame(&document)) {
                state.SkipWithError("link failed");
                return;
            }
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
    }
    state.counters["events_per_s"] = EventBurst / seconds;
    g_results["bare.events"] = EventBurst / seconds;
}

BENCHMARK(BM_ConnectorAsyncRoundTrip)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenSslRoundTrip)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConnectorEvents)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenSslEvents)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    VestoTest::TestPbxPeer peer;
    if (!peer.start()) {
        std::fprintf(stderr, "the test PBX did not start\n");
        return 1;
    }
    peer.answer("Ping", "<PingResponse/>");
    g_peer = &peer;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nPBX link over loopback TLS (Connector vs bare OpenSSL client, same run)\n");
    std::printf("  async round trips/s : %10.0f vs %10.0f  ratio %.2f\n", g_results["connector.rate"],
                g_results["bare.rate"], g_results["connector.rate"] / g_results["bare.rate"]);
    std::printf("  median round trip   : %10.1f us vs %7.1f us  ratio %.2f (target < 1000 us)\n",
                g_results["connector.median"], g_results["bare.median"],
                g_results["connector.median"] / g_results["bare.median"]);
    std::printf("  events/s            : %10.0f vs %10.0f  ratio %.2f (target >= 50000)\n",
                g_results["connector.events"], g_results["bare.events"],
                g_results["connector.events"] / g_results["bare.events"]);
    g_peer = nullptr;
    return 0;
}
