/*
 * Opens and closes panels by key. Awake turns the panels rows into map_, which Find searches for
 * Open, Close and Toggle, while the animation itself is left to each panel's Show and Hide. While
 * one manager lives, a later one on another object destroys its own object. Start reports the
 * session to the achievements events.
 */
#include "foundation/UI/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "foundation/UI/UIFancyPanel.h"
#include "meta/Achievements/AchievementsEvents.h"

using namespace engine;

namespace UIEffects {

Ref<UIManager> UIManager::I;

void UIManager::PanelRef::Reflect(StructBuilder<PanelRef>& s) {
    s.Field("key", &PanelRef::key);
    s.Field("panel", &PanelRef::panel);
}

// Wakes before the ordinary components of its scene, so their Awake may already open panels.
ENGINE_COMPONENT(UIManager) {
    type.Order(-100);
    type.Field("panels", &UIManager::panels);
    type.Field("closeOthersOnOpen", &UIManager::closeOthersOnOpen);
    type.Operation("Open", &UIManager::UI_Open);
    type.Operation("OpenInstant", &UIManager::UI_OpenInstant);
    type.Operation("Close", &UIManager::UI_Close);
    type.Operation("CloseInstant", &UIManager::UI_CloseInstant);
    type.Operation("Toggle", &UIManager::UI_Toggle);
    type.Operation("CloseAll", &UIManager::UI_CloseAll);
    type.Operation("CloseAllInstant", &UIManager::UI_CloseAllInstant);
}

void UIManager::Awake() {
    if (UIManager* current = I.Get(); current && &current->gameObject() != &gameObject()) {
        Destroy(&gameObject());
        return;
    }
    I = this;
    map_.clear();
    for (const PanelRef& row : panels) {
        if (row.key.empty() || !row.panel) continue;
        map_[row.key] = row.panel;  // a later row with the same key wins
    }
}

void UIManager::Start() {
    AchievementsEvents::SessionStarted();
}

// Null for an unknown key and for a panel that no longer exists. Open logs a warning then; Close
// and Toggle do nothing.
UIFancyPanel* UIManager::Find(std::string_view key) const {
    auto it = map_.find(std::string(key));
    return it == map_.end() ? nullptr : it->second.Get();
}

void UIManager::Open(std::string_view key, bool instant) {
    UIFancyPanel* panel = Find(key);
    if (!panel) {
        Log::Warning("UIManager: '" + std::string(key) + "' panel bulunamadı");
        return;
    }
    if (closeOthersOnOpen) {
        for (const auto& [otherKey, ref] : map_) {
            UIFancyPanel* other = ref.Get();
            // Compared by panel, not by key, so a panel listed under two keys does not close
            // itself. The others animate out even when this one opens instantly; an animated hide
            // waits at least a frame before onHidden, so no hide listener runs inside this walk
            // over map_.
            if (other && other != panel && other->IsShown()) other->Hide(false);
        }
    }
    panel->Show(instant);
}

void UIManager::Close(std::string_view key, bool instant) {
    if (UIFancyPanel* panel = Find(key)) panel->Hide(instant);
}

void UIManager::Toggle(std::string_view key) {
    if (UIFancyPanel* panel = Find(key)) panel->Toggle();
}

void UIManager::CloseAll(bool instant) {
    // Copied: a hidden panel's listeners may change the registry's panels.
    std::vector<Ref<UIFancyPanel>> all;
    for (const auto& [key, ref] : map_)
        all.push_back(ref);
    for (const Ref<UIFancyPanel>& ref : all) {
        // No test of IsShown is needed for closed panels: Hide returns at once when the object is
        // inactive.
        if (UIFancyPanel* p = ref.Get()) p->Hide(instant);
    }
}

}  // namespace UIEffects
