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

#include "benchlink.h"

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
    std::unique_ptr<Connector> connector = connectLink(g_peer);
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
    BareClient client(g_peer);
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
    std::unique_ptr<Connector> connector = connectLink(g_peer);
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
    BareClient client(g_peer);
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
