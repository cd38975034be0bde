// JoystickMode: the three on-screen movement layouts. The values are stored ("JOY_MODE").
#pragma once

#include <cstdint>
#include <string_view>

enum class JoystickMode : int32_t { Swipe = 0, Fixed = 1, Floating = 2 };

// A stored or chosen value as a layout: below 0 is Swipe, above 2 is Floating, so a bad record
// never leaves the player without a movement control.
constexpr JoystickMode ClampJoystickMode(int32_t value) {
    return static_cast<JoystickMode>(value < 0 ? 0 : (value > 2 ? 2 : value));
}

constexpr std::string_view JoystickModeName(JoystickMode mode) {
    switch (mode) {
        case JoystickMode::Swipe:
            return "Swipe";
        case JoystickMode::Fixed:
            return "Fixed";
        case JoystickMode::Floating:
            return "Floating";
    }
    return "Swipe";
}
