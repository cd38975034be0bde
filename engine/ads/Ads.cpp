/*
 * Passes the game's static calls on to the backend of the running AdsSystem. The callbacks handed
 * to the backend do nothing but post to that system's queue, so game code runs when the queue is
 * run and not on the backend's thread.
 */
#include "engine/ads/Ads.h"

#include "engine/ads/AdsSystem.h"
#include "engine/core/Log.h"
#include "engine/net/MainThreadQueue.h"

namespace engine {

void Ads::Initialize(std::function<void()> onComplete) {
    AdsSystem* system = AdsSystem::Instance();
    if (!system || !system->backend()) return;
    // The callback holds its own share of the queue, so a late answer still has somewhere to post
    // after the system is gone.
    std::shared_ptr<MainThreadQueue> queue = system->queue();
    system->backend()->Initialize([queue, onComplete = std::move(onComplete)] {
        if (onComplete) queue->Post(onComplete);
    });
}

void Ads::Load(AdFormat format, const std::string& adUnitId, LoadedCallback onLoaded) {
    AdsSystem* system = AdsSystem::Instance();
    if (!system || !system->backend()) {
        // With no system there is no queue to use, so this answer runs inside Load itself, before
        // it returns.
        if (onLoaded) onLoaded(nullptr, "no ads service is running");
        return;
    }
    std::shared_ptr<MainThreadQueue> queue = system->queue();
    system->backend()->Load(
        format, adUnitId,
        [queue, format, adUnitId, onLoaded = std::move(onLoaded)](std::optional<AdsBackend::AdId> id,
                                                                  std::string error) {
            queue->Post([queue, format, adUnitId, onLoaded, id, error = std::move(error)] {
                if (!onLoaded) return;
                if (!id) {
                    onLoaded(nullptr, error.empty() ? "no fill" : error);
                    return;
                }
                // The handle is created in the posted task, so its life begins on the thread that
                // runs the queue.
                onLoaded(std::make_shared<LoadedAd>(format, adUnitId, *id, queue), "");
            });
        });
}

AdsBackend* Ads::backend() {
    AdsSystem* system = AdsSystem::Instance();
    return system ? system->backend() : nullptr;
}

void Ads::SetBackend(std::unique_ptr<AdsBackend> backend) {
    if (AdsSystem* system = AdsSystem::Instance()) {
        system->SetBackend(std::move(backend));
    } else {
        Log::Warning("[Ads] no engine runs; the ads backend was not installed");
    }
}

}  // namespace engine
