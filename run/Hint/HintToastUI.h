// HintToastUI: the stack of hint toasts, oldest at the top, at most `maxStack` at once (a new one
// pushes the oldest out at once). Items are made from a template on demand and reused: a hidden
// item waits in a pool.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

namespace engine {
class RectTransform;
}

class HintToastItem;

class HintToastUI : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> container;
    engine::AssetRef<engine::Prefab> itemPrefab;
    float spacing = 8;
    int32_t maxStack = 3;

    void ShowHint(const std::string& text, float showSeconds);
    HintToastItem* GetItem();
    void Reposition();
    void CullOverflow();
    void OnItemHidden(HintToastItem& it);

    const std::vector<engine::Ref<HintToastItem>>& live() const { return live_; }
    size_t PoolSize() const { return pool_.size(); }
    size_t MadeCount() const { return made_; }

    void Awake() override;

private:
    std::deque<engine::Ref<HintToastItem>> pool_;
    std::vector<engine::Ref<HintToastItem>> live_;
    size_t made_ = 0;
};
