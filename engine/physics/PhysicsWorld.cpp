/*
 * Keeps Bullet's collision objects in line with the engine's colliders, bodies and Transforms,
 * steps the simulation and turns contacts into callbacks. Adding a component or changing a
 * collider only queues it; Flush builds the proxies later, and Prepare then carries moved
 * Transforms and changed layers into Bullet. A fixed step applies kinematic moves, prepares,
 * steps, copies poses back and compares the touching pairs with those of the step before. Change
 * stamps separate poses written back from Bullet from those set by game code: such a write must be
 * followed by storing the new stamp in the proxy, or the next sync takes it for a warp.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsProxy.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// What Current() returns. The newest world takes it over, and it is null once that world has died.
PhysicsWorld* g_current = nullptr;

// Given to every object built here. Bullet by default multiplies the frictions of a pair, so two
// of these meet with 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
// Bodies slower than this (metres and radians per second) for two seconds fall asleep.
constexpr float kSleepLinear = 0.05f;
constexpr float kSleepAngular = 0.05f;

// Ordering by instance id makes the build order independent of memory addresses, and it brings
// equal pointers together, which std::unique needs. Every entry is dereferenced, so components
// must leave the dirty lists before they die.
template <class T>
void SortUnique(std::vector<T*>& items) {
    std::sort(items.begin(), items.end(),
              [](const T* a, const T* b) { return a->InstanceId() < b->InstanceId(); });
    items.erase(std::unique(items.begin(), items.end()), items.end());
}

// The offset is turned by the rotation even when `upright` then drops that rotation from the pose.
// At (1,0,0), turned 90 degrees about z, an offset of (0,1,0) becomes (-1,0,0) and the origin
// lands on (0,0,0).
btTransform PoseOf(const Vec3& position, const Quat& rotation, const Vec3& offset, bool upright) {
    btTransform pose;
    pose.setOrigin(ToBt(position + rotation * offset));
    pose.setRotation(upright ? btQuaternion::getIdentity() : ToBt(rotation));
    return pose;
}

btTransform PoseOf(const Transform& t, const Vec3& offset, bool upright) {
    return PoseOf(t.position(), t.rotation(), offset, upright);
}

// Gives an object that is not a simulated body new broadphase bounds (contact margin included), as
// btCollisionWorld::updateSingleAabb does, without its checks for continuous bodies.
void SetBounds(btCollisionWorld& world, btCollisionObject& object, const btVector3& low,
               const btVector3& high) {
    // The limit is on the squared diagonal: 1e12 means a box a million metres across. Static
    // objects may be larger.
    if (object.isStaticObject() || (high - low).length2() < btScalar(1e12)) {
        world.getBroadphase()->setAabb(object.getBroadphaseHandle(), low, high, world.getDispatcher());
    } else {
        world.updateSingleAabb(&object);  // too large to move: Bullet takes it out of the simulation
    }
}

// A mesh counts as solid even when it is marked as a trigger; BuildStatic applies the same rule
// when it sets the proxy's trigger flag.
bool IsSolid(const Collider& c) {
    return !c.isTrigger() || c.Geometry().kind == ShapeKind::Mesh;
}

}  // namespace

ENGINE_SYSTEM(PhysicsWorld, 100, [](const EngineOptions&) { return std::make_unique<PhysicsWorld>(); });

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletWorld>()) {
    // A second world is reported but still becomes the current one.
    if (g_current) Log::Error("[Physics] a second physics world was created while one is running");
    g_current = this;
    // Hands the member's starting value to Bullet, so both hold the same gravity from the
    // beginning.
    SetGravity(gravity_);
}

PhysicsWorld::~PhysicsWorld() {
    // Components are gone by now (the engine destroys objects before its systems). BulletWorld takes
    // every object out of Bullet's world before that world dies.
    bullet_.reset();
    // An older world that dies after a newer one was created must not clear the newer one's entry.
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_current;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    // Kept as well as passed on, because ApplyBodySettings reads it whenever a body with gravity
    // is built or changed.
    gravity_ = gravity;
    bullet_->dynamics().setGravity(ToBt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The range matters beyond the table itself: RefilterLayers shifts by these numbers, and a
    // shift of 32 or more is undefined.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warning("[Physics] IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) +
                     " and " + std::to_string(layerB));
        return;
    }
    // The pair is already in the requested state, so no proxy needs to be filtered again.
    if (bullet_->LayersCollide(layerA, layerB) == !ignore) return;
    bullet_->SetLayersCollide(layerA, layerB, !ignore);
    RefilterLayers(layerA, layerB);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // Layers outside the table are reported as not ignored, without a warning.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !bullet_->LayersCollide(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // Stored by instance id and not by proxy, so the setting outlives any rebuild of the two
    // colliders' objects.
    bullet_->SetIgnored(a.InstanceId(), b.InstanceId(), ignore);
    // Colliders still waiting in the dirty lists get their proxies first, so that the lookups
    // below can find them.
    Flush();
    if (PhysicsProxy* p = ProxyOf(a)) bullet_->Refilter(*p);
    if (PhysicsProxy* p = ProxyOf(b)) bullet_->Refilter(*p);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return bullet_->IsIgnored(a.InstanceId(), b.InstanceId());
}

void PhysicsWorld::RefilterLayers(int layerA, int layerB) {
    for (const auto& slot : bullet_->slots()) {
        // layerBits covers every collider of a compound, so a body is caught even if only one
        // child is on the layer. Layers 3 and 5 give the mask 8 + 32 = 40.
        if (slot && (slot->layerBits & ((1u << layerA) | (1u << layerB)))) bullet_->Refilter(*slot);
    }
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    // Only queues the collider. Its object appears at the next Flush, so a whole hierarchy can be
    // added and each body is still built just once.
    if (collider.registered_) return;
    collider.registered_ = true;
    dirtyColliders_.push_back(&collider);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.registered_) return;
    collider.registered_ = false;
    // Flush dereferences what is queued, so a collider that is going away must not stay in the
    // list.
    std::erase(dirtyColliders_, &collider);
    std::vector<Rigidbody*> rebuild;
    // Takes effect at once: a lone object is freed, while a body merely loses the entry for this
    // collider and is queued to be rebuilt without it.
    DetachCollider(collider, rebuild);
    for (Rigidbody* body : rebuild)
        dirtyBodies_.push_back(body);
    if (!rebuild.empty()) structureDirty_ = true;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider.registered_) return;
    // The collider may be queued several times; Flush drops the duplicates, then detaches and
    // attaches it afresh.
    dirtyColliders_.push_back(&collider);
    structureDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    // The proxy is created in Flush, which also collects the colliders that belong below the body.
    if (body.registered_) return;
    body.registered_ = true;
    dirtyBodies_.push_back(&body);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body.registered_) return;
    body.registered_ = false;
    std::erase(dirtyBodies_, &body);
    // Looked up by slot directly, since ProxyOf returns null for a body that is no longer
    // registered.
    PhysicsProxy* p = bullet_->At(body.proxySlot_);
    body.proxySlot_ = -1;
    if (!p) return;
    // Its colliders become static geometry (or join a body further up) at the next flush.
    for (Collider* c : p->colliders) {
        if (!c) continue;
        c->proxySlot_ = -1;
        c->childIndex_ = -1;
        dirtyColliders_.push_back(c);
    }
    // Triggers that travel with the body have proxies of their own. Their pointer to it is cleared
    // now, before the body can go away, and they are queued to look for another owner.
    for (const auto& slot : bullet_->slots()) {
        if (slot && slot.get() != p && slot->body == &body) {
            slot->body = nullptr;
            if (!slot->colliders.empty() && slot->colliders[0]) dirtyColliders_.push_back(slot->colliders[0]);
        }
    }
    // The slot number has to be read and taken out of the list before FreeProxy gives the proxy
    // up.
    std::erase(bodySlots_, p->slot);
    bullet_->FreeProxy(*p);
    structureDirty_ = true;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
    if (!body.registered_) return;
    // A body that was only just added has no proxy until this has run.
    Flush();
    PhysicsProxy* p = ProxyOf(body);
    if (!p || !p->rigid) return;
    // `dynamic` is the opposite of kinematic, so equal values mean that the mode has changed. The
    // full rebuild also chooses the colliders again, because a mesh may only move with a kinematic
    // body.
    if (p->dynamic == body.isKinematic()) {
        // Switching between kinematic and dynamic: take it out, change it, put it back.
        RebuildBody(body);
        return;
    }
    ApplyBodySettings(*p, body);
}

PhysicsProxy* PhysicsWorld::ProxyOf(const Collider& collider) const {
    // For a solid collider below a body this is the body's proxy, shared with the body's other
    // colliders. It is null before the first Flush.
    return collider.registered_ ? bullet_->At(collider.proxySlot_) : nullptr;
}

PhysicsProxy* PhysicsWorld::ProxyOf(const Rigidbody& body) const {
    return body.registered_ ? bullet_->At(body.proxySlot_) : nullptr;
}

Rigidbody* PhysicsWorld::OwnerBody(const Collider& collider) const {
    // Starts at the collider's own object and climbs, so the nearest registered body wins. A door
    // with a body inside a house with a body belongs to the door. Bodies that are not registered
    // are passed over.
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject().GetComponent<Rigidbody>();
        if (body && body->registered_) return body;
    }
    return nullptr;
}

// ---- building ---------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Works in a fixed order: proxies for new bodies, then the colliders, then the body shapes.
    // Colliders name the bodies they leave or join, so shapes can only be built once all of them
    // have been handled.
    if (!structureDirty_) return;
    // Cleared before the work starts, so that anything queued while building is kept for the next
    // Flush.
    structureDirty_ = false;

    SortUnique(dirtyBodies_);
    std::vector<Rigidbody*> rebuild = std::move(dirtyBodies_);
    dirtyBodies_.clear();
    for (Rigidbody* body : rebuild) {
        // A body that already has a proxy needs no new one, but it stays in `rebuild` and gets its
        // shape rebuilt below.
        if (!body->registered_ || ProxyOf(*body)) continue;
        PhysicsProxy& p = bullet_->NewProxy();
        p.kind = PhysicsProxy::Kind::Body;
        p.body = body;
        p.transform = &body->transform();
        p.gameObject = &body->gameObject();
        body->proxySlot_ = p.slot;
        // Keeps the list sorted by slot, so each loop over the bodies visits them in slot order.
        bodySlots_.insert(std::lower_bound(bodySlots_.begin(), bodySlots_.end(), p.slot), p.slot);
        // A new body gathers the colliders below it, which may be static or another body's now.
        std::vector<Collider*> below;
        body->GetComponentsInChildren<Collider>(below, true);
        for (Collider* c : below) {
            if (c->registered_) dirtyColliders_.push_back(c);
        }
    }

    // Must come after the loop above, which adds the colliders found below new bodies.
    SortUnique(dirtyColliders_);
    std::vector<Collider*> colliders = std::move(dirtyColliders_);
    dirtyColliders_.clear();
    for (Collider* c : colliders) {
        if (!c->registered_) continue;
        // Detaching queues the body the collider leaves, attaching the one it joins. A collider
        // that moves from one body to another therefore has both rebuilt.
        DetachCollider(*c, rebuild);
        AttachCollider(*c, rebuild);
    }

    // A body named by ten of its colliders is still rebuilt only once.
    SortUnique(rebuild);
    for (Rigidbody* body : rebuild) {
        if (body->registered_) RebuildBody(*body);
    }
}

void PhysicsWorld::DetachCollider(Collider& collider, std::vector<Rigidbody*>& rebuild) {
    PhysicsProxy* p = bullet_->At(collider.proxySlot_);
    collider.proxySlot_ = -1;
    const int child = collider.childIndex_;
    collider.childIndex_ = -1;
    if (!p) return;
    if (p->kind == PhysicsProxy::Kind::Body) {
        // The entry is cleared and not erased: the compound still holds its children in the old
        // order, and erasing would shift the indexes of the others. Contacts on a cleared child
        // are skipped, as ColliderAt gives null.
        if (child >= 0 && child < static_cast<int>(p->colliders.size()))
            p->colliders[static_cast<size_t>(child)] = nullptr;
        if (p->body) rebuild.push_back(p->body);
        return;
    }
    // Any other kind of proxy stands for this one collider alone, so it goes with it.
    bullet_->FreeProxy(*p);
}

void PhysicsWorld::AttachCollider(Collider& collider, std::vector<Rigidbody*>& rebuild) {
    // Tested first because a CharacterController is itself a Collider and would otherwise be
    // merged into a body above it or built as level geometry.
    if (auto* controller = dynamic_cast<CharacterController*>(&collider)) {
        BuildCharacter(*controller);
        return;
    }
    Rigidbody* owner = OwnerBody(collider);
    if (owner && IsSolid(collider)) {
        rebuild.push_back(owner);  // joins the body's shape when it is rebuilt
        return;
    }
    // Reached by colliders without a body, and by triggers below one: these keep an object of
    // their own that follows the owner.
    BuildStatic(collider, owner);
}

void PhysicsWorld::BuildStatic(Collider& collider, Rigidbody* owner) {
    const ColliderGeometry geometry = collider.Geometry();
    const Transform& t = collider.transform();
    PhysicsProxy& p = bullet_->NewProxy();
    p.kind = PhysicsProxy::Kind::Static;
    p.scale = t.lossyScale();
    p.shape.root = ShapeFactory::Make(geometry, p.scale, p.shape, p.offset);
    // The collider stays registered without a proxy and is tried again the next time it is queued.
    if (!p.shape.root) {
        Log::Warning("[Physics] '" + collider.name() + "': the collider has no shape and is not simulated");
        bullet_->FreeProxy(p);
        return;
    }
    p.colliders = {&collider};
    p.body = owner;
    p.transform = &t;
    p.gameObject = &collider.gameObject();
    p.layer = collider.gameObject().layer();
    p.layerBits = BulletWorld::LayerBitsOf(p);
    p.shape.root->setUserPointer(&collider);
    p.trigger = collider.isTrigger() && geometry.kind != ShapeKind::Mesh;
    p.moving = owner != nullptr;
    // A trigger takes its body's id, which RebuildBody also gives the body, so a body never sets
    // off its own triggers.
    p.ownerId = owner ? owner->InstanceId() : collider.InstanceId();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.root.get());
    object->setUserPointer(&p);
    object->setFriction(kFriction);
    int flags = p.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Bullet skips a pair when both objects are inactive. Keeping a moving trigger awake lets it
    // go on noticing bodies that have fallen asleep inside it.
    object->setActivationState(p.moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    p.object = std::move(object);
    // The proxy is not in the world yet, so this only sets the pose; the cached bounds are worked
    // out at the first placement after Insert.
    PlaceProxy(p);
    // Marks the current Transform as taken over. SyncProxy does nothing for the pose until this
    // stamp changes.
    p.syncedStamp = t.changeStamp();
    bullet_->Insert(p);
    collider.proxySlot_ = p.slot;
    collider.childIndex_ = 0;
}

void PhysicsWorld::BuildCharacter(CharacterController& controller) {
    const Transform& t = controller.transform();
    PhysicsProxy& p = bullet_->NewProxy();
    p.kind = PhysicsProxy::Kind::Character;
    p.scale = t.lossyScale();
    p.shape.root = ShapeFactory::Make(controller.Geometry(), p.scale, p.shape, p.offset);
    p.colliders = {&controller};
    // `body` stays null even below a Rigidbody, so trigger callbacks for a character go to its own
    // object only.
    p.character = &controller;
    p.transform = &t;
    p.gameObject = &controller.gameObject();
    p.layer = controller.gameObject().layer();
    p.layerBits = BulletWorld::LayerBitsOf(p);
    if (p.shape.root) p.shape.root->setUserPointer(&controller);
    p.moving = true;
    p.ownerId = controller.InstanceId();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.root.get());
    object->setUserPointer(&p);
    object->setFriction(kFriction);
    object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    object->setActivationState(DISABLE_DEACTIVATION);
    p.object = std::move(object);
    PlaceProxy(p);
    p.syncedStamp = t.changeStamp();
    bullet_->Insert(p);
    controller.proxySlot_ = p.slot;
    controller.childIndex_ = 0;
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    PhysicsProxy* p = ProxyOf(body);
    if (!p) return;
    // Releases the old members, but only those that still name this proxy; one that has meanwhile
    // been given another proxy keeps its new slot.
    for (Collider* old : p->colliders) {
        if (old && old->proxySlot_ == p->slot) {
            old->proxySlot_ = -1;
            old->childIndex_ = -1;
        }
    }

    const Transform& bt = body.transform();
    std::vector<Collider*> below;
    body.GetComponentsInChildren<Collider>(below, false);
    std::vector<Collider*> candidates;
    for (Collider* c : below) {
        if (!c->registered_ || dynamic_cast<CharacterController*>(c) || !IsSolid(*c)) continue;
        // A collider below a nested body belongs to that body, although it is also found from
        // here.
        if (OwnerBody(*c) != &body) continue;
        if (c->Geometry().kind == ShapeKind::Mesh && !body.isKinematic()) {
            Log::Warning("[Physics] '" + c->name() +
                         "': a mesh collider cannot move with a non-kinematic body; it is left out");
            continue;
        }
        candidates.push_back(c);
    }

    ShapeSet set;
    Vec3 offset(0.0f);
    std::vector<Collider*> members;
    const Vec3 bodyScale = bt.lossyScale();
    // A single collider on the body's own object is used without a compound. Its centre becomes
    // the proxy's offset, so the body turns about the collider's centre. A compound keeps a zero
    // offset and turns about the Transform's origin.
    if (candidates.size() == 1 && &candidates[0]->transform() == &bt) {
        set.root = ShapeFactory::Make(candidates[0]->Geometry(), bodyScale, set, offset);
        if (set.root) {
            set.root->setUserPointer(candidates[0]);
            members.push_back(candidates[0]);
        }
    } else if (!candidates.empty()) {
        auto compound = std::make_unique<btCompoundShape>();
        const Quat inverse = glm::inverse(bt.rotation());
        for (Collider* c : candidates) {
            const ColliderGeometry geometry = c->Geometry();
            if (geometry.kind == ShapeKind::Mesh) {
                Log::Warning("[Physics] '" + c->name() +
                             "': a mesh collider can only be a body's only collider");
                continue;
            }
            Vec3 center;
            std::unique_ptr<btCollisionShape> child =
                ShapeFactory::Make(geometry, c->transform().lossyScale(), set, center);
            if (!child) continue;
            child->setUserPointer(c);
            // The child's pose as seen from the body. Scale is already built into the shapes, so
            // distances are only turned back, never divided. With neither object rotated, a body
            // at (10,0,0) and a child at (10,2,0) with centre (0,0.5,0) give a child origin of
            // (0,2.5,0).
            const Quat localRotation = glm::normalize(inverse * c->transform().rotation());
            const Vec3 localPosition = inverse * (c->transform().position() - bt.position());
            compound->addChildShape(
                btTransform(ToBt(localRotation), ToBt(localPosition + localRotation * center)), child.get());
            // btCompoundShape does not own its children; `parts` keeps them alive. `members` grows
            // in the same step, so that its index equals the compound's child index, which
            // ColliderAt relies on.
            set.parts.push_back(std::move(child));
            members.push_back(c);
        }
        set.root = std::move(compound);
    }
    // A body without usable colliders still gets an object, so it can fall and be moved but
    // touches nothing.
    if (!set.root) set.root = std::make_unique<btCompoundShape>();

    // Where the body is now, as its object's pose: the simulated one when it exists already.
    Vec3 position = bt.position();
    Quat rotation = bt.rotation();
    Vec3 linear = body.pendingVelocity_, angular = body.pendingAngularVelocity_;
    if (p->rigid) {
        // The simulated pose, unless game code moved the object since it was last in line.
        if (bt.changeStamp() == p->syncedStamp) {
            // Undoes PoseOf with the offset of the old shape, so this has to run before the new
            // offset is stored further down.
            const btTransform& w = p->rigid->getWorldTransform();
            rotation = FromBt(w.getRotation());
            position = FromBt(w.getOrigin()) - rotation * p->offset;
        }
        // A body that is rebuilt in mid-flight keeps its speed; the pending velocities only serve
        // one that had no object yet.
        linear = FromBt(p->rigid->getLinearVelocity());
        angular = FromBt(p->rigid->getAngularVelocity());
        // Taken out before the shape is swapped, because Bullet caches contact data for each pair
        // based on the shapes it met.
        bullet_->Remove(*p);
        p->rigid->setCollisionShape(set.root.get());
    } else {
        // The mass of 1 only lasts until ApplyBodySettings runs below. There is no motion state:
        // AfterStep and OnAnimate write the Transforms themselves.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, set.root.get());
        auto rigid = std::make_unique<btRigidBody>(info);
        p->rigid = rigid.get();
        p->object = std::move(rigid);
        p->object->setUserPointer(p);
    }
    p->shape = std::move(set);  // the old shapes go only now that nothing points at them
    p->colliders = members;
    for (size_t i = 0; i < members.size(); ++i) {
        members[i]->proxySlot_ = p->slot;
        members[i]->childIndex_ = static_cast<int32_t>(i);
    }
    p->offset = offset;
    p->scale = bodyScale;
    p->layer = body.gameObject().layer();
    // Follows the assignment of `colliders`, since the bits are gathered from the colliders'
    // layers.
    p->layerBits = BulletWorld::LayerBitsOf(*p);
    p->ownerId = body.InstanceId();
    p->trigger = false;
    p->moving = true;
    // Placed before the settings are applied, because updateInertiaTensor there works from the
    // current rotation.
    p->rigid->setCenterOfMassTransform(PoseOf(position, rotation, offset, false));
    ApplyBodySettings(*p, body);
    if (p->dynamic) {
        // The factors drop speed along frozen axes: with X frozen, (3,0,2) becomes (0,0,2). They
        // are set by ApplyBodySettings, which must therefore come first.
        p->rigid->setLinearVelocity(ToBt(linear) * p->rigid->getLinearFactor());
        p->rigid->setAngularVelocity(ToBt(angular) * p->rigid->getAngularFactor());
    }
    // Both ends of the interpolation start at the same pose, so nothing is blended from an
    // outdated one.
    p->previousPosition = p->currentPosition = position;
    p->previousRotation = p->currentRotation = rotation;
    p->syncedStamp = bt.changeStamp();
    bullet_->Insert(*p);
}

void PhysicsWorld::ApplyBodySettings(PhysicsProxy& p, const Rigidbody& body) {
    btRigidBody& r = *p.rigid;
    const bool kinematic = body.isKinematic();
    int flags = r.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setCollisionFlags(flags);
    btVector3 inertia(0, 0, 0);
    // Inertia is worked out for dynamic bodies only. A kinematic one gets zero mass, which Bullet
    // treats as immovable by contacts, and its shape may be a triangle mesh that has no inertia.
    if (!kinematic) r.getCollisionShape()->calculateLocalInertia(body.mass(), inertia);
    r.setMassProps(kinematic ? 0.0f : body.mass(), inertia);
    r.updateInertiaTensor();
    if (kinematic || !body.useGravity()) {
        // Without this flag Bullet would give the body the world's gravity again when it is
        // inserted or when the world's gravity changes.
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    } else {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(ToBt(gravity_));
    }
    const RigidbodyConstraints c = body.constraints();
    // A factor of 0 locks an axis and 1 leaves it free.
    r.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    r.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                 HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    r.setFriction(kFriction);
    r.setRestitution(0.0f);
    // Continuous collision: a body that would travel more than half its thinnest half-size in one
    // step is swept as a sphere a little smaller than that, so small fast bodies (a thrown noise
    // maker, a dropped tool) stop at thin walls instead of passing through them.
    if (!kinematic) {
        btTransform identity;
        identity.setIdentity();
        btVector3 low, high;
        r.getCollisionShape()->getAabb(identity, low, high);
        const btVector3 half = (high - low) * 0.5f;
        // For a ball of radius 0.1 the threshold is 0.05 and the swept radius 0.08, so with steps
        // of 0.02 s the sweep begins above 2.5 metres per second.
        const btScalar thinnest = std::min(half.x(), std::min(half.y(), half.z()));
        // Shapes with no thickness or without bounds have no sensible sweep size.
        if (thinnest > 0 && thinnest < BT_LARGE_FLOAT) {
            r.setCcdMotionThreshold(thinnest * 0.5f);
            r.setCcdSweptSphereRadius(thinnest * 0.8f);
        }
    } else {
        // Zero turns the sweep off, also for a body that was dynamic before.
        r.setCcdMotionThreshold(0);
    }
    r.setSleepingThresholds(kSleepLinear, kSleepAngular);
    ApplyDamping(p, body);
    if (kinematic) {
        r.setActivationState(DISABLE_DEACTIVATION);
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Has to be forced: setActivationState leaves a body in DISABLE_DEACTIVATION as it is, and
        // that is the state of one that was kinematic until now.
        r.forceActivationState(ACTIVE_TAG);
        r.activate(true);
    }
    if (p.dynamic != !kinematic && p.inWorld) {
        // Stored before Refilter, so that the filter is worked out from the new mode. A proxy
        // outside the world only records the value.
        p.dynamic = !kinematic;
        bullet_->Refilter(p);
    }
    p.dynamic = !kinematic;
}

void PhysicsWorld::ApplyDamping(PhysicsProxy& p, const Rigidbody& body) const {
    // Bullet scales velocity by (1 - d)^dt each step; pick d so that one fixed step of dt seconds
    // scales it by 1 / (1 + drag * dt).
    const double dt = Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : 0.02;
    auto damping = [dt](float drag) {
        // Written as a negation so that NaN gives no damping either, just like zero and negative
        // drag.
        if (!(drag > 0)) return 0.0f;
        // With drag 1 and dt 0.02 the factor per step is 1 / 1.02 = 0.9804. Raised to the power of
        // 50 that is 0.3715, so d is 0.6285, and (1 - 0.6285)^0.02 gives 0.9804 again.
        const double perStep = 1.0 / (1.0 + drag * dt);
        return static_cast<float>(std::clamp(1.0 - std::pow(perStep, 1.0 / dt), 0.0, 1.0));
    };
    p.rigid->setDamping(damping(body.drag()), damping(body.angularDrag()));
}

// ---- transforms -------------------------------------------------------------------------------

void PhysicsWorld::PlaceProxy(PhysicsProxy& p) {
    const Transform& t = *p.transform;
    btCollisionObject& object = *p.object;
    btTransform& pose = object.getWorldTransform();
    // A character's capsule stays upright however its Transform is turned.
    const Quat rotation = p.kind == PhysicsProxy::Kind::Character ? Quat(1, 0, 0, 0) : t.rotation();
    // Only a new rotation changes the basis and the size of the bounds; a plain move reuses both.
    if (!p.placed || rotation != p.placedRotation) {
        pose.setRotation(ToBt(rotation));
        p.placedRotation = rotation;
        p.placed = true;
        p.boundsKnown = false;
    }
    const Vec3 position = t.position();
    pose.setOrigin(ToBt(p.offset == Vec3(0.0f) ? position : position + rotation * p.offset));
    object.setWorldTransform(pose);  // counts the change for Bullet's caches
    // Moved along with the pose, so the two do not differ and suggest a movement to Bullet.
    object.setInterpolationWorldTransform(pose);
    if (!p.inWorld) return;
    const btVector3& origin = pose.getOrigin();
    if (!p.boundsKnown) {
        btVector3 low, high;
        object.getCollisionShape()->getAabb(pose, low, high);
        // Stored relative to the origin. A sphere of radius 1 at x = 5 with a margin of 0.02 has
        // its low side at 3.98, stored as -1.02; moved to x = 8 it is 6.98, without asking the
        // shape again.
        const btScalar margin = gContactBreakingThreshold;
        p.boundsLow = low - btVector3(margin, margin, margin) - origin;
        p.boundsHigh = high + btVector3(margin, margin, margin) - origin;
        p.boundsKnown = true;
    }
    SetBounds(bullet_->dynamics(), object, origin + p.boundsLow, origin + p.boundsHigh);
}

void PhysicsWorld::Prepare() {
    // Runs before each step and before SweepBody. Afterwards Bullet matches every Transform and
    // layer.
    Flush();
    if (bullet_->slotsVersion() != indexedVersion_ || GameObject::LayerChangeCount() != lastLayerCount_) {
        // New or freed proxies, or a layer changed somewhere: check everything once.
        if (bullet_->slotsVersion() != indexedVersion_) IndexTransforms();
        SyncTransforms();
        // SyncTransforms has just dealt with these moves, so the list is emptied and not worked
        // through a second time.
        Transform::TakeMovedWatched(moved_);
        moved_.clear();
        return;
    }
    // Otherwise only the transforms that carry colliders and moved since the last time.
    Transform::TakeMovedWatched(moved_);
    if (moved_.empty()) return;
    bool reshaped = false;
    for (const Transform* t : moved_) {
        // The transform keeps where its first entry is; one that lost its colliders is not there.
        auto it = byTransform_.begin();
        const auto tag = static_cast<size_t>(t->watchTag());
        // A tag can be out of date, so both its range and the entry it leads to are checked. A
        // negative tag turns into a huge number here and fails the range test.
        if (tag < byTransform_.size() && byTransform_[tag].first == t) {
            it += static_cast<std::ptrdiff_t>(tag);
        } else {
            // Slots start at 0, so searching with -1 finds the first entry of this Transform, if
            // it has any.
            it = std::lower_bound(byTransform_.begin(), byTransform_.end(), std::make_pair(t, int32_t{-1}));
        }
        // An object with several colliders has one entry for each, next to one another.
        for (; it != byTransform_.end() && it->first == t; ++it) {
            if (PhysicsProxy* p = bullet_->At(it->second); p && p->object)
                reshaped = SyncProxy(*p) || reshaped;
        }
    }
    moved_.clear();
    // Waits until the loop is over, because a Flush frees and creates proxies while their slots
    // are being looked up here.
    if (reshaped) Flush();
}

void PhysicsWorld::IndexTransforms() {
    indexedVersion_ = bullet_->slotsVersion();
    byTransform_.clear();
    for (const auto& slot : bullet_->slots()) {
        if (!slot || !slot->transform) continue;
        byTransform_.emplace_back(slot->transform, slot->slot);
    }
    // Sorting by Transform and then slot puts the entries of one Transform side by side. Only the
    // index of the first is handed to Watch, and Prepare walks on from there.
    std::sort(byTransform_.begin(), byTransform_.end());
    for (size_t i = 0; i < byTransform_.size(); ++i) {
        if (i == 0 || byTransform_[i - 1].first != byTransform_[i].first)
            byTransform_[i].first->Watch(static_cast<int32_t>(i));
    }
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    bool reshaped = false;
    for (const auto& slot : bullet_->slots()) {
        // SyncProxy stands on the left of the || so that it still runs for the proxies after one
        // that has been reshaped.
        if (slot && slot->object) reshaped = SyncProxy(*slot) || reshaped;
    }
    lastSyncStamp_ = Transform::CurrentStamp();
    // Lets the next Prepare take its short path as long as no layer or slot changes.
    lastLayerCount_ = GameObject::LayerChangeCount();
    // Not done inside the loop, since Flush changes the very slots it runs over.
    if (reshaped) Flush();
}

bool PhysicsWorld::SyncProxy(PhysicsProxy& proxy) {
    PhysicsProxy* p = &proxy;
    // Returns true when new shapes are needed and the caller has to Flush. Layers come before the
    // stamp test, so a change of layer is noticed on an object that has not moved.
    if (const uint64_t layerChanges = GameObject::LayerChangeCount(); p->layerCheckedAt != layerChanges) {
        p->layerCheckedAt = layerChanges;
        const int layer = p->gameObject->layer();
        const uint32_t layerBits = BulletWorld::LayerBitsOf(*p);
        if (layer != p->layer || layerBits != p->layerBits) {
            p->layer = layer;
            p->layerBits = layerBits;
            bullet_->Refilter(*p);
        }
    }
    const uint64_t stamp = p->transform->changeStamp();
    if (stamp == p->syncedStamp) return false;
    p->syncedStamp = stamp;
    if (p->transform->lossyScale() != p->scale) {
        // A new scale needs new shapes.
        if (p->kind == PhysicsProxy::Kind::Body) {
            dirtyBodies_.push_back(p->body);
        } else if (!p->colliders.empty() && p->colliders[0]) {
            dirtyColliders_.push_back(p->colliders[0]);
        }
        structureDirty_ = true;
        return true;
    }
    // Static objects, triggers and characters are simply put where their Transform is.
    if (p->kind != PhysicsProxy::Kind::Body) {
        PlaceProxy(*p);
        return false;
    }
    const btTransform pose = PoseOf(*p->transform, p->offset, false);
    // Both poses are set to the target for a dynamic body, so interpolation shows a jump and not a
    // glide from the old place. It is also woken, since a sleeping body would stay hanging there.
    if (p->dynamic) {
        // Moved by game code: a warp.
        p->rigid->setCenterOfMassTransform(pose);
        p->rigid->activate(true);
        p->previousPosition = p->currentPosition = p->transform->position();
        p->previousRotation = p->currentRotation = p->transform->rotation();
        if (p->body) p->body->MarkWarped();
    } else {
        // Kinematic bodies travel there in the next step; Bullet derives their velocity.
        p->rigid->setWorldTransform(pose);
    }
    // Refreshes the broadphase bounds now, so queries made before the next step find the body at
    // its new place.
    bullet_->dynamics().updateSingleAabb(p->object.get());
    return false;
}

// ---- stepping ---------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt) {
    // The order matters: kinematic moves are written to Transforms before Prepare passes them to
    // Bullet, velocities are saved before the solver changes them, and callbacks run last, when
    // poses are final and game code may change the scene.
    Flush();
    // Bullet's damping values are worked out for one step length, so a new length needs new ones
    // even if no drag has changed.
    if (dt != dampingStep_) {
        dampingStep_ = dt;
        for (int32_t slot : bodySlots_) {
            PhysicsProxy* p = bullet_->At(slot);
            if (p && p->rigid && p->body) ApplyDamping(*p, *p->body);
        }
    }
    ApplyMoves();
    Prepare();
    BeforeStep();
    bullet_->Step(dt);
    AfterStep();
    ProcessContacts();
}

void PhysicsWorld::ApplyMoves() {
    // A kinematic body's move is its Transform's move at the start of the step, so the colliders on
    // its children (triggers) travel with it in the same step.
    for (int32_t slot : bodySlots_) {
        PhysicsProxy* p = bullet_->At(slot);
        if (!p || !p->body || p->dynamic || !(p->hasMovePosition || p->hasMoveRotation)) continue;
        Transform& t = p->body->transform();
        const Vec3 position = p->hasMovePosition ? p->movePosition : t.position();
        const Quat rotation = p->hasMoveRotation ? p->moveRotation : t.rotation();
        // A request serves one step; afterwards the body rests until it is given another.
        p->hasMovePosition = p->hasMoveRotation = false;
        t.SetPositionAndRotation(position, rotation);
    }
}

void PhysicsWorld::BeforeStep() {
    for (int32_t slot : bodySlots_) {
        PhysicsProxy* p = bullet_->At(slot);
        // After the step this velocity already contains the response to the hit, and
        // OnCollisionEnter would report too small an impact speed.
        if (p && p->rigid) p->velocityBefore = FromBt(p->rigid->getLinearVelocity());
    }
}

void PhysicsWorld::AfterStep() {
    // Remembers whether any Transform changed since the last sync. If none did, the writes below
    // are the only new ones and the stamp can move on past them.
    const bool clean = Transform::CurrentStamp() == lastSyncStamp_;
    for (int32_t slot : bodySlots_) {
        PhysicsProxy* p = bullet_->At(slot);
        if (!p || !p->rigid || !p->body) continue;
        // For a kinematic body the Transform leads and Bullet follows, so there is nothing to copy
        // back.
        if (!p->dynamic) continue;
        Transform& t = p->body->transform();
        const btTransform& w = p->rigid->getWorldTransform();
        const Quat rotation = FromBt(w.getRotation());
        // The reverse of PoseOf: with offset (0,1,0) and no rotation, an object at height 5 puts
        // its Transform at height 4.
        const Vec3 position = FromBt(w.getOrigin()) - rotation * p->offset;
        // Shifted even for a body at rest, so that both poses become equal and the blend stands
        // still.
        p->previousPosition = p->currentPosition;
        p->previousRotation = p->currentRotation;
        // A resting body leaves its Transform alone, which spares everything that reacts to
        // changed Transforms.
        if (position == p->currentPosition && rotation == p->currentRotation) continue;
        p->currentPosition = position;
        p->currentRotation = rotation;
        // Interpolated bodies get their Transform in OnAnimate, once per frame.
        if (p->body->interpolation() == RigidbodyInterpolation::None) {
            t.SetPositionAndRotation(position, rotation);
            p->syncedStamp = t.changeStamp();
        }
    }
    if (clean) lastSyncStamp_ = Transform::CurrentStamp();
}

void PhysicsWorld::OnAnimate(float) {
    if (bodySlots_.empty()) return;
    const TimeState& time = Time::State();
    // How far the frame lies past the last fixed step: with steps of 0.02, time 1.03 and fixed
    // time 1.02 give 0.5. The picture shows the way between the last two steps and so trails the
    // simulation by up to one step.
    const float alpha =
        time.fixedDeltaTime > 0
            ? math::Clamp01(static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime))
            : 1.0f;
    const bool clean = Transform::CurrentStamp() == lastSyncStamp_;
    for (int32_t slot : bodySlots_) {
        PhysicsProxy* p = bullet_->At(slot);
        if (!p || !p->dynamic || !p->body || p->body->interpolation() != RigidbodyInterpolation::Interpolate)
            continue;
        Transform& t = p->body->transform();
        if (t.changeStamp() != p->syncedStamp) continue;  // moved by game code: the next step teleports it
        t.SetPositionAndRotation(glm::mix(p->previousPosition, p->currentPosition, alpha),
                                 math::Slerp(p->previousRotation, p->currentRotation, alpha));
        // Tells SyncProxy that this blended pose is not a move by game code; otherwise the body
        // would be warped back to it at the next step.
        p->syncedStamp = t.changeStamp();
    }
    if (clean) lastSyncStamp_ = Transform::CurrentStamp();
}

// ---- contacts ---------------------------------------------------------------------------------

void PhysicsWorld::ProcessContacts() {
    btDispatcher* dispatcher = bullet_->dynamics().getDispatcher();
    const int manifolds = dispatcher->getNumManifolds();
    // With pairs left from the last step the work goes on even without manifolds, because their
    // exits still have to be reported.
    if (manifolds == 0 && triggerPairs_.empty() && collisionPairs_.empty()) return;
    // The lists are members that are swapped at the end, so their memory is reused from step to
    // step.
    std::vector<TouchingPair>& triggers = triggersNow_;
    std::vector<PairKey>& collisions = collisionsNow_;
    triggers.clear();
    collisions.clear();
    std::vector<NewCollision> fresh;
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // Bullet keeps a manifold while the bounds of two objects overlap, whether or not they
        // touch.
        if (count == 0) continue;
        const PhysicsProxy* a = PhysicsProxy::Of(m->getBody0());
        const PhysicsProxy* b = PhysicsProxy::Of(m->getBody1());
        if (!a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        // Characters report what they touch through Move(), not through collision callbacks.
        if (!trigger &&
            (a->kind == PhysicsProxy::Kind::Character || b->kind == PhysicsProxy::Kind::Character))
            continue;
        // The contact's index names a child only for compounds. For other shapes -1 is passed, and
        // ColliderAt returns their single collider.
        const bool compoundA = m->getBody0()->getCollisionShape()->isCompound();
        const bool compoundB = m->getBody1()->getCollisionShape()->isCompound();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // A positive distance is a gap within the contact margin. Triggers need a real touch,
            // while solid pairs count from the margin on.
            if (trigger && pt.getDistance() > 0) continue;
            Collider* ca = a->ColliderAt(compoundA ? pt.m_index0 : -1);
            Collider* cb = b->ColliderAt(compoundB ? pt.m_index1 : -1);
            if (!ca || !cb) continue;
            // The lower id comes first, so a pair has one key whichever object Bullet puts first:
            // ids 12 and 7 always give {7, 12}.
            const bool aFirst = ca->InstanceId() < cb->InstanceId();
            const PairKey key = aFirst ? PairKey{ca->InstanceId(), cb->InstanceId()}
                                       : PairKey{cb->InstanceId(), ca->InstanceId()};
            if (trigger) {
                triggers.push_back({key, aFirst ? ca : cb, aFirst ? cb : ca});
                continue;
            }
            collisions.push_back(key);
            // The pair touched in the last step already, so there is no new Enter. The search
            // depends on the list being sorted, which is done below before it is stored.
            if (std::binary_search(collisionPairs_.begin(), collisionPairs_.end(), key)) continue;
            // Further points of the same pair join its entry, so it is reported once with all its
            // contacts.
            auto it = std::find_if(fresh.begin(), fresh.end(),
                                   [&](const NewCollision& n) { return n.pair.key == key; });
            if (it == fresh.end()) {
                fresh.push_back({{key, aFirst ? ca : cb, aFirst ? cb : ca}, {}});
                it = fresh.end() - 1;
            }
            // Bullet's normal points from the second object towards the first.
            const Vec3 normal = FromBt(pt.m_normalWorldOnB);
            // The point lies midway between the two surfaces. The normal is stored pointing
            // towards the collider with the lower id.
            it->contacts.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                    aFirst ? normal : -normal, pt.getDistance(), pt.getAppliedImpulse()});
        }
    }
    auto byKey = [](const TouchingPair& x, const TouchingPair& y) { return x.key < y.key; };
    // Several points or manifolds can name the same pair; after sorting, one entry per key is
    // left. The merge below needs this order too.
    std::sort(triggers.begin(), triggers.end(), byKey);
    triggers.erase(std::unique(triggers.begin(), triggers.end(),
                               [](const TouchingPair& x, const TouchingPair& y) { return x.key == y.key; }),
                   triggers.end());
    std::sort(collisions.begin(), collisions.end());
    collisions.erase(std::unique(collisions.begin(), collisions.end()), collisions.end());
    // Gives callbacks an order by id that does not depend on Bullet's order of manifolds.
    std::sort(fresh.begin(), fresh.end(),
              [](const NewCollision& x, const NewCollision& y) { return x.pair.key < y.pair.key; });

    enum class Phase { Enter, Stay, Exit };
    std::vector<std::pair<TouchingPair, Phase>> triggerEvents;
    size_t i = 0, j = 0;
    // Walks both sorted lists side by side. If 1-2 and 3-4 touched before and 3-4 and 5-6 touch
    // now, the result is Exit for 1-2, Stay for 3-4 and Enter for 5-6.
    while (i < triggerPairs_.size() || j < triggers.size()) {
        if (j == triggers.size() || (i < triggerPairs_.size() && triggerPairs_[i].key < triggers[j].key)) {
            // Pairs whose collider stopped being simulated end silently, as in common engines.
            const TouchingPair& gone = triggerPairs_[i++];
            const Collider* x = gone.first.Get();
            const Collider* y = gone.second.Get();
            if (x && y && x->registered_ && y->registered_) triggerEvents.emplace_back(gone, Phase::Exit);
        } else if (i == triggerPairs_.size() || triggers[j].key < triggerPairs_[i].key) {
            triggerEvents.emplace_back(triggers[j++], Phase::Enter);
        } else {
            triggerEvents.emplace_back(triggers[j++], Phase::Stay);
            ++i;
        }
    }
    // Stored before any callback runs. The events hold copies of their pairs, so they do not
    // depend on these lists.
    triggerPairs_.swap(triggers);
    collisionPairs_.swap(collisions);

    auto velocityOf = [this](const Collider& c) -> Vec3 {
        const PhysicsProxy* p = ProxyOf(c);
        if (!p) return Vec3(0.0f);
        if (p->kind == PhysicsProxy::Kind::Character) return p->character->velocity();
        if (p->kind == PhysicsProxy::Kind::Body) return p->velocityBefore;
        // A trigger that travels with a body has no velocity of its own, so the body's is used.
        if (p->body) {
            if (const PhysicsProxy* owner = ProxyOf(*p->body)) return owner->velocityBefore;
        }
        return Vec3(0.0f);
    };
    auto bodyOf = [this](const Collider& c) -> Rigidbody* {
        const PhysicsProxy* p = ProxyOf(c);
        return p ? p->body : nullptr;
    };

    for (const NewCollision& n : fresh) {
        Collider* first = n.pair.first.Get();
        Collider* second = n.pair.second.Get();
        if (!first || !second) continue;
        // The other collider's speed as seen from the first. If the first moves at 2 along x
        // towards a wall, it is told -2 and the wall +2; `sign` makes the change of side.
        const Vec3 relative = velocityOf(*second) - velocityOf(*first);
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? first : second;
            Collider* other = side == 0 ? second : first;
            // The callback for the first side may have destroyed either collider, so both are
            // checked again before the second.
            if (!n.pair.first || !n.pair.second) break;
            const float sign = side == 0 ? 1.0f : -1.0f;
            Collision collision;
            collision.collider = other;
            collision.rigidbody = bodyOf(*other);
            collision.transform = &other->transform();
            collision.gameObject = &other->gameObject();
            collision.relativeVelocity = relative * sign;
            for (const NewContact& c : n.contacts) {
                // After the sign is applied the normal points towards `self`, so the summed
                // impulse is the push that `self` received.
                collision.contacts.push_back({c.point, c.normal * sign, c.separation, self, other});
                collision.impulse += c.normal * (c.impulse * sign);
            }
            Deliver(*self, [&collision](Behaviour& b) { b.OnCollisionEnter(collision); });
        }
    }

    for (const auto& [pair, phase] : triggerEvents) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? pair.first : pair.second).Get();
            Collider* other = (side == 0 ? pair.second : pair.first).Get();
            // As with collisions, a destroyed partner ends the event for both sides.
            if (!self || !other) break;
            Deliver(*self, [other, phase = phase](Behaviour& b) {
                if (phase == Phase::Enter) {
                    b.OnTriggerEnter(*other);
                } else if (phase == Phase::Stay) {
                    b.OnTriggerStay(*other);
                } else {
                    b.OnTriggerExit(*other);
                }
            });
        }
    }
}

void PhysicsWorld::Deliver(Collider& self, const std::function<void(Behaviour&)>& call) {
    // The collider's object and, when the collider sits on a child, its body's object. Like common
    // engines, disabled behaviours hear about contacts too (so they can enable themselves).
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (const PhysicsProxy* p = ProxyOf(self); p && p->body && &p->body->gameObject() != targets[0])
        targets[1] = &p->body->gameObject();
    // A copy of the list as weak references: callbacks may add or remove components, which would
    // upset a loop over the object's own list.
    std::vector<Ref<Behaviour>> receivers;
    for (GameObject* target : targets) {
        // Tested for each target in turn, so a callback on the collider's object can still
        // deactivate the body's object before its turn.
        if (!target || !target->activeInHierarchy()) continue;
        receivers.clear();
        for (const auto& component : target->components()) {
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) receivers.emplace_back(b);
        }
        for (const Ref<Behaviour>& r : receivers) {
            if (Behaviour* b = r.Get(); b && !b->IsDestroyPending()) call(*b);
        }
    }
}

// ---- characters -------------------------------------------------------------------------------

bool PhysicsWorld::SweepCharacter(const CharacterController& controller, const Vec3& center,
                                  const Vec3& delta, CharacterHit& hit) {
    PhysicsProxy* p = ProxyOf(controller);
    const float length = math::Magnitude(delta);
    // Without a proxy or a distance to cover nothing is hit, and `hit` stays untouched. Unlike
    // SweepBody, this does not call Prepare, so it sees the world as last synchronised.
    if (!p || length <= 0) return false;
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(ToBt(center));
    to.setOrigin(ToBt(center + delta));
    BulletWorld::SweepHit h;
    if (!bullet_->SweepObstacles(*p, from, to, h)) return false;
    // Bullet reports a fraction of the way: 0.4 of a 0.5 metre move is 0.2 metres.
    hit.distance = h.fraction * length;
    hit.point = h.point;
    hit.normal = h.normal;
    // A slot number and not a pointer; SurfaceNormal takes it to look the obstacle up again.
    hit.slot = h.proxy ? h.proxy->slot : -1;
    return true;
}

bool PhysicsWorld::SweepBody(const Rigidbody& body, const Vec3& center, float halfSegment, float radius,
                             const Vec3& delta, CharacterHit& hit) {
    Prepare();
    PhysicsProxy* p = ProxyOf(body);
    const float length = math::Magnitude(delta);
    if (!p || length <= 0 || radius <= 0) return false;
    // The length passed is that of the middle part between the cap centres: a half segment of 0.5
    // and a radius of 0.3 make a capsule 1.6 tall. A negative half segment counts as 0, which
    // leaves a sphere.
    btCapsuleShape capsule(radius, 2.0f * std::max(halfSegment, 0.0f));
    btTransform from, to;
    from.setIdentity();
    to.setIdentity();
    from.setOrigin(ToBt(center));
    to.setOrigin(ToBt(center + delta));
    BulletWorld::SweepHit h;
    if (!bullet_->SweepObstacles(*p, capsule, from, to, h)) return false;
    hit.distance = h.fraction * length;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.slot = h.proxy ? h.proxy->slot : -1;
    return true;
}

bool PhysicsWorld::CharacterPenetration(const CharacterController& controller, const Vec3& center, Vec3& push,
                                        float& depth) {
    PhysicsProxy* p = ProxyOf(controller);
    if (!p) return false;
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    // Really moves the character's object to the tested place and leaves it there. The Transform
    // is not touched, so PlaceCharacter has to set the final position.
    p->object->setWorldTransform(pose);
    bullet_->dynamics().updateSingleAabb(p->object.get());
    return bullet_->DeepestPenetration(*p, push, depth);
}

bool PhysicsWorld::SurfaceNormal(int32_t slot, const Vec3& from, const Vec3& to, Vec3& normal) const {
    const PhysicsProxy* p = bullet_->At(slot);
    // False when the slot has no object or the ray misses it. The slot should come from a sweep
    // just made, since its proxy can be freed by a later Flush.
    return p && p->object && bullet_->RayAgainst(*p, from, to, normal);
}

void PhysicsWorld::PlaceCharacter(CharacterController& controller, const Vec3& center) {
    PhysicsProxy* p = ProxyOf(controller);
    Transform& t = controller.transform();
    const bool clean = Transform::CurrentStamp() == lastSyncStamp_;
    // A controller without a proxy has no stored offset, so it is worked out from its centre and
    // scale.
    const Vec3 offset = p ? p->offset : controller.center() * t.lossyScale();
    // The given centre is the capsule's. With offset (0,0.9,0) and no rotation, a centre at
    // (2,0.9,0) puts the Transform at (2,0,0).
    t.SetPosition(center - t.rotation() * offset);
    if (!p) return;
    btTransform pose;
    pose.setIdentity();
    pose.setOrigin(ToBt(center));
    p->object->setWorldTransform(pose);
    p->object->setInterpolationWorldTransform(pose);
    bullet_->dynamics().updateSingleAabb(p->object.get());
    // The object is already in place, so the next sync need not place it again.
    p->syncedStamp = t.changeStamp();
    if (clean) lastSyncStamp_ = Transform::CurrentStamp();
}

}  // namespace engine
