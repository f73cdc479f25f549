// Call events parsed and dispatched per second on one thread, next to a bare
// libxml2 parse of the same documents measured in the same run.
//
// The dispatch path is what the worker thread does for each event frame:
// take the root element name, find its route, run the event's parser and
// call the member of the callback table with the parsed structure.
// Run: build-dir/bench/csta_bench_events (Release build).

#include "csta/events/callevent.h"
#include "csta/events/callstateevents.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/eventdispatch.h"
#include "csta/xml/xmltools.h"

#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::string frame(const std::string& document)
{
    return std::string("\0\0\0\0" "9999", 8) + document;
}

const std::string kParty = "<party><addr>5551</addr><disp>Caller</disp><space>Number</space><kiv><actor><id>12</id>"
                           "<class>SERVICE_PERSON</class></actor></kiv></party>";

std::vector<std::string> documents()
{
    return {
        "<DeliveredEvent><monitorCrossRefID>17</monitorCrossRefID><connection><callID>4711</callID><deviceID>201"
        "</deviceID><globalCallID>g-4711</globalCallID></connection><alertingDevice><deviceIdentifier>201"
        "</deviceIdentifier><deviceServiceClass>SERVICE_PERSON</deviceServiceClass></alertingDevice>"
        "<alertingDisplayName>Me</alertingDisplayName><callingDevice><deviceIdentifier>5551</deviceIdentifier>"
        "<addressSpace>Number</addressSpace>" + kParty + "</callingDevice><callingDisplayName>Caller"
        "</callingDisplayName><calledDevice><deviceIdentifier>201</deviceIdentifier></calledDevice>"
        "<lastRedirectionDevice><deviceIdentifier/></lastRedirectionDevice><cause>newCall</cause>"
        "<state>Alerting</state><direction>Incoming</direction><cmdsAllowed><cmd via=\"Phn\">Answer</cmd>"
        "<cmd>Disconnect</cmd><cmd>SendToVM</cmd></cmdsAllowed><callTypeFlags>128</callTypeFlags></DeliveredEvent>",
        "<EstablishedEvent><monitorCrossRefID>17</monitorCrossRefID><establishedConnection><callID>4711</callID>"
        "<deviceID>201</deviceID></establishedConnection><answeringDevice><deviceIdentifier>201</deviceIdentifier>"
        "</answeringDevice><answeringDisplayName>Me</answeringDisplayName><callingDevice><deviceIdentifier>5551"
        "</deviceIdentifier>" + kParty + "</callingDevice><cause>normal</cause><state>Connected</state>"
        "<direction>Incoming</direction><cmdsAllowed><cmd>Hold</cmd><cmd>Transfer</cmd><cmd>Disconnect</cmd>"
        "<cmd>Park</cmd></cmdsAllowed><CADHandle><Handle>3</Handle><KivNode>1</KivNode></CADHandle>"
        "<cad name=\"order\" type=\"text\">A-17</cad></EstablishedEvent>",
        "<HeldEvent><monitorCrossRefID>17</monitorCrossRefID><heldConnection><callID>4711</callID><deviceID>201"
        "</deviceID></heldConnection><holdingDevice><deviceIdentifier>201</deviceIdentifier></holdingDevice>"
        "<cause>normal</cause><state>Held</state><cmdsAllowed><cmd>Retrieve</cmd><cmd>Disconnect</cmd>"
        "</cmdsAllowed></HeldEvent>",
        "<RetrievedEvent><monitorCrossRefID>17</monitorCrossRefID><retrievedConnection><callID>4711</callID>"
        "<deviceID>201</deviceID></retrievedConnection><retrievingDevice><deviceIdentifier>201</deviceIdentifier>"
        "</retrievingDevice><state>Connected</state></RetrievedEvent>",
        "<ConnectionClearedEvent><monitorCrossRefID>17</monitorCrossRefID><droppedConnection><callID>4711</callID>"
        "<deviceID>201</deviceID></droppedConnection><releasingDevice><deviceIdentifier>5551</deviceIdentifier>"
        "</releasingDevice><cause>normalClearing</cause></ConnectionClearedEvent>",
    };
}

bool notStopping()
{
    return false;
}

int apiVersion()
{
    return 20;
}

struct Dispatch
{
    std::map<std::string, CstaEvents::EventProcessor> routes;
    long delivered = 0;

