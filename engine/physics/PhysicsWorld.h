// PhysicsWorld: the engine's physics service (a System). In every fixed step it builds what
// colliders and bodies were added or changed, moves colliders whose Transform moved, runs one
// simulation step of exactly fixedDeltaTime, writes dynamic bodies back to their Transforms and
// delivers trigger and collision callbacks. Once a frame, in the animation step (after Update,
// before LateUpdate and rendering), it writes the poses of interpolated bodies.
//
// Game code uses Physics (queries, settings), Rigidbody, the colliders and CharacterController;
// those talk to this class. Physics::... works only while an engine (and so this service) exists.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class Behaviour;
class BulletWorld;
class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct PhysicsProxy;

class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    // The running engine's physics world, or null.
    static PhysicsWorld* Current();

    const char* Name() const override { return "Physics"; }
    void OnFixedStep(float dt) override;
    void OnAnimate(float dt) override;

    // Settings (Physics forwards here).
    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // Components register while enabled; changes to their shape or settings come through here.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // Mass, kinematic, gravity, drag or constraints changed.
    void BodySettingsChanged(Rigidbody& body);

    // Builds what was added or changed since the last call; cheap when nothing was.
    void Flush();
    // Flush, then bring colliders in line with Transforms and layers that changed since the last
    // sync; cheap when none did.
    void Prepare();
    // Checks every collider's Transform and layer, now.
    void SyncTransforms();
    // Brings one proxy in line with its Transform and layer; true when its shapes must be rebuilt
    // (a new scale), which the next Flush does.
    bool SyncProxy(PhysicsProxy& proxy);

    PhysicsProxy* ProxyOf(const Collider& collider) const;
    PhysicsProxy* ProxyOf(const Rigidbody& body) const;
    BulletWorld& bullet() { return *bullet_; }
    // A list queries may fill and clear within one call, kept so they need not allocate.
    std::vector<Collider*>& scratchColliders() { return scratchColliders_; }

    // Character moves (CharacterController), all in world space, metres.
    struct CharacterHit {
        float distance = 0;  // along the sweep
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
        int32_t slot = -1;  // the proxy that was hit
    };
    // Sweeps the controller's capsule from `center` by `delta`; the first obstacle it runs into.
    bool SweepCharacter(const CharacterController& controller, const Vec3& center, const Vec3& delta,
                        CharacterHit& hit);
    // Sweeps an upright capsule standing in for `body` (cap centres `center` +- (0, halfSegment, 0),
    // `radius` metres) by `delta`: the first solid obstacle that the body's colliders may meet by
    // the layer table and the ignored pairs, approached rather than only touched. For walks by
    // position.
    bool SweepBody(const Rigidbody& body, const Vec3& center, float halfSegment, float radius,
                   const Vec3& delta, CharacterHit& hit);
    // The direction and depth (metres) to push the capsule at `center` out of its deepest overlap.
    bool CharacterPenetration(const CharacterController& controller, const Vec3& center, Vec3& push,
                              float& depth);
    // Surface normal of the hit proxy where a ray from `from` to `to` meets it.
    bool SurfaceNormal(int32_t slot, const Vec3& from, const Vec3& to, Vec3& normal) const;
    // Moves the controller's object so its capsule centre is at `center`.
    void PlaceCharacter(CharacterController& controller, const Vec3& center);

private:
    struct PairKey {
        uint64_t a = 0, b = 0;  // collider instance ids, a < b
        auto operator<=>(const PairKey&) const = default;
    };
    struct TouchingPair {
        PairKey key;
        Ref<Collider> first, second;  // first has the lower id
    };
    struct NewContact {
        Vec3 point;
        Vec3 normal;  // towards `first`
        float separation;
        float impulse;
    };
    struct NewCollision {
        TouchingPair pair;
        std::vector<NewContact> contacts;
    };

    void AttachCollider(Collider& collider, std::vector<Rigidbody*>& rebuild);
    void DetachCollider(Collider& collider, std::vector<Rigidbody*>& rebuild);
    void BuildStatic(Collider& collider, Rigidbody* owner);
    void BuildCharacter(CharacterController& controller);
    void RebuildBody(Rigidbody& body);
    void ApplyBodySettings(PhysicsProxy& proxy, const Rigidbody& body);
    void ApplyDamping(PhysicsProxy& proxy, const Rigidbody& body) const;
    void PlaceProxy(PhysicsProxy& proxy);
    Rigidbody* OwnerBody(const Collider& collider) const;
    void RefilterLayers(int layerA, int layerB);
    void IndexTransforms();
    void ApplyMoves();
    void BeforeStep();
    void AfterStep();
    void ProcessContacts();
    void Deliver(Collider& self, const std::function<void(Behaviour&)>& call);

    std::unique_ptr<BulletWorld> bullet_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers_ = true;

    bool structureDirty_ = false;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
    std::vector<int32_t> bodySlots_;  // sorted
    uint64_t lastSyncStamp_ = 0;      // Transform::CurrentStamp() when everything was last in line
    uint64_t lastLayerCount_ = 0;     // GameObject::LayerChangeCount() then
    float dampingStep_ = 0;           // the fixed step the bodies' damping was computed for, seconds

    std::vector<TouchingPair> triggerPairs_;  // sorted by key
    std::vector<PairKey> collisionPairs_;     // sorted
    // Reused each step so that contact processing does not allocate.
    std::vector<TouchingPair> triggersNow_;
    std::vector<PairKey> collisionsNow_;
    std::vector<Collider*> scratchColliders_;
    // Proxies by the transform they follow (sorted), as of bullet's slotsVersion indexedVersion_.
    std::vector<std::pair<const Transform*, int32_t>> byTransform_;
    uint64_t indexedVersion_ = ~0ull;
    std::vector<Transform*> moved_;  // reused by Prepare
};

}  // namespace engine
