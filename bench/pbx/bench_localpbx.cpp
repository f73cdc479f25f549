// Load on the local PBX program: 200 clients logged in over loopback TLS, in
// pairs that place calls (the callee answers, the caller hangs up) and
// exchange instant messages for a fixed time (30 s, or
// VESTO_PBX_BENCH_SECONDS). Reports the events delivered per second, the
// 99th-percentile latency of a message from send to delivery, lost and
// duplicated messages and calls, and the PBX's resident memory. The same
// message exchange between one pair on an idle PBX, measured in the same
// run, is the reference for the latency ratio.
//
// Two kinds of simulated client: the client library's CstaWrapper (two
// threads each, 400 threads in this process), and light clients that speak
// the same documents (written by the library's request classes) over plain
// OpenSSL sockets, 50 to a thread, so that the figures show the PBX rather
// than 400 threads of one process competing.
// Run: build-dir/bench/pbx_bench_localpbx (Release build).

#include "pbx/localpbx.h"

#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/sendimmsgrequest.h"

#include "pbxlink/framecodec.h"

#include <benchmark/benchmark.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 200;
constexpr int kMessageIntervalMs = 100; // per client
std::map<std::string, double> g_results;

std::string extension(int i) { return std::to_string(3000 + i); }
std::string userId(int i) { return std::to_string(5000 + i); }
std::string userName(int i) { return "load" + std::to_string(i); }

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// One simulated client; its callbacks run on its connector's worker thread.
struct LoadClient
{
    int index = 0;
    int partner = 0;
    std::unique_ptr<CstaWrapper> wrapper;

    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::map<int, int> received; // message sequence -> times seen
    std::map<std::string, int> delivered; // call id -> delivered events seen as the callee
    std::atomic<long> events {0};
    std::atomic<bool> inCall {false};
    std::atomic<int> sent {0};
    std::atomic<int> dialled {0};
    // Answers and hang-ups the driver thread makes: a client's own thread
    // reacts to its events, never the connector's worker.
    std::vector<std::pair<bool, std::string>> actions; // (answer, call id)

    _CSTACallbacks callbacks()
    {
        _CSTACallbacks cb;
        cb.onDelivered = [this](const CallParams &p) {
            ++events;
            if (p.deviceID != extension(index))
                return; // the caller hears the callee ring
            std::lock_guard<std::mutex> lock(mutex);
            ++delivered[p.callID];
            actions.emplace_back(true, p.callID);
        };
        cb.onEstablished = [this](const CallParams &p) {
            ++events;
            if (p.deviceID == extension(index))
                return; // the callee's own answer
            std::lock_guard<std::mutex> lock(mutex);
            actions.emplace_back(false, p.callID);
        };
        cb.onConnectionCleared = [this](const ClearedParams &p) {
            ++events;
            if (p.deviceID == extension(index))
                inCall = false;
        };
        cb.onServiceInitiated = [this](const ServiceInitParams &) { ++events; };
        cb.onOriginated = [this](const OriginatedParams &) { ++events; };
        cb.onPresence = [this](const StatusMsgParams &) { ++events; };
        cb.onImMessageAck = [this](const ImMsgAckParams &) { ++events; };
        cb.onImMessage = [this](const ImMsgParams &p) {
            ++events;
            // "<sequence> <send time in ns>"
            const std::size_t blank = p.text.find(' ');
            if (blank == std::string::npos)
                return;
            const double ms = double(nowNs() - std::stoll(p.text.substr(blank + 1))) / 1e6;
            std::lock_guard<std::mutex> lock(mutex);
            latenciesMs.push_back(ms);
            ++received[std::stoi(p.text.substr(0, blank))];
        };
        return cb;
    }

    bool start(const PbxTest::LocalPbx &pbx)
    {
        wrapper.reset(new CstaWrapper(callbacks()));
        CstaTlsSettings settings;
        settings.useSystemRoots = false;
        settings.extraRootCertificatesFile = pbx.issuerFile().toStdString();
        Connector::setDefaultTlsSettings(settings);
        wrapper->CstaConnect(pbx.address().c_str(), true, false);
        LoginRequestParams params;
        params.userName = userName(index);
        params.password = "load-pass";
        LoginResponse response;
        wrapper->CstaLogin(params, &response);
        if (response.isError || response.params.code != 0)
            return false;
        MonitorStartResponse monitor;
        wrapper->CstaMonitorStart(extension(index), &monitor, false);
        return !monitor.monitorCrossRefID.empty();
    }

