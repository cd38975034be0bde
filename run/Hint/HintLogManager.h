// HintLogManager: the hints revealed since the app started, listed in a panel the player opens
// with a button. Nothing is stored: the log starts empty at every launch. The first instance
// becomes `Instance` (and survives scene loads with `dontDestroyOnLoad`); a later one destroys its
// own object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace engine {
class RectTransform;
}

class HintLogManager : public engine::Behaviour {
public:
    static engine::Ref<HintLogManager> Instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RectTransform> listContainer;
    engine::AssetRef<engine::Prefab> itemPrefab;
    bool dontDestroyOnLoad = true;

    void AddHint(const std::string& text);
    void RefreshList();
    void TogglePanel();
    const std::vector<std::string>& hints() const { return hints_; }
    size_t RowCount() const { return spawned_.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::string> hints_;
    std::vector<engine::Ref<engine::GameObject>> spawned_;
};
