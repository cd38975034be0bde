// The look control in use. ControlMode is held by the settings instance; LookControlType is what
// its static facade speaks. Both number their members alike and convert into each other by value.
#pragma once

#include <cstdint>

enum class ControlMode : int32_t { Swipe = 0, Joystick = 1 };
enum class LookControlType : int32_t { Swipe = 0, Joystick = 1 };

constexpr LookControlType ToLookControlType(ControlMode mode) {
    return static_cast<LookControlType>(mode);
}
constexpr ControlMode ToControlMode(LookControlType type) {
    return static_cast<ControlMode>(type);
}
