/*
 * Settles the starting states of a set of language toggles in one pass at Awake, without raising
 * their events, so no language is set or stored by it.
 */
#include "foundation/Localization/LanguageToggleBinder.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

ENGINE_COMPONENT(LanguageToggleBinder) {
    type.Field("languageGroup", &LanguageToggleBinder::languageGroup);
    type.Field("languageToggles", &LanguageToggleBinder::languageToggles);
}

void LanguageToggleBinder::Awake() {
    if (!languageGroup) languageGroup = GetComponent<ToggleGroup>();
    ToggleGroup* group = languageGroup.Get();
    if (group) group->allowSwitchOff = false;
    if (languageToggles.empty()) {
        std::vector<Toggle*> found;
        GetComponentsInChildren<Toggle>(found, true);
        languageToggles.assign(found.begin(), found.end());
    }
    // Empty references are dropped first, so the steps below need no null checks.
    std::vector<Toggle*> toggles;
    for (const Ref<Toggle>& r : languageToggles) {
        if (Toggle* t = r.Get()) toggles.push_back(t);
    }
    // Joining the group must not switch toggles by itself: the states are settled just below.
    if (group) {
        for (Toggle* t : toggles)
            t->SetGroupWithoutNotify(group);
    }
    // List order decides which toggle wins: off, on, on becomes off, on, off. With all of them
    // off, the first is switched on, since the group no longer allows an empty choice.
    Toggle* firstOn = nullptr;
    for (Toggle* t : toggles) {
        if (!t->isOn) continue;
        if (!firstOn) {
            firstOn = t;
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    if (!firstOn && !toggles.empty()) toggles.front()->SetIsOnWithoutNotify(true);
}
