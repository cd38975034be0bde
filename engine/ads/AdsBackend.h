// AdsBackend: an ads SDK as the engine drives it (engine/ads/Ads.h is what game code calls). A
// backend may call its callbacks on any thread and at any time after the call that asked; the
// front marshals every one to the main thread. Ads are named by ids the backend hands out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/ads/AdFormat.h"

namespace engine {

// What happens to one showing, from any thread.
struct AdShowListener {
    std::function<void()> onOpened;
    std::function<void(AdReward)> onReward;
    std::function<void()> onClosed;
    std::function<void(std::string error)> onFailed;
};

class AdsBackend {
public:
    using AdId = uint64_t;
    // A loaded ad's id, or nullopt and the network's error text.
    using LoadCallback = std::function<void(std::optional<AdId> ad, std::string error)>;

    virtual ~AdsBackend() = default;
    virtual const char* Name() const = 0;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded) = 0;
    // Main thread: whether the ad may be shown now (loaded, not shown yet, not expired).
    virtual bool CanShow(AdId ad) const = 0;
    virtual void Show(AdId ad, AdShowListener listener) = 0;
    // The game let go of the ad.
    virtual void Release(AdId ad) = 0;
    // Once a frame on the main thread.
    virtual void Update() {}
};

}  // namespace engine
