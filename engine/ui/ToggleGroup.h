// ToggleGroup: makes its toggles exclusive: switching one on switches the others off. Without
// `allowSwitchOff` one toggle always stays on.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Behaviour {
public:
    bool allowSwitchOff = false;

    // Toggles register themselves while they are active (Toggle::SetGroup).
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other toggle off (with or without their callbacks).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Switches the first toggle on when none is (and switch-off is not allowed), and all but the
    // first that is on off when several are.
    void EnsureValidState();
    std::vector<Toggle*> Toggles() const;

    void Start() override;
    void OnEnable() override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
