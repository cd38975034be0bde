/*
 * Moves toast items between two lists: `live_` holds those on screen, oldest first, and `pool_`
 * those waiting for reuse. ShowHint takes an item from the pool or makes one, appends it, lays the
 * stack out, starts the toast and then trims the overflow. However a toast ends, its callback
 * reaches OnItemHidden, which moves it back to the pool and closes the gap.
 */
#include "run/Hint/HintToastUI.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "run/Hint/HintToastItem.h"

using namespace engine;

ENGINE_COMPONENT(HintToastUI) {
    type.Field("container", &HintToastUI::container);
    type.Field("itemPrefab", &HintToastUI::itemPrefab);
    type.Field("spacing", &HintToastUI::spacing);
    type.Field("maxStack", &HintToastUI::maxStack);
}

void HintToastUI::Awake() {
    if (!container) container = RectTransform::Of(gameObject());
}

HintToastItem* HintToastUI::GetItem() {
    // Pool entries whose item no longer exists are discarded on the way to a usable one.
    while (!pool_.empty()) {
        HintToastItem* it = pool_.front().Get();
        pool_.pop_front();
        if (it) {
            it->gameObject().SetActive(true);
            return it;
        }
    }
    if (!itemPrefab || !container) return nullptr;
    GameObject* go = Instantiate(*itemPrefab, &container->gameObject().transform());
    if (!go) return nullptr;
    // Counts items created, not reuses.
    ++made_;
    return go->GetComponent<HintToastItem>();
}

void HintToastUI::ShowHint(const std::string& text, float showSeconds) {
    HintToastItem* item = GetItem();
    if (!item) return;
    live_.push_back(item);
    // Must come before Show, because the item takes its current position as the base of its slide.
    Reposition();
    item->Show(text, showSeconds, [self = Ref<HintToastUI>(this)](HintToastItem& it) {
        if (HintToastUI* ui = self.Get()) ui->OnItemHidden(it);
    });
    CullOverflow();
}

// Stacks downward from 0: heights of 50 with spacing 8 give y = 0, -58 and -116. Missing items
// take up no space.
void HintToastUI::Reposition() {
    float offset = 0;
    for (const Ref<HintToastItem>& ref : live_) {
        HintToastItem* it = ref.Get();
        if (!it || !it->rt()) continue;
        it->rt()->anchoredPosition = {0, -offset};
        offset += it->rt()->rect().height + spacing;
    }
}

void HintToastUI::CullOverflow() {
    while (static_cast<int32_t>(live_.size()) > std::max(0, maxStack)) {
        HintToastItem* oldest = live_.front().Get();
        if (!oldest) {
            live_.erase(live_.begin());
            continue;
        }
        // Calls OnItemHidden before returning, which removes the item from `live_`; the loop ends
        // because of this. With `maxStack` 3, a fourth toast hides the first. A limit of 0 or
        // below hides even the new one.
        oldest->ForceHide();
    }
}

void HintToastUI::OnItemHidden(HintToastItem& it) {
    const auto at =
        std::find_if(live_.begin(), live_.end(), [&](const Ref<HintToastItem>& r) { return r.Get() == &it; });
    if (at != live_.end()) live_.erase(at);
    it.gameObject().SetActive(false);
    pool_.push_back(&it);
    Reposition();
}
