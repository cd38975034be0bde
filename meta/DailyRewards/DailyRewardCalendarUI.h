// DailyRewardCalendarUI: the daily reward as a row of day tiles (built from `tilePrefab` under
// `content`, one per reward day), a claim button ("AL" when a claim is possible, else "KİLİTLİ")
// and a countdown. Refreshes on the daily reward's state-changed tick, so the countdown moves once
// a second of real time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Prefab;
class Text;
}  // namespace engine
class DailyRewardDayTileUI;

class DailyRewardCalendarUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> content;
    engine::AssetRef<engine::Prefab> tilePrefab;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Text> claimButtonText;
    engine::Ref<engine::Button> claimButton;
    std::vector<engine::Ref<DailyRewardDayTileUI>> tiles;

    void BuildIfNeeded();
    void Refresh();
    void OnPressClaim();
    // "HH:MM:SS" of a span of ticks; the hours are not limited to 24.
    static std::string Format(int64_t ticks);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription stateChanged_;
    engine::Subscription clicks_;
};
