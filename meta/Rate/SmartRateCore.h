// SmartRateCore: decides when to ask the player to rate the game. It counts launches, play time
// (whole seconds of real time, background included) and significant events in the preferences
// store, and shows the rating panel only when all three reach their thresholds and no earlier
// answer blocks it: rate now (opens the store page; never asks again), maybe later (asks again
// after a growing pause in days) or never ask. The panel's texts may be picked from optional pools.
// The first instance survives scene changes; a later one destroys its own object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/Task.h"

namespace engine {
class Text;
template <class E>
struct EnumNames;
}  // namespace engine

class SmartRateCore : public engine::Behaviour {
public:
    enum class CopyRotation : int32_t { Random = 0, Sequential = 1 };

    static constexpr const char* KEY_SESSION_COUNT = "sr_sessions";
    static constexpr const char* KEY_PLAY_SECONDS = "sr_play_s";
    static constexpr const char* KEY_EVENTS = "sr_events";
    static constexpr const char* KEY_LAST_PROMPT = "sr_last_prompt_unix";
    static constexpr const char* KEY_LATER_INDEX = "sr_later_idx";
    static constexpr const char* KEY_NEVER = "sr_never";
    static constexpr const char* KEY_RATED = "sr_rated";
    static constexpr const char* KEY_TITLE_IDX = "sr_title_idx";
    static constexpr const char* KEY_MSG_IDX = "sr_msg_idx";
    static constexpr const char* KEY_RATE_IDX = "sr_rate_idx";
    static constexpr const char* KEY_LATER_TXT_IDX = "sr_later_txt_idx";
    static constexpr const char* KEY_NEVER_TXT_IDX = "sr_never_txt_idx";

    static engine::Ref<SmartRateCore> Instance;

    int32_t minSessions = 3;
    int32_t minPlayMinutes = 10;
    int32_t minSignificantEvents = 2;
    std::vector<int32_t> laterBackoffDays{1, 3, 7, 14};
    bool checkOnLaunch = true;      // a check 1 s of real time after creation
    bool checkOnSceneLoad = false;  // a check 0.5 s of real time after every scene load
    engine::Ref<engine::GameObject> ratingPanel;
    bool deactivatePanelOnStart = true;
    bool closePanelOnAction = true;
    bool autoBindTexts = true;
    bool applyOnlyWhenNonEmpty = true;
    engine::Ref<engine::Text> titleText, messageText, rateNowText, laterText, neverText;
    std::vector<std::string> titlePool, messagePool, rateNowPool, laterPool, neverPool;
    CopyRotation copyRotation = CopyRotation::Random;
    engine::EventList<std::string> OnTitleSelected;
    engine::EventList<std::string> OnMessageSelected;
    engine::EventList<std::string, std::string, std::string> OnButtonsSelected;
    std::string googlePlayWebUrl;
    std::string androidPackageOverride;
    bool verboseLogging = true;
    bool logAtStartup = true;

    const std::string& CurrentTitle() const { return currentTitle_; }
    const std::string& CurrentMessage() const { return currentMessage_; }
    const std::string& CurrentRateNow() const { return currentRateNow_; }
    const std::string& CurrentMaybeLater() const { return currentMaybeLater_; }
    const std::string& CurrentNeverAsk() const { return currentNeverAsk_; }

    [[nodiscard]] bool TryPromptNow(bool force);
    void MarkSignificantEvent(int32_t count);
    bool IsBlocked() const;
    bool MeetsEligibility() const;
    void RateNow();
    void MaybeLater();
    void NeverAsk();
    void SelectCopy();
    void ApplyTextsToUI();
    std::string PickFromPool(const std::vector<std::string>& pool, const char* prefKey);
    void SafeSet(engine::Text* uiText, const std::string& value) const;
    void StampPromptTime();
    void OpenGooglePlay();
    std::string GetPlayWebUrl(const std::string& packageName) const;

    // The current UTC time in Unix seconds.
    static int64_t UnixNow();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Task CoDelayedCheck(float delaySeconds);
    void HidePanel();

    double lastTick_ = 0;  // real seconds since start-up of the last counted moment
    std::string currentTitle_, currentMessage_, currentRateNow_, currentMaybeLater_, currentNeverAsk_;
    engine::Subscription sceneLoads_;
};

namespace engine {
template <>
struct EnumNames<SmartRateCore::CopyRotation> {
    static const std::vector<std::pair<std::string, SmartRateCore::CopyRotation>>& Get();
};
}  // namespace engine
