// JoystickManager: keeps the chosen movement layout (Swipe, Fixed, Floating) in the preferences
// store under "JOY_MODE", shows the matching layout object ("Joystick_Swipe", "Joystick_Fixed",
// "Joystick_Floating") in every scene and tells listeners when the layout changes. A single
// instance ("first wins") that survives scene changes by default.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "player/JoystickController/JoystickMode.h"

namespace engine {
class GameObject;
}

class JoystickManager : public engine::Behaviour {
public:
    static constexpr const char* PrefKey = "JOY_MODE";
    static engine::Ref<JoystickManager> Instance;

    engine::Ref<engine::GameObject> swipeRoot;
    engine::Ref<engine::GameObject> fixedRoot;
    engine::Ref<engine::GameObject> floatingRoot;
    bool dontDestroyOnLoad = true;
    JoystickMode CurrentMode = JoystickMode::Swipe;
    // Raised after every change and after every scene load.
    engine::Event<JoystickMode> OnModeChanged;

    void Awake() override;
    void OnDestroy() override;

    // Shows `mode` (clamped to the three layouts); with `save` stores it and flushes the store.
    void SetMode(JoystickMode mode, bool save);
    // For designer event lists (one argument): SetMode(mode, true) with the value clamped.
    void UI_SetMode(int32_t mode) { SetMode(ClampJoystickMode(mode), true); }
    // The stored layout, clamped to the three layouts; Swipe when none is stored.
    static JoystickMode StoredMode();

private:
    void BindRoots();
    void ApplyMode(JoystickMode mode);
    engine::Subscription sceneLoaded_;
};
