// PlayerLookMotor: the one place every look input turns the view through. Yaw turns the player's
// body about the vertical axis (through the rigid body when it is simulated), pitch turns the
// camera holder about its local x axis, limited to [minPitch, maxPitch]. Angles are degrees;
// positive pitch looks down. Targets bind themselves (the "Player"-tagged body nearest to the main
// camera, and the main camera's parent) and are read back whenever the motor is switched on or the
// active scene changes.
//
// It also keeps an older direct path (AddLookDelta with its own sensitivity `_sens`) that turns
// `characterRoot` and `cameraPivot` without touching `yaw` and `pitch`.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

class PlayerLookMotor : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> playerBody;
    engine::Ref<engine::Transform> cameraHolder;
    bool autoBind = true;
    std::string playerTag = "Player";
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    float yaw = 0.0f;    // accumulated, not wrapped
    float pitch = 0.0f;  // within [minPitch, maxPitch]
    engine::Ref<engine::Rigidbody> playerRb;

    engine::Ref<engine::Transform> characterRoot;
    engine::Ref<engine::Transform> cameraPivot;
    float _sens = 1.0f;
    float _yaw = 0.0f;
    float _pitch = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Turns by the given degrees at once (binding missing targets first when autoBind is on).
    void AddDeltaDegrees(float dYaw, float dPitch);
    void ApplyNow();
    void EnsureTargets(bool log);
    void CacheAngles();
    void AddLookDelta(engine::Vec2 delta);
    void SetSensitivity(float s) { _sens = s; }
    // Wraps into [-180, 180], then clamps to the pitch limits.
    float ClampPitch(float x) const;
    // Wraps an angle into [-180, 180].
    static float NormalizeAngle(float a);

private:
    void Rebind();
    engine::Subscription sceneChanged_;
};