    void sendMessage()
    {
        SendImMsgRequestParams message;
        const int sequence = ++sent;
        message.text = std::to_string(sequence) + " " + std::to_string(nowNs());
        message.msgId = std::uint32_t(sequence);
        message.to = userId(partner);
        wrapper->CstaSendMessage(message);
    }

    // Driver thread.
    void act()
    {
        std::vector<std::pair<bool, std::string>> due;
        {
            std::lock_guard<std::mutex> lock(mutex);
            due.swap(actions);
        }
        const std::wstring own(extension(index).begin(), extension(index).end());
        for (const auto &action : due) {
            const std::wstring call(action.second.begin(), action.second.end());
            AsyncResponseCallback ignore = [](_AsyncResponseParams &) {};
            if (action.first)
                wrapper->CstaAsyncAnswerCall(call.c_str(), own.c_str(), ignore);
            else
                wrapper->CstaAsyncClearConnection(call.c_str(), own.c_str(), ignore);
        }
    }

    // Driver thread.
    void dial()
    {
        if (inCall.exchange(true))
            return;
        ++dialled;
        const std::string to = extension(partner);
        const std::wstring from(extension(index).begin(), extension(index).end());
        const std::wstring called(to.begin(), to.end());
        AsyncResponseCallback placed = [this](_AsyncResponseParams &params) {
            if (params.result != 0 || !params.response || params.response->isError)
                inCall = false;
        };
        wrapper->CstaAsyncMakeCall(from.c_str(), called.c_str(), nullptr, nullptr, nullptr, placed);
    }
};

// A light client: one TLS socket, driven by the thread that owns it.
struct LightClient
{
    int index = 0;
    int partner = 0;
    int fd = -1;
    SSL *ssl = nullptr;
    PbxLink::FrameSplitter splitter;
    std::string pendingWrite;
    int invokeId = 1;
    bool inCall = false;
    int sent = 0;
    int dialled = 0;
    long events = 0;
    std::vector<double> latenciesMs;
    std::map<int, int> received;
    std::map<std::string, int> delivered;
    Clock::time_point nextMessage;
    std::mutex mutex; // uncontended: the summary reads both kinds alike

    ~LightClient()
    {
        if (ssl)
            SSL_free(ssl);
        if (fd >= 0)
            ::close(fd);
    }

    void queue(const std::string &document)
    {
        invokeId = invokeId % 9000 + 1;
        pendingWrite += PbxLink::encodeFrame(invokeId, document);
    }

    bool flush()
    {
        while (!pendingWrite.empty()) {
            const int n = SSL_write(ssl, pendingWrite.data(), int(pendingWrite.size()));
            if (n <= 0) {
                const int error = SSL_get_error(ssl, n);
                ERR_clear_error();
                return error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ;
            }
            pendingWrite.erase(0, std::size_t(n));
        }
        return true;
    }

