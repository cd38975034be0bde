#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(CharacterController, Collider) {
    CharacterController::Reflect(type);
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& type) {
    type.Field("radius", &CharacterController::radius_);
    type.Field("height", &CharacterController::height_);
    type.Field("stepOffset", &CharacterController::stepOffset_);
    type.Field("slopeLimit", &CharacterController::slopeLimit_);
    type.Field("skinWidth", &CharacterController::skinWidth_);
}

void CharacterController::SetRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = std::max(radius, 1e-3f);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    if (height_ == height) return;
    height_ = std::max(height, 0.0f);
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = math::Clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::SetSkinWidth(float metres) {
    skinWidth_ = std::max(metres, 1e-4f);
}

ColliderGeometry CharacterController::Geometry() const {
    ColliderGeometry g;
    g.kind = ShapeKind::Capsule;
    g.center = center();
    g.radius = radius_;
    g.height = height_;
    g.axis = 1;
    return g;
}

namespace {

constexpr int kSlideIterations = 5;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-6f;

// One Move(): the controller, the world and the numbers every pass needs, in world units.
struct Mover {
    PhysicsWorld& world;
    const CharacterController& controller;
    float skin;
    float stepOffset;
    float cosSlope;
    float halfHeight;  // centre to the bottom of the capsule
    float groundY;     // height of the ground under the capsule when the move began

    struct Result {
        float travelled = 0;
        bool hit = false;
        PhysicsWorld::CharacterHit info;
    };

    // Moves `pos` by `delta` up to `skin` short of the first obstacle.
    Result Sweep(Vec3& pos, const Vec3& delta) const {
        Result r;
        const float length = math::Magnitude(delta);
        if (length < kTiny) return r;
        const Vec3 dir = delta / length;
        if (!world.SweepCharacter(controller, pos, dir * (length + skin), r.info)) {
            pos += delta;
            r.travelled = length;
            return r;
        }
        r.hit = true;
        // Stop where the gap along the surface normal is `skin`, whatever the angle of approach.
        const float approach = std::max(-glm::dot(dir, r.info.normal), 0.05f);
        r.travelled = math::Clamp(r.info.distance - skin / approach, 0.0f, length);
        pos += dir * r.travelled;
        return r;
    }

    bool Walkable(const Vec3& normal) const { return normal.y >= cosSlope - 1e-4f; }

    // The surface just past a contact, seen from above: away from the capsule's axis, so that at
    // the edge of a step it is the step's top and on a slope it is the slope itself.
    bool SurfaceBeyond(const PhysicsWorld::CharacterHit& hit, const Vec3& center, Vec3& face) const {
        Vec3 away = hit.point - center;
        away.y = 0;
        const Vec3 from = hit.point + math::Normalized(away) * 0.05f + Vec3(0, 0.1f, 0);
        return world.SurfaceNormal(hit.slot, from, from - Vec3(0, 0.25f, 0), face);
    }

    // A contact that looks walkable is climbable when it is low enough to step on, or when it lies
    // on a slope (the surface past it faces the same way) rather than on the edge of something tall.
    bool Climbable(const PhysicsWorld::CharacterHit& hit, const Vec3& center) const {
        if (!Walkable(hit.normal)) return false;
        if (hit.point.y - groundY <= stepOffset + 1e-3f) return true;
        Vec3 face;
        return SurfaceBeyond(hit, center, face) && glm::dot(face, hit.normal) > 0.99f;
    }

    // Whether the ground under a contact below the capsule is walkable: standing on the edge of a
    // step counts as standing on the step.
    bool WalkableBelow(const PhysicsWorld::CharacterHit& hit, const Vec3& center) const {
        Vec3 face;
        return SurfaceBeyond(hit, center, face) && Walkable(face);
    }

    void Slide(Vec3& pos, const Vec3& horizontal, CollisionFlags& flags) const {
        Vec3 remaining = horizontal;
        Vec3 previousNormal(0.0f);
        bool hasPrevious = false;
        for (int i = 0; i < kSlideIterations && math::SqrMagnitude(remaining) > kTiny * kTiny; ++i) {
            const float length = math::Magnitude(remaining);
            const Result r = Sweep(pos, remaining);
            if (!r.hit) break;
            Vec3 n = r.info.normal;
            if (!Climbable(r.info, pos)) {
                flags = flags | CollisionFlags::Sides;
                n.y = 0;
                n = math::Normalized(n);
                if (n == Vec3(0.0f)) break;
            }
            Vec3 left = remaining * ((length - r.travelled) / length);
            left -= n * glm::dot(left, n);
            if (hasPrevious && glm::dot(left, previousNormal) < 0) {
                // Two walls: slide along the crease between them, or stop in the corner.
                const Vec3 crease = glm::cross(previousNormal, n);
                const float creaseLength = math::Magnitude(crease);
                left = creaseLength > 1e-4f ? crease / creaseLength * glm::dot(left, crease / creaseLength)
                                            : Vec3(0.0f);
            }
            previousNormal = n;
            hasPrevious = true;
            remaining = left;
        }
    }

