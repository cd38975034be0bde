/*
 * Draws the manager's state and keeps none of its own beyond the built tiles. OnEnable builds the
 * tiles, subscribes to the manager and refreshes; from then on each state change runs Refresh,
 * which recomputes the button, the texts and each tile's state from scratch. A claim goes through
 * the manager's TryClaim, so the panel never decides by itself whether a reward is due.
 */
#include "meta/DailyRewards/DailyRewardCalendarUI.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/DailyRewards/DailyRewardDayTileUI.h"
#include "meta/DailyRewards/DailyRewardManager.h"
#include "meta/NetworkClock/UtcClock.h"

using namespace engine;

ENGINE_COMPONENT(DailyRewardCalendarUI) {
    type.Field("content", &DailyRewardCalendarUI::content);
    type.Field("tilePrefab", &DailyRewardCalendarUI::tilePrefab);
    type.Field("countdownText", &DailyRewardCalendarUI::countdownText);
    type.Field("claimButtonText", &DailyRewardCalendarUI::claimButtonText);
    type.Field("claimButton", &DailyRewardCalendarUI::claimButton);
    type.Operation("Refresh", &DailyRewardCalendarUI::Refresh);
    type.Operation("OnPressClaim", &DailyRewardCalendarUI::OnPressClaim);
}

std::string DailyRewardCalendarUI::Format(int64_t ticks) {
    // Part seconds are dropped and a negative span reads as zero. For example, 90061 seconds gives
    // 25:01:01.
    const int64_t seconds = std::max<int64_t>(0, ticks) / UtcClock::kTicksPerSecond;
    return engine::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

void DailyRewardCalendarUI::OnEnable() {
    // Tiles must exist before the first Refresh, which only sets states on tiles already in the
    // list.
    BuildIfNeeded();
    if (DailyRewardManager* manager = DailyRewardManager::Instance.Get()) {
        stateChanged_ = manager->OnStateChanged.Subscribe([this] { Refresh(); });
        Refresh();
    }
    if (Button* button = claimButton.Get()) clicks_ = button->onClick.AddListener([this] { OnPressClaim(); });
}

void DailyRewardCalendarUI::OnDisable() {
    // Both callbacks capture this, so they are dropped while the panel is disabled; OnEnable
    // subscribes again.
    stateChanged_.Reset();
    clicks_.Reset();
}

void DailyRewardCalendarUI::BuildIfNeeded() {
    DailyRewardManager* manager = DailyRewardManager::Instance.Get();
    GameObject* parent = content.Get();
    if (!manager || !parent || !tilePrefab) return;
    // A matching count is taken as already built, so enabling the panel again keeps the existing
    // tiles.
    if (tiles.size() == manager->days.size()) return;
    Transform& holder = parent->transform();
    // Walks from the last child to the first, so the remaining indices stay valid whether or not a
    // destroyed child leaves the list at once.
    for (int i = holder.childCount() - 1; i >= 0; --i)
        Destroy(&holder.GetChild(i)->gameObject());
    tiles.clear();
    for (size_t i = 0; i < manager->days.size(); ++i) {
        GameObject* go = Instantiate(*tilePrefab, &holder);
        DailyRewardDayTileUI* tile = go ? go->GetComponent<DailyRewardDayTileUI>() : nullptr;
        if (!tile) continue;
        tile->Bind(manager->days[i], static_cast<int32_t>(i));
        tiles.emplace_back(tile);
    }
}

void DailyRewardCalendarUI::Refresh() {
    DailyRewardManager* manager = DailyRewardManager::Instance.Get();
    if (!manager) return;
    const bool available = manager->IsAvailable();
    if (Button* button = claimButton.Get()) button->interactable = available;
    if (Text* text = claimButtonText.Get()) text->text = available ? "AL" : "KİLİTLİ";
    if (Text* text = countdownText.Get()) text->text = available ? "Hazır" : Format(manager->GetRemaining());
    const int32_t current = manager->CurrentDayIndex();
    for (const Ref<DailyRewardDayTileUI>& ref : tiles) {
        DailyRewardDayTileUI* tile = ref.Get();
        if (!tile) continue;
        using State = DailyRewardDayTileUI::State;
        const int32_t i = tile->dayIndex;
        // The order of the tests matters: availability only decides the current day. With current
        // 2 and a claim open, days 0 and 1 are Past, 2 is Ready and the rest Future. When the last
        // claim wraps the index to 0, day 0 turns Locked and the others Future.
        tile->SetState(i < current   ? State::Past
                       : i > current ? State::Future
                       : available   ? State::Ready
                                     : State::Locked);
    }
}

void DailyRewardCalendarUI::OnPressClaim() {
    DailyRewardManager* manager = DailyRewardManager::Instance.Get();
    // TryClaim checks availability again, so a press that comes too early changes nothing.
    if (manager && manager->TryClaim()) Refresh();
}
