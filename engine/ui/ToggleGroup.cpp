/*
 * Keeps the registered toggles in registration order and changes them through their own setters.
 * The loops that write to toggles walk the copy Toggles() builds, so a callback that registers or
 * unregisters a toggle does not disturb the loop. Start and OnEnable both run EnsureValidState,
 * which picks its "first" toggle by that same order.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_COMPONENT(ToggleGroup) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    type.Operation("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);
    type.Operation("EnsureValidState", &ToggleGroup::EnsureValidState);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

// Null references are dropped on the way in, so the list does not fill up with them. Registering a
// toggle twice keeps its original place.
void ToggleGroup::RegisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    for (const Ref<Toggle>& t : toggles_) {
        if (t.Get() == toggle) return;
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* p = t.Get()) out.push_back(p);
    }
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : Toggles()) {
        if (t == toggle) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn) return true;
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->isOn) out.push_back(t);
    }
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : Toggles()) {
        if (t->isOn) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    // The flag is raised while the toggles go off, so code run by their setters sees switching off
    // as allowed, and then gets its old value back.
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> toggles = Toggles();
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        NotifyToggleOn(toggles.front());
    }
    // Read again because the step above may have changed states. With the second and fourth
    // toggles on, the second stays on and the fourth goes off.
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* first = on.front();
        for (Toggle* t : on) {
            if (t != first) t->SetIsOn(false);
        }
    }
}

}  // namespace engine