    Dispatch()
    {
        _CSTACallbacks table;
        table.onDelivered = [this](const CallParams& p) { delivered += long(p.callID.size()); };
        table.onEstablished = [this](const CallParams& p) { delivered += long(p.callID.size()); };
        table.onHeld = [this](const HoldParams& p) { delivered += long(p.callID.size()); };
        table.onRetrieved = [this](const RetrievedParams& p) { delivered += long(p.callID.size()); };
        table.onConnectionCleared = [this](const ClearedParams& p) { delivered += long(p.callID.size()); };
        CstaEvents::DispatchContext context;
        context.stopping = &notStopping;
        context.apiVersion = &apiVersion;
        CstaEvents::registerEventRoutes(table, context,
                                        [this](const std::string& name, const CstaEvents::EventProcessor& p) {
                                            routes[name] = p;
                                        });
    }

    // What the worker thread does with one event frame.
    void onFrame(const std::string& frameText)
    {
        const std::string name = getRootName(CstaEvents::documentText(frameText));
        auto it = routes.find(name);
        if (it != routes.end())
            it->second(frameText);
    }
};

void BM_DispatchCallEvents(benchmark::State& state)
{
    std::vector<std::string> frames;
    for (const std::string& d : documents())
        frames.push_back(frame(d));
    Dispatch dispatch;
    std::size_t i = 0;
    for (auto _ : state) {
        dispatch.onFrame(frames[i]);
        i = (i + 1) % frames.size();
    }
    benchmark::DoNotOptimize(dispatch.delivered);
    if (dispatch.delivered == 0)
        state.SkipWithError("no event reached its callback");
    state.SetItemsProcessed(state.iterations());
    state.counters["events/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BareLibxml2Parse(benchmark::State& state)
{
    const std::vector<std::string> docs = documents();
    xmlInitParser();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& d = docs[i];
        xmlDocPtr doc = xmlReadMemory(d.data(), int(d.size()), "dummy.xml", nullptr, 0);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
        i = (i + 1) % docs.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["docs/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The ratio is taken from interleaved rounds of both kinds of work (median of
// the per-round ratios), so that load from other processes hits both alike.
double interleavedRatio(double* dispatchRate, double* parseRate)
{
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> frames;
    for (const std::string& d : documents())
        frames.push_back(frame(d));
    const std::vector<std::string> docs = documents();
    Dispatch dispatch;
    constexpr int Rounds = 31;
    constexpr int PerRound = 4000;
    std::vector<double> ratios, dispatchRates, parseRates;
    for (int round = 0; round < Rounds; ++round) {
        auto t0 = Clock::now();
        for (int i = 0; i < PerRound; ++i)
            dispatch.onFrame(frames[std::size_t(i) % frames.size()]);
        auto t1 = Clock::now();
        for (int i = 0; i < PerRound; ++i) {
            const std::string& d = docs[std::size_t(i) % docs.size()];
            xmlDocPtr doc = xmlReadMemory(d.data(), int(d.size()), "dummy.xml", nullptr, 0);
            benchmark::DoNotOptimize(doc);
            xmlFreeDoc(doc);
        }
        auto t2 = Clock::now();
        const double dispatchSeconds = std::chrono::duration<double>(t1 - t0).count();
        const double parseSeconds = std::chrono::duration<double>(t2 - t1).count();
        dispatchRates.push_back(PerRound / dispatchSeconds);
        parseRates.push_back(PerRound / parseSeconds);
        ratios.push_back(parseSeconds / dispatchSeconds);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    *dispatchRate = median(dispatchRates);
    *parseRate = median(parseRates);
    return median(ratios);
}

} // namespace

BENCHMARK(BM_DispatchCallEvents)->MinTime(2.0);
BENCHMARK(BM_BareLibxml2Parse)->MinTime(2.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    double dispatchRate = 0;
    double parseRate = 0;
    const double ratio = interleavedRatio(&dispatchRate, &parseRate);
    std::printf("\ncall events parsed and dispatched: %.0f/s; bare libxml2 parse of the same documents: %.0f/s; "
                "ratio %.2f (target >= 0.70; median of interleaved rounds)\n",
                dispatchRate, parseRate, ratio);
    benchmark::Shutdown();
    return 0;
}
