// NetSystem: the engine's network service. It owns the HTTP client, the worker pool and the
// main-thread queue, and at the start of every frame (with input) polls the client and runs what
// workers posted back. Game code reaches it through the static calls here and engine/net/Http.h.
//
//   NetSystem::RunOnWorker([record] { ... });                  // off the main thread
//   std::shared_ptr<MainThreadQueue> q = NetSystem::MainQueue();
//
// EngineOptions::network off (the headless default) switches NetworkAccess off for the engine's
// life: requests fail at once as Offline and nothing waits on a real network.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/System.h"

namespace engine {

class HttpClient;
class MainThreadQueue;
class WorkerPool;

class NetSystem final : public System {
public:
    static constexpr int kWorkerThreads = 2;

    explicit NetSystem(const EngineOptions& options);
    ~NetSystem() override;
    const char* Name() const override { return "Net"; }

    // The running engine's network service; null when no engine runs.
    static NetSystem* Instance();
    // Queues a job on the worker pool; false when no engine runs or it is shutting down.
    static bool RunOnWorker(std::function<void()> job);
    // The main-thread queue (null when no engine runs). Take it on the main thread.
    static std::shared_ptr<MainThreadQueue> MainQueue();

    HttpClient& http() { return *http_; }
    WorkerPool& workers() { return *workers_; }
    MainThreadQueue& mainQueue() { return *mainQueue_; }

    void OnInput() override;

private:
    std::unique_ptr<HttpClient> http_;
    std::shared_ptr<MainThreadQueue> mainQueue_;
    std::unique_ptr<WorkerPool> workers_;
    bool previousAccess_ = true;
};

}  // namespace engine
