/*
 * Shows one reward day from data handed to it. Bind fills in the fixed content and leaves the tile
 * in the Future state; the calendar then calls SetState on its refreshes to switch the overlays.
 * Each widget reference may be empty, and that part is then skipped.
 */
#include "meta/DailyRewards/DailyRewardDayTileUI.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

ENGINE_COMPONENT(DailyRewardDayTileUI) {
    type.Field("icon", &DailyRewardDayTileUI::icon);
    type.Field("titleText", &DailyRewardDayTileUI::titleText);
    type.Field("amountText", &DailyRewardDayTileUI::amountText);
    type.Field("lockOverlay", &DailyRewardDayTileUI::lockOverlay);
    type.Field("readyGlow", &DailyRewardDayTileUI::readyGlow);
    type.Field("pastTick", &DailyRewardDayTileUI::pastTick);
    type.Field("dayIndex", &DailyRewardDayTileUI::dayIndex);
}

std::string DailyRewardDayTileUI::Title(const DailyRewardManager::DayRewardDef& def, int32_t index) {
    if (!def.dayName.empty()) return def.dayName;
    // Widened to 64 bits so that adding one cannot overflow; index 0 gives "Gün 1".
    return "Gün " + std::to_string(static_cast<int64_t>(index) + 1);
}

void DailyRewardDayTileUI::Bind(const DailyRewardManager::DayRewardDef& def, int32_t index) {
    // The calendar compares this index with the current day to choose the tile's state.
    dayIndex = index;
    if (Image* image = icon.Get()) image->sprite = def.icon;
    if (Text* text = titleText.Get()) text->text = Title(def, index);
    if (Text* text = amountText.Get()) text->text = "+" + std::to_string(def.coins);
    SetState(State::Future);
}

void DailyRewardDayTileUI::SetState(State s) {
    state_ = s;
    // Future and Locked look the same here; only state() tells them apart. At most one of the
    // three overlays is active for a given state.
    if (GameObject* go = lockOverlay.Get()) go->SetActive(s == State::Future || s == State::Locked);
    if (GameObject* go = readyGlow.Get()) go->SetActive(s == State::Ready);
    if (GameObject* go = pastTick.Get()) go->SetActive(s == State::Past);
}
