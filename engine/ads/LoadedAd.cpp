/*
 * Ties the game's handle to an ad id in the backend. Calls go straight to whichever backend is
 * installed at that moment, while events and rewards return through the shared queue.
 */
#include "engine/ads/LoadedAd.h"

#include "engine/ads/Ads.h"
#include "engine/net/MainThreadQueue.h"

namespace engine {

LoadedAd::LoadedAd(AdFormat format, std::string adUnitId, AdsBackend::AdId id,
                   std::shared_ptr<MainThreadQueue> queue)
    : format_(format), adUnitId_(std::move(adUnitId)), id_(id), queue_(std::move(queue)) {}

LoadedAd::~LoadedAd() {
    // The last holder may be a backend's worker thread: the backend hears of it on the main thread.
    const AdsBackend::AdId id = id_;
    // The task carries just the id, because this object is gone when it runs. The backend is
    // looked up then and may be null.
    queue_->Post([id] {
        if (AdsBackend* backend = Ads::backend()) backend->Release(id);
    });
}

bool LoadedAd::CanShow() const {
    AdsBackend* backend = Ads::backend();
    return !shown_ && backend && backend->CanShow(id_);
}

void LoadedAd::Show(std::function<void(const AdReward&)> onReward) {
    AdsBackend* backend = Ads::backend();
    // Requires that a shared_ptr already owns this ad, as Ads::Load arranges.
    std::shared_ptr<LoadedAd> self = shared_from_this();
    if (shown_ || !backend || !backend->CanShow(id_)) {
        // Posted although the refusal is known at once, so OnShowFailed is raised from the queue
        // like the other events.
        queue_->Post([self] {
            self->OnShowFailed.Raise(self->shown_ ? "the ad was already shown" : "the ad is not ready");
        });
        return;
    }
    // Set before the backend is asked and not taken back, so an ad whose showing fails cannot be
    // tried again.
    shown_ = true;
    // Each callback holds the ad, so it lives until its showing has ended.
    std::shared_ptr<MainThreadQueue> queue = queue_;
    AdShowListener listener;
    listener.onOpened = [queue, self] { queue->Post([self] { self->OnOpened.Raise(); }); };
    listener.onReward = [queue, self, onReward](AdReward reward) {
        queue->Post([onReward, reward] {
            if (onReward) onReward(reward);
        });
    };
    listener.onClosed = [queue, self] { queue->Post([self] { self->OnClosed.Raise(); }); };
    listener.onFailed = [queue, self](std::string error) {
        queue->Post([self, error] { self->OnShowFailed.Raise(error); });
    };
    backend->Show(id_, std::move(listener));
}

}  // namespace engine
