// LoadedAd: one full-screen ad ready to show, handed to the game by Ads::Load. Every callback and
// event runs on the main thread, at the start of a frame.
//
//   ad->OnClosed.Subscribe(...);                       // the viewer left the ad (reload here)
//   if (ad->CanShow()) ad->Show([](const AdReward& r) { PayOnce(); });
//
// An ad shows once. A backend may report a reward more than once for one showing; paying once per
// watched ad is the caller's rule to keep.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdFormat.h"
#include "engine/ads/AdsBackend.h"
#include "engine/core/Event.h"

namespace engine {

class MainThreadQueue;

class LoadedAd : public std::enable_shared_from_this<LoadedAd> {
public:
    LoadedAd(AdFormat format, std::string adUnitId, AdsBackend::AdId id,
             std::shared_ptr<MainThreadQueue> queue);
    ~LoadedAd();
    LoadedAd(const LoadedAd&) = delete;
    LoadedAd& operator=(const LoadedAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // The SDK's word that the ad can be shown now.
    bool CanShow() const;
    // Shows the ad full-screen; `onReward` runs when the viewer earned the reward. A showing that
    // cannot happen raises OnShowFailed.
    void Show(std::function<void(const AdReward&)> onReward = {});
    bool shown() const { return shown_; }

    Event<> OnOpened;
    Event<> OnClosed;
    Event<const std::string&> OnShowFailed;

private:
    AdFormat format_;
    std::string adUnitId_;
    AdsBackend::AdId id_;
    std::shared_ptr<MainThreadQueue> queue_;
    bool shown_ = false;
};

}  // namespace engine
