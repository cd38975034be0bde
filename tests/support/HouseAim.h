// Aiming the player in the house: puts the body's feet somewhere and turns the real look motor
// until the main camera looks at a point, as a player dragging the view would.
#pragma once

#include <cmath>
#include <functional>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "player/JoystickController/PlayerLookMotor.h"
#include "player/Player/FPSCharacterController.h"

namespace testsupport {

// `step(frames)` advances the engine; the view settles over a few fixed steps.
inline void AimFrom(FPSCharacterController& body, PlayerLookMotor& look, const engine::Vec3& feet,
                    const engine::Vec3& point, const std::function<void(int)>& step) {
    using namespace engine;
    body.GetComponent<Rigidbody>()->SetPosition(feet);
    step(3);
    for (int i = 0; i < 3; ++i) {
        const Vec3 eye = Camera::main()->transform().position();
        const Vec3 d = point - eye;
        const float yaw = std::atan2(d.x, d.z) * math::kRad2Deg;
        const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * math::kRad2Deg;
        look.AddDeltaDegrees(std::remainder(yaw - look.yaw, 360.0f), pitch - look.pitch);
        step(2);
    }
}

}  // namespace testsupport
