// Network figures: what the engine's once-a-frame HTTP poll costs (goal: a fraction of a
// millisecond, never a wait on the network) with nothing under way, with requests waiting on a
// stalled loopback server, and the longest single poll seen while loopback GETs of 64 KiB run from
// start to end (counters max_poll_us, max_poll_cpu_us and polls_over_500us; on a loaded machine a
// poll can be descheduled, which costs wall time but no CPU time).
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

using namespace engine;

namespace {

struct LoopbackServer {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> release{false};
    int port = 0;

    LoopbackServer() {
        server.set_keep_alive_max_count(1);
        server.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'p'), "text/plain");
        });
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        release = true;
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

// CPU time of this thread: a poll that waited or was descheduled spends little of it.
double ThreadCpuMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

void BM_PollIdle(benchmark::State& state) {
    HttpClient client;
    for (auto _ : state)
        client.Poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollWithStalledRequests(benchmark::State& state) {
    Log::SetQuiet(true);
    LoopbackServer server;
    HttpClient client;
    std::vector<HttpOperation> ops;
    for (int i = 0; i < state.range(0); ++i)
        ops.push_back(client.Send(HttpRequest::Get(server.Url("/stall"), 60)));
    for (int i = 0; i < 200; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (auto _ : state)
        client.Poll();
    ops.clear();
}
BENCHMARK(BM_PollWithStalledRequests)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_PollDuringLoopbackGets(benchmark::State& state) {
    Log::SetQuiet(true);
    LoopbackServer server;
    HttpClient client;
    double maxPoll = 0, maxCpu = 0;
    int64_t polls = 0, slowPolls = 0;
    // The first exchange sets up what libcurl keeps for later ones; it is not counted.
    {
        HttpOperation warm = client.Send(HttpRequest::Get(server.Url("/page"), 10, 128 * 1024));
        while (!warm.IsDone())
            client.Poll();
    }
    for (auto _ : state) {
        HttpOperation op = client.Send(HttpRequest::Get(server.Url("/page"), 10, 128 * 1024));
        while (!op.IsDone()) {
            const auto t0 = std::chrono::steady_clock::now();
            const double cpu0 = ThreadCpuMicroseconds();
            client.Poll();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            maxPoll = std::max(maxPoll, us);
            maxCpu = std::max(maxCpu, ThreadCpuMicroseconds() - cpu0);
            slowPolls += us > 500.0;
            ++polls;
        }
        if (!op.response().IsSuccess()) state.SkipWithError("the loopback GET failed");
    }
    state.counters["max_poll_us"] = maxPoll;
    state.counters["max_poll_cpu_us"] = maxCpu;
    state.counters["polls_per_get"] = static_cast<double>(polls) / static_cast<double>(state.iterations());
    state.counters["polls_over_500us"] = static_cast<double>(slowPolls);
}
BENCHMARK(BM_PollDuringLoopbackGets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
