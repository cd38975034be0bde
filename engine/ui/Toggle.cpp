/*
 * Flips an on/off state from clicks, submits or code and keeps it in step with a ToggleGroup and a
 * check-mark graphic. Input passes through InternalToggle() and SetIsOn() to Set(), where the
 * group may overrule switching off before listeners hear of it. Disabling unregisters the toggle
 * but leaves its group field set, so enabling it registers it again.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(Toggle, Selectable) {
    type.Field("isOn", &Toggle::isOn);
    type.Field("graphic", &Toggle::graphic);
    type.Field("group", &Toggle::group);
    type.Field("onValueChanged", &Toggle::onValueChanged);
    type.Operation("SetIsOn", &Toggle::SetIsOn);
    type.Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(group.Get(), false);
    ShowGraphic();
}

void Toggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::Update() {
    Selectable::Update();
    // Repeated each update, so a direct write to isOn shows too, though it raises no event.
    ShowGraphic();
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMember, bool notify) {
    if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
    if (setMember) group = newGroup;
    if (newGroup && isActiveAndEnabled()) {
        newGroup->RegisterToggle(this);
        if (isOn && notify) newGroup->NotifyToggleOn(this);
    }
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    SetToggleGroup(newGroup, true);
}

void Toggle::SetGroupWithoutNotify(ToggleGroup* newGroup) {
    SetToggleGroup(newGroup, true, false);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn == value) return;
    // When the last toggle that is on may not go off, isOn turns false, is put back to true, and
    // then equals this saved value, so no event is raised.
    const bool before = isOn;
    isOn = value;
    ToggleGroup* g = group.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // In a group that must keep one on, the last toggle that is on stays on.
        if (isOn || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    ShowGraphic();
    // Raised last, after the group and the graphic have been brought up to date.
    if (sendCallback && isOn != before) onValueChanged.Invoke(isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) {
        Color t = g->tint();
        t.a = isOn ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::InternalToggle() {
    // Only user input is checked here; SetIsOn() also changes a toggle that is disabled or not
    // interactable.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    InternalToggle();
}

void Toggle::OnSubmit() {
    InternalToggle();
}

}  // namespace engine
