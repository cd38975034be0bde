/*
 * Keeps a map from achievement id to row and brings it in line with the service's definitions in
 * two passes: first it creates the missing rows, then it refreshes or hides each one. The same
 * method runs when the screen is enabled and on each progress change, so it must be cheap to
 * repeat and must not make a row twice.
 */
#include "meta/Achievements/AchievementsUI.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "meta/Achievements/AchievementManager.h"
#include "meta/Achievements/AchievementUIItem.h"

using namespace engine;

ENGINE_COMPONENT(AchievementsUI) {
    type.Field("listParent", &AchievementsUI::listParent);
    type.Field("itemPrefab", &AchievementsUI::itemPrefab);
    type.Field("showOnlyActive", &AchievementsUI::showOnlyActive);
    type.Field("noItemsLabel", &AchievementsUI::noItemsLabel);
    type.Field("managerMissingLabel", &AchievementsUI::managerMissingLabel);
    type.Operation("BuildOrRefresh", &AchievementsUI::BuildOrRefresh);
}

void AchievementsUI::OnEnable() {
    BuildOrRefresh();
    // Subscribed only while enabled; the callback holds a bare this, so OnDisable has to drop it.
    if (AchievementManager* manager = AchievementManager::Instance.Get())
        progressChanged_ = manager->OnAnyProgressChanged.Subscribe([this] { BuildOrRefresh(); });
}

void AchievementsUI::OnDisable() {
    progressChanged_.Reset();
}

AchievementUIItem* AchievementsUI::ItemFor(const std::string& id) const {
    const auto it = items_.find(id);
    // Null also when the entry exists but its row object has been destroyed.
    return it == items_.end() ? nullptr : it->second.item.Get();
}

void AchievementsUI::ToggleEmptyStates(bool managerMissing, int visibleCount) {
    if (GameObject* label = managerMissingLabel.Get()) label->SetActive(managerMissing);
    // A missing service hides the "no items" label, so the two labels are not shown together.
    if (GameObject* label = noItemsLabel.Get()) label->SetActive(!managerMissing && visibleCount == 0);
}

void AchievementsUI::BuildOrRefresh() {
    const AchievementManager* manager = AchievementManager::Instance.Get();
    if (!manager) {
        ToggleEmptyStates(true, 0);
        Log::Warning(
            "[AchievementsUI] AchievementManager.Instance bulunamadı. Sahnene bir AchievementManager ekle ve "
            "'configs' listesini doldur.");
        return;
    }
    Transform* parent = listParent.Get();
    const Prefab* prefab = itemPrefab.Get();
    if (!parent || !prefab) {
        Log::Error("[AchievementsUI] listParent veya itemPrefab atanmamış!");
        return;
    }
    const std::vector<AchievementConfig>& configs = manager->AllConfigs();

    for (const AchievementConfig& cfg : configs) {
        // Without an id a row could not be found again. Known ids are skipped, which makes
        // repeated calls harmless.
        if (cfg.id.empty() || items_.count(cfg.id)) continue;
        GameObject* row = Instantiate(*prefab, parent);
        AchievementUIItem* item = row ? row->GetComponent<AchievementUIItem>() : nullptr;
        if (!item) {
            Log::Error("[AchievementsUI] itemPrefab bir AchievementUIItem taşımıyor.");
            // Removes the unusable copy, so failed attempts do not pile up under the list.
            if (row) Destroy(row);
            return;
        }
        item->Bind(cfg);
        Row entry{Ref<AchievementUIItem>(item), {}};
        // The click handler captures the id by value and finds the row when clicked, so it relies
        // on neither the loop's definition nor a stored row pointer.
        if (Button* button = item->claimButton.Get())
            entry.clicks = button->onClick.AddListener([this, id = cfg.id] {
                if (AchievementUIItem* it = ItemFor(id)) it->OnClickClaim();
            });
        items_.emplace(cfg.id, std::move(entry));
    }

    int visible = 0;
    for (const AchievementConfig& cfg : configs) {
        if (cfg.id.empty()) continue;
        AchievementUIItem* item = ItemFor(cfg.id);
        if (!item) continue;
        const AchievementProgress prog = manager->GetProgress(cfg.id);
        const bool claimed = manager->IsClaimed(cfg.id);
        // With the filter on, a claimed 5 of 5 is hidden, while an unclaimed 5 of 5 stays so that
        // its reward can be collected.
        const bool hide = showOnlyActive && claimed && prog.value >= static_cast<float>(cfg.EffectiveGoal());
        // Set on every pass, so a hidden row returns once the filter is turned off.
        item->gameObject().SetActive(!hide);
        if (!hide) {
            item->Refresh(prog);
            ++visible;
        }
    }

    ToggleEmptyStates(false, visible);
    // Comes after rows have been added, shown or hidden, so that the layout is computed from the
    // final set.
    if (RectTransform* rt = RectTransform::Find(parent->gameObject()))
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    Log::Info(Format("[AchievementsUI] Configs={0}  Visible={1}  Filter={2}",
                     static_cast<int>(configs.size()), visible, showOnlyActive ? "OnlyActive" : "All"));
}
