// DailyRewardDayTileUI: one day of the daily reward calendar: its picture, title and coin amount,
// and the overlays that show whether the day is still to come, locked, ready or already claimed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "meta/DailyRewards/DailyRewardManager.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DailyRewardDayTileUI : public engine::Behaviour {
public:
    enum class State : int32_t { Future = 0, Locked = 1, Ready = 2, Past = 3 };

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::GameObject> lockOverlay;
    engine::Ref<engine::GameObject> readyGlow;
    engine::Ref<engine::GameObject> pastTick;
    int32_t dayIndex = 0;

    // Fills the tile for day `index` (0-based) and shows it as still to come.
    void Bind(const DailyRewardManager::DayRewardDef& def, int32_t index);
    void SetState(State s);
    State state() const { return state_; }

    // The tile's title: the day's name, or "Gün N" when it has none.
    static std::string Title(const DailyRewardManager::DayRewardDef& def, int32_t index);

private:
    State state_ = State::Future;
};
