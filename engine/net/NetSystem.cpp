#include "engine/net/NetSystem.h"

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/net/NetworkAccess.h"
#include "engine/net/WorkerPool.h"

namespace engine {
namespace {
NetSystem* g_instance = nullptr;
}

// Early in the frame, right after input: finished requests are seen by this frame's tasks.
ENGINE_SYSTEM(NetSystem, -900,
              [](const EngineOptions& options) { return std::make_unique<NetSystem>(options); });

NetSystem::NetSystem(const EngineOptions& options)
    : http_(std::make_unique<HttpClient>()),
      mainQueue_(std::make_shared<MainThreadQueue>()),
      workers_(std::make_unique<WorkerPool>(kWorkerThreads)) {
    previousAccess_ = NetworkAccess::enabled();
    NetworkAccess::SetEnabled(options.network);
    g_instance = this;
}

NetSystem::~NetSystem() {
    if (g_instance == this) g_instance = nullptr;
    // Workers first: a job may still post to the queue while it winds down.
    workers_.reset();
    http_.reset();
    NetworkAccess::SetEnabled(previousAccess_);
}

NetSystem* NetSystem::Instance() {
    return g_instance;
}

bool NetSystem::RunOnWorker(std::function<void()> job) {
    return g_instance && g_instance->workers_->Submit(std::move(job));
}

std::shared_ptr<MainThreadQueue> NetSystem::MainQueue() {
    return g_instance ? g_instance->mainQueue_ : nullptr;
}

void NetSystem::OnInput() {
    http_->Poll();
    mainQueue_->RunPending();
}

}  // namespace engine
