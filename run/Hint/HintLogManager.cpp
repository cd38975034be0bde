/*
 * Keeps the revealed hints as plain strings and builds the visible rows from them. `hints_` is the
 * record and `spawned_` only mirrors it: AddHint appends a string, then RefreshList throws the old
 * rows away and makes one new row per hint. Rows are never edited in place, so anything that
 * changes `hints_` has to be followed by RefreshList.
 */
#include "run/Hint/HintLogManager.h"

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

Ref<HintLogManager> HintLogManager::Instance;

ENGINE_COMPONENT(HintLogManager) {
    type.Field("panel", &HintLogManager::panel);
    type.Field("listContainer", &HintLogManager::listContainer);
    type.Field("itemPrefab", &HintLogManager::itemPrefab);
    type.Field("dontDestroyOnLoad", &HintLogManager::dontDestroyOnLoad);
    type.Operation("TogglePanel", &HintLogManager::TogglePanel);
    type.Operation("RefreshList", &HintLogManager::RefreshList);
}

void HintLogManager::Awake() {
    // A later instance stops here, before it touches the panel or its own lifetime.
    if (!ClaimFirstInstance(this, Instance)) return;
    if (dontDestroyOnLoad) DontDestroyOnLoad(&gameObject());
    if (GameObject* p = panel.Get()) p->SetActive(false);
}

void HintLogManager::OnDestroy() {
    // Only the registered instance clears the pointer; a duplicate being destroyed leaves the
    // first one in place.
    if (Instance.Get() == this) Instance = nullptr;
}

void HintLogManager::AddHint(const std::string& text) {
    // An empty string also gives npos, so both empty and whitespace-only hints are dropped. Other
    // text is stored untrimmed, and repeats are kept.
    if (text.find_first_not_of(" \t\r\n\v\f") == std::string::npos) return;
    hints_.push_back(text);
    RefreshList();
}

void HintLogManager::RefreshList() {
    if (!listContainer || !itemPrefab) return;
    for (const Ref<GameObject>& row : spawned_) {
        if (GameObject* go = row.Get()) {
            go->SetActive(false);  // out of the layout now, gone at the end of the frame
            Destroy(go);
        }
    }
    spawned_.clear();
    for (const std::string& hint : hints_) {
        GameObject* row = Instantiate(*itemPrefab, &listContainer->gameObject().transform());
        if (!row) continue;
        spawned_.push_back(row);
        std::vector<Text*> texts;
        row->GetComponentsInChildren<Text>(texts, true);
        // The hint goes into the first Text found in the row; further texts keep what the prefab
        // gave them.
        if (!texts.empty()) texts.front()->text = hint;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*listContainer);
}

void HintLogManager::TogglePanel() {
    GameObject* p = panel.Get();
    if (!p) return;
    // Rebuilt just before opening, while the panel is still inactive.
    if (!p->activeSelf()) RefreshList();
    p->SetActive(!p->activeSelf());
}