    // With a step allowed, the move is tried raised by the step first; when that gets less far
    // across than a flat move would (a low ceiling just ahead), the flat move wins.
    CollisionFlags Run(Vec3& pos, const Vec3& motion, bool allowStep) const {
        const Vec3 start = pos;
        const CollisionFlags stepped = Pass(pos, motion, allowStep);
        const float wanted = std::sqrt(motion.x * motion.x + motion.z * motion.z);
        if (!allowStep || wanted < kTiny) return stepped;
        auto across = [&start](const Vec3& p) {
            return std::sqrt((p.x - start.x) * (p.x - start.x) + (p.z - start.z) * (p.z - start.z));
        };
        const float steppedAcross = across(pos);
        if (steppedAcross >= wanted * 0.99f) return stepped;
        Vec3 flatPos = start;
        const CollisionFlags flat = Pass(flatPos, motion, false);
        if (across(flatPos) <= steppedAcross + 1e-4f) return stepped;
        pos = flatPos;
        return flat;
    }

    // Up (vertical motion and the step), across (sliding), down (back over the step, then the
    // downward motion). A step that lands on ground too steep is taken back and the move redone flat.
    CollisionFlags Pass(Vec3& pos, const Vec3& motion, bool allowStep) const {
        const Vec3 start = pos;
        CollisionFlags flags = CollisionFlags::None;
        const Vec3 horizontal(motion.x, 0.0f, motion.z);
        const float up = std::max(motion.y, 0.0f);
        const float down = std::max(-motion.y, 0.0f);
        const bool stepping = allowStep && math::SqrMagnitude(horizontal) > kTiny * kTiny;
        // The capsule floats `skin` above the ground: rising stepOffset - skin puts its bottom at stepOffset.
        const float stepUp = stepping ? std::max(stepOffset - skin, 0.0f) : 0.0f;

        float stepGained = 0;
        if (up + stepUp > 0) {
            const Result r = Sweep(pos, Vec3(0, up + stepUp, 0));
            if (r.hit && up > 0 && r.travelled < up) flags = flags | CollisionFlags::Above;
            stepGained = std::max(r.travelled - up, 0.0f);
        }
        Slide(pos, horizontal, flags);
        const float fall = stepGained + down;
        if (fall > 0) {
            const Result r = Sweep(pos, Vec3(0, -fall, 0));
            if (r.hit) {
                if (r.info.normal.y > 1e-3f) flags = flags | CollisionFlags::Below;
                // A step must land on something no higher than the step offset, and walkable.
                const bool low = r.info.point.y - groundY <= stepOffset + 1e-3f;
                if (stepGained > 0 && (!low || (!Walkable(r.info.normal) && !WalkableBelow(r.info, pos)))) {
                    pos = start;
                    return Pass(pos, motion, false);
                }
            }
        }
        return flags;
    }
};

}  // namespace

CollisionFlags CharacterController::Move(const Vec3& motion) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !isActiveAndEnabled()) {
        Log::Warning("[CharacterController] '" + name() +
                     "': Move on a controller that is not enabled; ignored");
        return CollisionFlags::None;
    }
    world->Prepare();
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const float radius = radius_ * std::max(scale.x, scale.z);
    const float halfHeight = std::max(height_ * scale.y, 2.0f * radius) * 0.5f;
    const Vec3 start = t.position() + t.rotation() * (center() * t.lossyScale());

    Mover mover{*world,
                *this,
                skinWidth_,
                stepOffset_,
                std::cos(slopeLimit_ * math::kDeg2Rad),
                halfHeight,
                start.y - halfHeight - skinWidth_};

    // Something may have moved into the capsule since the last move: step out of it first.
    Vec3 pos = start;
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        Vec3 push;
        float depth = 0;
        if (!world->CharacterPenetration(*this, pos, push, depth) || depth < 1e-4f) break;
        pos += push * (depth + 1e-3f);
    }

    const bool finite = std::isfinite(motion.x) && std::isfinite(motion.y) && std::isfinite(motion.z);
    const CollisionFlags flags =
        finite ? mover.Run(pos, motion, isGrounded() && stepOffset_ > 0) : CollisionFlags::None;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? (pos - start) / dt : Vec3(0.0f);
    collisionFlags_ = flags;
    world->PlaceCharacter(*this, pos);
    return flags;
}

}  // namespace engine
