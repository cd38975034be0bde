// Toggle: an on/off switch. A click flips `isOn` and raises `onValueChanged`; the check-mark
// graphic shows while on. In a ToggleGroup switching one on switches the others off.
#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn = false;
    Ref<Graphic> graphic;  // the check mark
    Ref<ToggleGroup> group;
    EventList<bool> onValueChanged;

    // Sets the value and raises onValueChanged when it changes (the group may keep it on).
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // Moves the toggle into another group (null: none); an active toggle that is on switches the
    // group's others off.
    void SetGroup(ToggleGroup* newGroup);
    // The same, leaving every toggle's state alone (for code that sorts the states out itself).
    void SetGroupWithoutNotify(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMember, bool notify = true);
    void ShowGraphic();
    void InternalToggle();
};

}  // namespace engine
