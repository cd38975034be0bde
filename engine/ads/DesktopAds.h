// DesktopAds: the local stand-in for an ads SDK on the desktop. No ad is ever requested from
// anyone: a load answers after DesktopAdsSettings::loadDelaySeconds of real time (or fails with
// "No fill" when the settings say so), and showing an ad puts a full-screen ad card over
// everything in the window: a countdown and a close button. A rewarded ad watched until the
// countdown ends earns its reward; closing it earlier earns nothing. Loaded ads expire after
// expiryHours. One card shows at a time.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/ads/AdsBackend.h"
#include "engine/ads/DesktopAdsSettings.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Text;
class Button;

class DesktopAds final : public AdsBackend {
public:
    explicit DesktopAds(DesktopAdsSettings settings = {});
    ~DesktopAds() override;

    const char* Name() const override { return "desktop"; }
    void Initialize(std::function<void()> onComplete) override;
    void Load(AdFormat format, const std::string& adUnitId, LoadCallback onLoaded) override;
    bool CanShow(AdId ad) const override;
    void Show(AdId ad, AdShowListener listener) override;
    void Release(AdId ad) override;
    void Update() override;

    DesktopAdsSettings& settings() { return settings_; }
    // The UTC clock that ages loaded ads (tests move it).
    std::function<std::chrono::system_clock::time_point()> utcNow = [] {
        return std::chrono::system_clock::now();
    };

    // The card on screen, or null; its close button is "Close" under it (tests press it).
    GameObject* card() const;
    Button* closeButton() const;
    // Real seconds left on the card's countdown.
    double secondsLeft() const { return showing_ ? showing_->remaining : 0; }
    // Closes the card as the viewer would.
    void CloseCard();

private:
    struct Entry {
        AdFormat format = AdFormat::Rewarded;
        std::string adUnitId;
        std::chrono::system_clock::time_point loadedAt;
        bool shown = false;
    };
    struct PendingLoad {
        AdId id = 0;
        AdFormat format = AdFormat::Rewarded;
        std::string adUnitId;
        double due = 0;  // realtimeSinceStartup
        LoadCallback onLoaded;
    };
    struct Showing {
        AdId id = 0;
        AdFormat format = AdFormat::Rewarded;
        AdShowListener listener;
        double remaining = 0;
        bool rewarded = false;
        Ref<GameObject> card;
        Ref<Text> countdown;
        Ref<Text> closeLabel;
        Ref<Button> close;
        Subscription onClick;
    };
    void BuildCard(Showing& showing, const Entry& entry);
    void UpdateCardTexts();

    DesktopAdsSettings settings_;
    std::map<AdId, Entry> ads_;
    std::vector<PendingLoad> pending_;
    std::optional<Showing> showing_;
    AdId nextId_ = 1;
};

}  // namespace engine
