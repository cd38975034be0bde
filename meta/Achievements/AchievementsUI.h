// AchievementsUI: the achievement screen's list. It makes one row per achievement definition of the
// achievements service (once per id; rows are never removed) and refreshes every row whenever
// progress changes; with `showOnlyActive` it hides the ones already completed and claimed.
#pragma once

#include <map>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

class AchievementUIItem;

class AchievementsUI : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> listParent;    // a layout container
    engine::AssetRef<engine::Prefab> itemPrefab;  // a row with an AchievementUIItem
    bool showOnlyActive = false;
    engine::Ref<engine::GameObject> noItemsLabel;
    engine::Ref<engine::GameObject> managerMissingLabel;

    void OnEnable() override;
    void OnDisable() override;

    void BuildOrRefresh();
    void ToggleEmptyStates(bool managerMissing, int visibleCount);

    // The row made for an achievement id, or null.
    AchievementUIItem* ItemFor(const std::string& id) const;
    size_t ItemCount() const { return items_.size(); }

private:
    struct Row {
        engine::Ref<AchievementUIItem> item;
        engine::Subscription clicks;
    };
    std::map<std::string, Row> items_;
    engine::Subscription progressChanged_;
};
