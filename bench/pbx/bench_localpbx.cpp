// Load on the local PBX program: 200 protocol clients logged in over
// loopback TLS, in pairs that place calls (the callee answers, the caller
// hangs up) and exchange instant messages for a fixed time (30 s, or
// VESTO_PBX_BENCH_SECONDS). Reports the events delivered per second, the
// 99th-percentile latency of a message from send to delivery, lost and
// duplicated messages and calls, and the PBX's resident memory. The same
// message exchange between one pair on an idle PBX, measured in the same
// run, is the reference for the latency ratio.
// Run: build-dir/bench/pbx_bench_localpbx (Release build).

#include "pbx/localpbx.h"

#include "csta/messages/callcontrolrequests.h"
#include "csta/messages/sendimmsgrequest.h"

#include <benchmark/benchmark.h>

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

// Runs `clients` pairs for `seconds`; `calls` adds the call traffic.
void run(benchmark::State &state, int clients, int seconds, bool calls, const std::string &prefix)
{
    for (auto _ : state) {
        PbxTest::LocalPbx pbx;
        QString error;
        if (!writeDirectory(pbx.dataFolder()) || !pbx.start(&error)) {
            state.SkipWithError(("the local PBX did not start: " + error.toStdString()).c_str());
            return;
        }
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

        long events = 0, lost = 0, duplicated = 0, callsDelivered = 0, callsDuplicated = 0, dialled = 0;
        std::vector<double> latencies;
        for (auto &client : load) {
            events += client->events;
            dialled += client->dialled;
            std::lock_guard<std::mutex> lock(client->mutex);
            latencies.insert(latencies.end(), client->latenciesMs.begin(), client->latenciesMs.end());
            const int sentByPartner = load[std::size_t(client->partner)]->sent;
            lost += sentByPartner - long(client->received.size());
            for (const auto &entry : client->received)
                duplicated += entry.second - 1;
            for (const auto &entry : client->delivered) {
                ++callsDelivered;
                callsDuplicated += entry.second - 1;
            }
        }
        const long rss = residentKb(pbx.processId());
        g_results[prefix + ".events"] = double(events) / elapsed;
        g_results[prefix + ".p99"] = percentile(latencies, 0.99);
        g_results[prefix + ".p50"] = percentile(latencies, 0.5);
        g_results[prefix + ".lost"] = double(lost);
        g_results[prefix + ".duplicated"] = double(duplicated + callsDuplicated);
        g_results[prefix + ".calls"] = double(callsDelivered);
        g_results[prefix + ".dialled"] = double(dialled);
        g_results[prefix + ".rssMb"] = double(rss) / 1024.0;
        load.clear();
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

BENCHMARK(BM_IdlePair)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedPbx)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nLocal PBX under load (%d clients, %d s; reference: one pair on an idle PBX, same run)\n",
                kClients, seconds());
    std::printf("  events delivered/s  : %10.0f\n", g_results["load.events"]);
    std::printf("  message p99 latency : %10.2f ms vs %.2f ms idle  ratio %.2f (target < 50 ms)\n",
                g_results["load.p99"], g_results["idle.p99"],
                g_results["idle.p99"] > 0 ? g_results["load.p99"] / g_results["idle.p99"] : 0.0);
    std::printf("  message p50 latency : %10.2f ms vs %.2f ms idle\n", g_results["load.p50"], g_results["idle.p50"]);
    std::printf("  calls delivered     : %10.0f of %.0f dialled\n", g_results["load.calls"], g_results["load.dialled"]);
    std::printf("  lost / duplicated   : %10.0f / %.0f (target 0 / 0)\n", g_results["load.lost"],
                g_results["load.duplicated"]);
    std::printf("  PBX resident memory : %10.1f MB\n", g_results["load.rssMb"]);
    return 0;
}
