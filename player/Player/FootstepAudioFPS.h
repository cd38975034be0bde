// FootstepAudioFPS: the player's footsteps. Times steps by the body's horizontal speed and posture,
// picks the sound by what is under the feet (the ground collider's tag, else its physics material
// name: "Concrete" -> "step_concrete", "Wood" -> "step_wood", ... as `surfaceMap` says) and plays it
// through the keyed audio service; after a fall faster than 3 m/s it plays the landing sound.
//
// Intervals are seconds of game time: baseInterval, x crouchIntervalMul while crouched, shortened
// towards x fastIntervalMul as the speed nears 5 m/s (by `speedAffect`). The first step after
// standing still or landing sounds at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "player/Player/FootstepVelocity.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
class FPSCharacterController;

class FootstepAudioFPS : public engine::Behaviour {
public:
    struct SurfaceMapEntry {
        std::string match;
        std::string footstepKey;
        // True: `match` is compared with the ground collider's tag. False: it is looked for,
        // ignoring case, anywhere in the collider's physics material name.
        bool matchTag = false;

        static void Reflect(engine::StructBuilder<SurfaceMapEntry>& s);
    };

    engine::Ref<FPSCharacterController> controller;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Transform> groundProbe;  // where the surface ray starts and steps sound
    uint32_t groundMask = 0xffffffffu;           // layers the surface ray hits
    float baseInterval = 0.45f;                  // seconds between steps at walking pace
    float fastIntervalMul = 0.65f;               // interval factor at full speed influence
    float crouchIntervalMul = 1.25f;
    float minSpeed = 0.2f;     // m/s, horizontal; slower is standing still
    float speedAffect = 0.8f;  // 0..1: how much speed shortens the interval
    std::string defaultFootstepKey = "step_concrete";
    std::string landingKey = "land";
    float surfaceRay = 0.6f;  // metres below the probe (plus 0.05 m above it)
    std::vector<SurfaceMapEntry> surfaceMap;

    void FixedUpdate() override;
    void Update() override;

    // Plays the step sound of the surface under the probe.
    void PlayFootstep();
    // The step key of the surface under the probe; defaultFootstepKey when nothing matches.
    std::string ResolveSurfaceKey() const;
    // Seconds between steps at `horizontalSpeed` m/s, standing or crouched.
    float StepInterval(float horizontalSpeed, bool crouched) const;

    float timer() const { return timer_; }
    const FootstepVelocity& bodyVelocity() const { return velocity_; }

private:
    engine::Vec3 SoundPoint() const;

    float timer_ = 0;  // game seconds until the next step
    bool wasGrounded_ = false;
    float lastYVel_ = 0;  // m/s, the previous frame's vertical velocity
    FootstepVelocity velocity_;
};
