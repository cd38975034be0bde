/*
 * Creates the backend that fits the run mode and publishes the system through a global pointer, by
 * which Ads reaches it.
 */
#include "engine/ads/AdsSystem.h"

#include "engine/ads/AdsBackend.h"
#include "engine/ads/DesktopAds.h"
#include "engine/ads/ScriptedAds.h"
#include "engine/core/Engine.h"
#include "engine/net/MainThreadQueue.h"

namespace engine {
namespace {
AdsSystem* g_instance = nullptr;
}

ENGINE_SYSTEM(AdsSystem, -800,
              [](const EngineOptions& options) { return std::make_unique<AdsSystem>(options); });

AdsSystem::AdsSystem(const EngineOptions& options) : queue_(std::make_shared<MainThreadQueue>()) {
    if (options.headless) {
        backend_ = std::make_unique<ScriptedAds>();
    } else {
        backend_ = std::make_unique<DesktopAds>(DesktopAdsSettings::Load());
    }
    g_instance = this;
}

AdsSystem::~AdsSystem() {
    // Clears the pointer if it still names this object, so a newer instance stays reachable.
    if (g_instance == this) g_instance = nullptr;
}

AdsSystem* AdsSystem::Instance() {
    return g_instance;
}

void AdsSystem::SetBackend(std::unique_ptr<AdsBackend> backend) {
    // A null backend is ignored and the current one stays.
    if (backend) backend_ = std::move(backend);
}

void AdsSystem::OnInput() {
    // The backend steps first, so what it posts here is delivered in the same frame.
    if (backend_) backend_->Update();
    queue_->RunPending();
}

void AdsSystem::OnShutdown() {
    // The backend (and its worker threads) ends before the objects its callbacks refer to.
    std::unique_ptr<AdsBackend> ending = std::move(backend_);
    // The move has already emptied backend_, so backend() gives null while the old one is being
    // destroyed.
    ending.reset();
}

}  // namespace engine
