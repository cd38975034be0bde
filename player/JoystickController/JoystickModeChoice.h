// JoystickModeChoice: what the layout dropdowns share: storing a choice and reading the stored one.
#pragma once

#include <string>
#include <vector>

#include "player/JoystickController/JoystickMode.h"

class JoystickModeChoice {
public:
    // The dropdown's options, in mode order.
    static const std::vector<std::string>& OptionNames();
    // A dropdown value as a layout: through the manager when there is one (stored and flushed),
    // otherwise stored under "JOY_MODE" and flushed directly. Values are clamped to 0..2.
    static void Choose(int value);
    // The stored layout clamped to 0..2, as a dropdown value.
    static int StoredValue();
};
