// Rigidbody: puts its object under the simulation. Dynamic bodies fall, collide and write their pose
// back to the Transform after every fixed step; kinematic bodies follow their Transform (or
// MovePosition/MoveRotation) and push dynamic bodies without being pushed. The body's shape is made
// of the non-trigger colliders on its object and its children (down to the next Rigidbody).
//
//   auto* body = crate->AddComponent<Rigidbody>();
//   body->SetMass(20);                                   // kilograms
//   body->AddForce({0, 0, 5}, ForceMode::Impulse);       // newton-seconds
//
// Velocities are world-space: metres per second, and radians per second about an axis. Changes made
// from code reach the simulation at once; the simulation moves bodies only in fixed steps.
#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
struct RaycastHit;
template <class T>
class TypeBuilder;

enum class ForceMode : int32_t {
    Force = 0,           // newtons, spread over the next step, mass-dependent
    Impulse = 1,         // newton-seconds, now, mass-dependent
    VelocityChange = 2,  // metres per second, now, mass-independent
    Acceleration = 5,    // metres per second squared over the next step, mass-independent
};

// Bit flags; the values are stored in scene files.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

enum class RigidbodyInterpolation : int32_t {
    None = 0,
    // The Transform shows the pose between the last two fixed steps each frame, so motion looks
    // smooth at any frame rate; it lags the simulation by up to one fixed step.
    Interpolate = 1,
};

class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }  // kilograms
    void SetMass(float kilograms);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear damping, per second: each fixed step of dt seconds scales the velocity by 1 / (1 + drag * dt).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }

    Vec3 velocity() const;
    void SetVelocity(const Vec3& metresPerSecond);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);

    // The simulated pose (not the interpolated one). Setting it teleports the body.
    Vec3 position() const;
    void SetPosition(const Vec3& position);
    Quat rotation() const;
    void SetRotation(const Quat& rotation);
    // Kinematic bodies travel there during the next fixed step, pushing what is in the way; dynamic
    // bodies are put there at once but keep their interpolation (no warp), so a body walked by
    // position each fixed step is drawn moving smoothly. A dynamic body's rotation asked for between
    // fixed steps is drawn at once.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    // Increases each time the body is warped: SetPosition, SetRotation, or its Transform moved by
    // game code. Measures of walked distance start again when it changes.
    uint32_t warpCount() const { return warpCount_; }
    void MarkWarped() { ++warpCount_; }

    // Sweeps an upright capsule standing in for this body (cap centres `center` +- (0, halfSegment,
    // 0), `radius`, world metres) along `direction` for `distance` metres. Reports the first solid
    // collider that this body's colliders may meet by the layer table and the ignored pairs and that
    // the capsule runs into (touching while moving along or away from it is no hit); hit.distance is
    // how far the capsule travelled. For bodies walked by position.
    bool SweepCapsule(const Vec3& center, float halfSegment, float radius, const Vec3& direction,
                      float distance, RaycastHit& hit) const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    // Newton-metres for Force (or the matching units of the other modes), world axes.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& type);

private:
    friend class PhysicsWorld;
    void Changed();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    // Values set while not simulated, applied when the body enters the simulation.
    Vec3 pendingVelocity_{0.0f};
    Vec3 pendingAngularVelocity_{0.0f};
    int32_t proxySlot_ = -1;
    uint32_t warpCount_ = 0;
    bool registered_ = false;
};

}  // namespace engine
