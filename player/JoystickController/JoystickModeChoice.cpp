/*
 * Lets a dropdown change the layout at once through a live manager, or leave the choice in the
 * preferences when there is none.
 */
#include "player/JoystickController/JoystickModeChoice.h"

#include "engine/core/Prefs.h"
#include "player/JoystickController/JoystickManager.h"

using namespace engine;

const std::vector<std::string>& JoystickModeChoice::OptionNames() {
    static const std::vector<std::string> names{"Swipe", "Fixed", "Floating"};
    return names;
}

void JoystickModeChoice::Choose(int value) {
    const JoystickMode mode = ClampJoystickMode(value);
    if (JoystickManager* manager = JoystickManager::Instance.Get()) {
        manager->SetMode(mode, true);
        return;
    }
    // A manager created later reads this value in its Awake.
    Prefs::SetInt(JoystickManager::PrefKey, static_cast<int32_t>(mode));
    Prefs::Save();
}

int JoystickModeChoice::StoredValue() {
    return static_cast<int>(JoystickManager::StoredMode());
}
