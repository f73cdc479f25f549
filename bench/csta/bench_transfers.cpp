// A 10 MB message-file download over loopback TLS from the local test PBX:
// the Connector's chunked download (part requests, Base64 decoding, the
// temporary file) next to a bare OpenSSL client that asks for the same
// chunk documents from the same PBX, decodes them and writes the same file,
// in the same run.
// Run: build-dir/bench/csta_bench_transfers (Release build).

#include "csta/connector/callbacktable.h"
#include "csta/connector/connector.h"
#include "csta/messages/receivemessages.h"
#include "support/testpbxpeer.h"

#include "benchlink.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>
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
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int FileSize = 10 * 1024 * 1024;

VestoTest::TestPbxPeer *g_peer = nullptr;
std::vector<std::string> g_chunks; // the PBX's answer documents, in order
std::map<std::string, double> g_results;

std::string base64(const char *data, int size)
{
    std::string out(std::size_t(4 * ((size + 2) / 3)), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char *>(&out[0]),
                                  reinterpret_cast<const unsigned char *>(data), size);
    out.resize(std::size_t(n));
    return out;
}

// The chunks of a 10 MB file in the part size the Connector asks for.
void prepareChunks(int chunkSize)
{
    std::vector<char> content(FileSize);
    for (int i = 0; i < FileSize; ++i)
        content[std::size_t(i)] = char((i * 7 + i / 4096) & 0xff);
    const int total = (FileSize + chunkSize - 1) / chunkSize;
    for (int i = 0; i < total; ++i) {
        const int size = std::min(chunkSize, FileSize - i * chunkSize);
        g_chunks.push_back("<MsgFileReceiveResponse chunkNumber=\"" + std::to_string(i + 1) + "\" totalChunks=\""
                           + std::to_string(total) + "\"><data>" + base64(&content[std::size_t(i) * chunkSize], size)
                           + "</data><fileId>files/report.bin</fileId></MsgFileReceiveResponse>");
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One download through the Connector; its seconds, or a negative value.
double connectorDownload(Connector *connector)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string path;
    AsyncResponseCallback callback = [&](_AsyncResponseParams &params) {
        auto *response = dynamic_cast<MsgFileReceiveResponse *>(params.response);
        std::lock_guard<std::mutex> lock(mutex);
        path = response && !response->isError ? response->documentName : std::string();
        done = true;
        finished.notify_one();
    };
    const auto start = Clock::now();
    connector->AsyncMsgFileReceive("files/report.bin", FileSize, {}, callback);
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [&] { return done; });
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (path.empty())
        return -1;
    ::unlink(path.c_str());
    return seconds;
}

// The same download by the bare client: the same requests, Base64 decoded
// and written to a file of its own.
double bareDownload(BareClient &client)
{
    const MsgFileReceiveRequest request("files/report.bin", 102400);
    const std::string first = VestoTest::TestPbxPeer::frame(1, request.toXml());
    const std::string next = VestoTest::TestPbxPeer::frame(2, request.NextChunktoXml());
    std::string document;
    std::vector<unsigned char> decoded;
    const auto start = Clock::now();
    char path[] = "/tmp/bench-transfer-XXXXXX";
    const int fd = ::mkstemp(path);
    FILE *file = ::fdopen(fd, "wb");
    bool last = false;
    bool ok = client.write(first);
    while (ok && !last) {
        ok = client.readFrame(&document);
        const std::size_t from = document.find("<data>");
        const std::size_t to = document.find("</data>", from);
        if (!ok || from == std::string::npos || to == std::string::npos) {
            ok = false;
            break;
        }
        const std::size_t length = to - from - 6;
        decoded.resize(length / 4 * 3);
        const int n = EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char *>(&document[from + 6]),
                                      int(length));
        const int padding = length >= 2 ? (document[to - 1] == '=') + (document[to - 2] == '=') : 0;
        std::fwrite(decoded.data(), 1, std::size_t(n - padding), file);
        const std::size_t number = document.find("chunkNumber=\"");
        const std::size_t total = document.find("totalChunks=\"");
        last = std::atoi(&document[number + 13]) >= std::atoi(&document[total + 13]);
        if (!last)
            ok = client.write(next);
    }
    std::fclose(file);
    ::unlink(path);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return ok ? seconds : -1;
}

// The two clients take turns, so both meet the same load on a shared
// machine; the medians are compared.
void BM_MsgFileDownload(benchmark::State &state)
{
    std::vector<double> connectorSeconds, bareSeconds;
    for (auto _ : state) {
        // The PBX serves one client at a time: each client connects for its
        // turn (not timed).
        double ours = -1;
        {
            std::unique_ptr<Connector> connector = connectLink(g_peer);
            if (connector)
                ours = connectorDownload(connector.get());
        }
        BareClient client(g_peer);
        if (ours < 0 || !client.connect()) {
            state.SkipWithError("download failed");
            return;
        }
        const double bare = bareDownload(client);
        if (bare < 0) {
            state.SkipWithError("bare download failed");
            return;
        }
        connectorSeconds.push_back(ours);
        bareSeconds.push_back(bare);
        state.SetIterationTime(ours);
    }
    g_results["connector"] = FileSize / median(connectorSeconds) / 1e6;
    g_results["bare"] = FileSize / median(bareSeconds) / 1e6;
    state.counters["connector_MB_per_s"] = g_results["connector"];
    state.counters["bare_MB_per_s"] = g_results["bare"];
}

BENCHMARK(BM_MsgFileDownload)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The part size the Connector chooses for a 10 MB file.
    prepareChunks(102400);
    VestoTest::TestPbxPeer peer;
    if (!peer.start()) {
        std::fprintf(stderr, "the test PBX did not start\n");
        return 1;
    }
    // The first request starts the file again; every next-part request
    // takes the following chunk (one client at a time).
    std::atomic<std::size_t> served {0};
    peer.answerWith("MsgFileReceive", [&served](const VestoTest::TestPbxPeer::Frame &frame) {
        const bool next = frame.document.find("<nextChunk/>") != std::string::npos;
        const std::size_t index = next ? served.fetch_add(1) + 1 : (served = 0);
        return index < g_chunks.size() ? g_chunks[index] : std::string();
    });
    g_peer = &peer;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n10 MB message-file download over loopback TLS (Connector vs bare OpenSSL client, same run)\n");
    std::printf("  median MB/s : %8.1f vs %8.1f  ratio %.2f (target >= 0.7)\n", g_results["connector"], g_results["bare"],
                g_results["connector"] / g_results["bare"]);
    g_peer = nullptr;
    return 0;
}
