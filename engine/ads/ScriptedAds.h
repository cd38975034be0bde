// ScriptedAds: the ads backend of headless runs and tests. Each load and each showing follows the
// next scripted entry (or the default one): fill or no fill after a delay of real seconds, a
// failed showing, a showing that pays zero, one or several rewards and then closes or stays open.
// With `fromWorkerThread` every callback comes from a thread of its own, as a real SDK may do; the
// ads front hands them to the main thread.
//
//   auto* ads = Ads::Install(std::make_unique<ScriptedAds>());
//   ads->loads.push_back({.fill = false});              // the next load finds no ad
//   ads->defaultShow.rewards = 2;                        // every showing reports its reward twice
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/ads/AdsBackend.h"

namespace engine {

struct ScriptedAdLoad {
    bool fill = true;
    double delaySeconds = 0;  // real seconds from the request
    std::string error = "No fill";
};

struct ScriptedAdShow {
    bool fail = false;  // the showing fails to start with `error`
    std::string error = "the ad failed to show";
    int rewards = 1;    // reward callbacks before the close (rewarded formats only)
    bool close = true;  // false: stays on screen until CloseShowing
};

class ScriptedAds final : public AdsBackend {
public:
    ScriptedAds() = default;
    ~ScriptedAds() override;

    std::deque<ScriptedAdLoad> loads;
    ScriptedAdLoad defaultLoad;
    std::deque<ScriptedAdShow> shows;
    ScriptedAdShow defaultShow;
    bool fromWorkerThread = false;
    bool canShow = true;  // what CanShow answers for a loaded ad not yet shown

    // What the game asked for.
    int initializeCount = 0;
    std::vector<std::pair<AdFormat, std::string>> loadRequests;
    int showCount = 0;

    const char* Name() const override { return "scripted"; }
    void Initialize(std::function<void()> onComplete) override;
    void Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded) override;
    bool CanShow(AdId ad) const override;
    void Show(AdId ad, AdShowListener listener) override;
    void Release(AdId ad) override;
    void Update() override;

    // Ends a showing left open: with `rewarded` the reward comes first.
    void CloseShowing(bool rewarded);
    bool IsShowing() const { return open_.has_value(); }
    size_t LoadedCount() const { return ads_.size(); }

private:
    struct Entry {
        AdFormat format = AdFormat::Rewarded;
        bool shown = false;
    };
    struct Pending {
        double due = 0;
        std::function<void()> deliver;
    };
    void Deliver(std::function<void()> callback);
    void JoinThreads();

    std::map<AdId, Entry> ads_;
    std::vector<Pending> pending_;
    std::optional<std::pair<AdFormat, AdShowListener>> open_;
    std::vector<std::thread> threads_;
    AdId nextId_ = 1;
};

}  // namespace engine