    // Blocking set-up: connect, log in, monitor the own extension.
    bool start(SSL_CTX *context, int port)
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            return false;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        SSL_set1_host(ssl, "127.0.0.1");
        if (SSL_connect(ssl) != 1)
            return false;
        LoginRequestParams params;
        params.userName = userName(index);
        params.password = "load-pass";
        queue(LoginRequest(params).toXml());
        queue(MonitorStartRequest(extension(index)).toXml(false));
        if (!flush())
            return false;
        // Both answers (and the events in between) before the load starts.
        int answers = 0;
        char buffer[16384];
        while (answers < 2) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            splitter.append(buffer, std::size_t(n));
            PbxLink::Frame frame;
            while (splitter.next(frame) == PbxLink::FrameSplitter::Complete)
                if (frame.invokeId != PbxLink::EventInvokeId)
                    ++answers;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
        return true;
    }

    static std::string between(const std::string &text, const std::string &open, const std::string &close)
    {
        const std::size_t start = text.find(open);
        if (start == std::string::npos)
            return std::string();
        const std::size_t from = start + open.size();
        const std::size_t end = text.find(close, from);
        return end == std::string::npos ? std::string() : text.substr(from, end - from);
    }

    void handle(const PbxLink::Frame &frame)
    {
        if (frame.invokeId != PbxLink::EventInvokeId)
            return; // answers to the client's own requests
        ++events;
        const std::string own = extension(index);
        const std::string &d = frame.document;
        const std::wstring wideOwn(own.begin(), own.end());
        if (frame.rootName == "message") {
            std::string text = between(d, "<text", "</text>");
            text.erase(0, text.find('>') + 1);
            const std::size_t blank = text.find(' ');
            if (blank == std::string::npos || text.find_first_not_of("0123456789 ") != std::string::npos)
                return;
            latenciesMs.push_back(double(nowNs() - std::stoll(text.substr(blank + 1))) / 1e6);
            ++received[std::stoi(text.substr(0, blank))];
        } else if (frame.rootName == "DeliveredEvent") {
            if (between(d, "<alertingDevice><deviceIdentifier>", "<") != own)
                return;
            const std::string call = between(d, "<callID>", "<");
            ++delivered[call];
            const std::wstring wideCall(call.begin(), call.end());
            queue(AnswerCallRequest(ConnectionInfo(wideCall.c_str(), wideOwn.c_str())).toXml());
        } else if (frame.rootName == "EstablishedEvent") {
            if (between(d, "<answeringDevice><deviceIdentifier>", "<") == own)
                return;
            const std::string call = between(d, "<callID>", "<");
            const std::wstring wideCall(call.begin(), call.end());
            queue(ClearConnectionRequest(ConnectionInfo(wideCall.c_str(), wideOwn.c_str())).toXml());
        } else if (frame.rootName == "ConnectionClearedEvent" || frame.rootName == "FailedEvent") {
            if (between(d, "<deviceID>", "<") == own)
                inCall = false;
        }
    }

    bool read()
    {
        char buffer[16384];
        for (;;) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n <= 0) {
                const int error = SSL_get_error(ssl, n);
                ERR_clear_error();
                if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE)
                    break;
                return false;
            }
            splitter.append(buffer, std::size_t(n));
        }
        PbxLink::Frame frame;
        while (splitter.next(frame) == PbxLink::FrameSplitter::Complete)
            handle(frame);
        return true;
    }

    void tick(Clock::time_point now, bool calls)
    {
        if (now >= nextMessage) {
            SendImMsgRequestParams message;
            ++sent;
            message.text = std::to_string(sent) + " " + std::to_string(nowNs());
            message.msgId = std::uint32_t(sent);
            message.to = userId(partner);
            queue(SendImMsgRequest(message, true).toXml());
            nextMessage += std::chrono::milliseconds(kMessageIntervalMs);
        }
        if (calls && index % 2 == 0 && !inCall) {
            inCall = true;
            ++dialled;
            const std::string from = extension(index), to = extension(partner);
            const std::wstring wideFrom(from.begin(), from.end()), wideTo(to.begin(), to.end());
            queue(MakeCallRequest(wideFrom.c_str(), wideTo.c_str(), nullptr, nullptr, nullptr).toXml());
        }
    }
};

// Each thread drives its share of the light clients with one poll loop.
void driveLightClients(std::vector<LightClient *> clients, Clock::time_point end, bool calls,
                       std::atomic<int> *failed)
{
    std::vector<pollfd> fds(clients.size());
    while (Clock::now() < end + std::chrono::seconds(2)) {
        const auto now = Clock::now();
        const bool loading = now < end;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            if (loading)
                clients[i]->tick(now, calls);
            if (!clients[i]->flush())
                ++*failed;
            fds[i] = {clients[i]->fd, short(POLLIN | (clients[i]->pendingWrite.empty() ? 0 : POLLOUT)), 0};
        }
        ::poll(fds.data(), nfds_t(fds.size()), 2);
        for (std::size_t i = 0; i < clients.size(); ++i)
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || SSL_pending(clients[i]->ssl) > 0)
                if (!clients[i]->read())
                    ++*failed;
    }
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

bool writeDirectory(const QString &folder)
{
    QJsonArray users;
    for (int i = 0; i < kClients; ++i)
        users.append(QJsonObject {{"userId", QString::fromStdString(userId(i))},
                                  {"userName", QString::fromStdString(userName(i))},
                                  {"password", "load-pass"},
                                  {"firstName", "Load"},
                                  {"lastName", QString::number(i)},
                                  {"extension", QString::fromStdString(extension(i))}});
    QDir().mkpath(folder);
    QFile file(folder + "/directory.json");
    return file.open(QIODevice::WriteOnly)
           && file.write(QJsonDocument(QJsonObject {{"users", users}, {"outsideNumbers", QJsonArray()}}).toJson()) > 0;
}

long residentKb(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

bool startPbx(benchmark::State &state, PbxTest::LocalPbx &pbx)
{
    QString error;
    if (writeDirectory(pbx.dataFolder()) && pbx.start(&error))
        return true;
    state.SkipWithError(("the local PBX did not start: " + error.toStdString()).c_str());
    return false;
}

// The figures of one run, under `prefix`.
template<typename Client>
void summarize(const std::string &prefix, std::vector<std::unique_ptr<Client>> &load, double elapsed, long rssKb)
{
    long events = 0, lost = 0, duplicated = 0, callsDelivered = 0, dialled = 0;
    std::vector<double> latencies;
    for (auto &client : load) {
        events += long(client->events);
        dialled += long(client->dialled);
        std::lock_guard<std::mutex> lock(client->mutex);
        latencies.insert(latencies.end(), client->latenciesMs.begin(), client->latenciesMs.end());
        lost += long(load[std::size_t(client->partner)]->sent) - long(client->received.size());
        for (const auto &entry : client->received)
            duplicated += entry.second - 1;
        for (const auto &entry : client->delivered) {
            ++callsDelivered;
            duplicated += entry.second - 1;
        }
    }
    g_results[prefix + ".events"] = double(events) / elapsed;
    g_results[prefix + ".p99"] = percentile(latencies, 0.99);
    g_results[prefix + ".p50"] = percentile(latencies, 0.5);
    g_results[prefix + ".lost"] = double(lost);
    g_results[prefix + ".duplicated"] = double(duplicated);
    g_results[prefix + ".calls"] = double(callsDelivered);
    g_results[prefix + ".dialled"] = double(dialled);
    g_results[prefix + ".rssMb"] = double(rssKb) / 1024.0;
}

// Runs `clients` pairs for `seconds`; `calls` adds the call traffic.
void run(benchmark::State &state, int clients, int seconds, bool calls, const std::string &prefix)
{
    for (auto _ : state) {
        PbxTest::LocalPbx pbx;
        if (!startPbx(state, pbx))
            return;
        std::vector<std::unique_ptr<LoadClient>> load;
        for (int i = 0; i < clients; ++i) {
            load.emplace_back(new LoadClient);
            load.back()->index = i;
            load.back()->partner = i ^ 1;
            if (!load.back()->start(pbx)) {
                state.SkipWithError("a client did not log in");
                return;
            }
        }
        for (auto &client : load)
            client->events = 0;
        const auto begin = Clock::now();
        const auto end = begin + std::chrono::seconds(seconds);
        std::vector<Clock::time_point> nextMessage(static_cast<std::size_t>(clients));
        for (int i = 0; i < clients; ++i)
            nextMessage[std::size_t(i)] = begin + std::chrono::milliseconds(i * kMessageIntervalMs / clients);
        while (Clock::now() < end) {
            const auto now = Clock::now();
            for (int i = 0; i < clients; ++i) {
                LoadClient &client = *load[std::size_t(i)];
                if (now >= nextMessage[std::size_t(i)]) {
                    client.sendMessage();
                    nextMessage[std::size_t(i)] += std::chrono::milliseconds(kMessageIntervalMs);
                }
                client.act();
                if (calls && i % 2 == 0)
                    client.dial();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // What is in flight arrives.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(elapsed);

        summarize(prefix, load, elapsed, residentKb(pbx.processId()));
        load.clear();
    }
}

void runLight(benchmark::State &state, int clients, int seconds, bool calls, const std::string &prefix)
{
    constexpr int kPerThread = 50;
    for (auto _ : state) {
        PbxTest::LocalPbx pbx;
        if (!startPbx(state, pbx))
            return;
        std::unique_ptr<SSL_CTX, void (*)(SSL_CTX *)> context(SSL_CTX_new(TLS_client_method()), SSL_CTX_free);
        SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
        SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
        SSL_CTX_load_verify_locations(context.get(), pbx.issuerFile().toStdString().c_str(), nullptr);
        std::vector<std::unique_ptr<LightClient>> load;
        for (int i = 0; i < clients; ++i) {
            load.emplace_back(new LightClient);
            load.back()->index = i;
            load.back()->partner = i ^ 1;
            if (!load.back()->start(context.get(), pbx.port())) {
                state.SkipWithError("a light client did not log in");
                return;
            }
        }
        const auto begin = Clock::now();
        const auto end = begin + std::chrono::seconds(seconds);
        for (int i = 0; i < clients; ++i) {
            load[std::size_t(i)]->nextMessage = begin + std::chrono::milliseconds(i * kMessageIntervalMs / clients);
            load[std::size_t(i)]->events = 0;
        }
        std::atomic<int> failed {0};
        std::vector<std::thread> threads;
        for (int first = 0; first < clients; first += kPerThread) {
            std::vector<LightClient *> share;
            for (int i = first; i < std::min(clients, first + kPerThread); ++i)
                share.push_back(load[std::size_t(i)].get());
            threads.emplace_back(driveLightClients, share, end, calls, &failed);
        }
        for (std::thread &thread : threads)
            thread.join();
        const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        state.SetIterationTime(elapsed);

        if (failed > 0)
            state.SkipWithError("a light client's link failed");
        summarize(prefix, load, elapsed, residentKb(pbx.processId()));
    }
}

int seconds()
{
    const char *text = std::getenv("VESTO_PBX_BENCH_SECONDS");
    const int value = text ? std::atoi(text) : 30;
    return value > 0 ? value : 30;
}

void BM_IdlePair(benchmark::State &state)
{
    run(state, 2, 3, false, "idle");
}

void BM_LoadedPbx(benchmark::State &state)
{
    run(state, kClients, seconds(), true, "load");
}

void BM_IdlePairLight(benchmark::State &state)
{
    runLight(state, 2, 3, false, "lightIdle");
}

void BM_LoadedPbxLight(benchmark::State &state)
{
    runLight(state, kClients, seconds(), true, "light");
}

BENCHMARK(BM_IdlePair)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedPbx)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdlePairLight)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedPbxLight)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const std::string kind : {"wrapper", "light"}) {
        const std::string load = kind == "wrapper" ? "load" : "light";
        const std::string idle = kind == "wrapper" ? "idle" : "lightIdle";
        std::printf("\nLocal PBX under load, %s clients (%d clients, %d s; reference: one pair on an idle PBX, "
                    "same run)\n",
                    kind == "wrapper" ? "CstaWrapper" : "light OpenSSL", kClients, seconds());
        std::printf("  events delivered/s  : %10.0f\n", g_results[load + ".events"]);
        std::printf("  message p99 latency : %10.2f ms vs %.2f ms idle  ratio %.2f (target < 50 ms)\n",
                    g_results[load + ".p99"], g_results[idle + ".p99"],
                    g_results[idle + ".p99"] > 0 ? g_results[load + ".p99"] / g_results[idle + ".p99"] : 0.0);
        std::printf("  message p50 latency : %10.2f ms vs %.2f ms idle\n", g_results[load + ".p50"],
                    g_results[idle + ".p50"]);
        std::printf("  calls delivered     : %10.0f of %.0f dialled\n", g_results[load + ".calls"],
                    g_results[load + ".dialled"]);
        std::printf("  lost / duplicated   : %10.0f / %.0f (target 0 / 0)\n", g_results[load + ".lost"],
                    g_results[load + ".duplicated"]);
        std::printf("  PBX resident memory : %10.1f MB\n", g_results[load + ".rssMb"]);
    }
    return 0;
}
