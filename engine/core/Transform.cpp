/*
 * Stores each object's position, rotation and scale relative to its parent and derives the world
 * matrix and rotation from them when they are out of date. Setters write the local values and call
 * MarkDirty, which spreads down the subtree; setters that take world values first convert them
 * through the parent. SetParent keeps the child lists, the scene's root list and the owning scene
 * in step. The change stamp and the list of moved watched transforms are shared by all transforms.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t g_stamp = 0;
// Raw pointers, each present at most once, which listed_ ensures.
std::vector<Transform*> g_movedWatched;
}  // namespace

ENGINE_COMPONENT(Transform) {}

Transform::Transform() = default;
Transform::~Transform() {
    // Keeps a destroyed transform from being handed out by TakeMovedWatched.
    if (listed_) std::erase(g_movedWatched, this);
}

void Transform::TakeMovedWatched(std::vector<Transform*>& out) {
    out.clear();
    // Swapping gives the caller's emptied buffer to the list, so its memory is reused. Clearing
    // listed_ afterwards lets the same transforms be listed again on their next move.
    out.swap(g_movedWatched);
    for (Transform* t : out)
        t->listed_ = false;
}

uint64_t Transform::CurrentStamp() {
    return g_stamp;
}

void Transform::MarkDirty() {
    // Stamp and list are updated before the early return, so a transform moved again while still
    // dirty is reported as changed all the same.
    changeStamp_ = ++g_stamp;
    if (watched_ && !listed_) {
        listed_ = true;
        g_movedWatched.push_back(this);
    }
    if (dirty_) return;  // a dirty transform's whole subtree is already dirty
    dirty_ = true;
    for (Transform* child : children_)
        child->MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    // Translation * rotation * scale, written out: the rotation's axes scaled, then the position.
    Mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns applies scale before rotation. With scale 2 on x, no rotation and
    // position (5, 0, 0), the local point (1, 0, 0) lands at 2 + 5 = 7 on x.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        // Rotation is kept apart from the matrix, whose columns also contain scale; normalizing
        // stops rounding errors from building up along deep chains.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

Mat4 Transform::worldToLocalMatrix() const {
    // Inverted anew on each call, so keep the result when converting many points.
    return glm::inverse(localToWorldMatrix());
}

void Transform::SetPosition(const Vec3& p) {
    if (parent_) {
        // Undoes the parent's placement: under an unrotated parent at x = 10 with scale 2, world x
        // = 14 becomes local x = 2.
        localPosition_ = Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f));
    } else {
        localPosition_ = p;
    }
    MarkDirty();
}

void Transform::SetRotation(const Quat& q) {
    if (parent_) {
        // World rotation is parent * local, so the parent's inverse goes on the left. With the
        // parent turned 90 degrees and a target of 120 about the same axis, the local turn is 30.
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies scales per axis and ignores rotations, so it is only approximate when a rotated
// object sits under a non-uniformly scaled one.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s *= t->localScale_;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::TransformVector(const Vec3& v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return Vec3(localToWorldMatrix() * Vec4(v, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + delta);
    } else {
        SetPosition(position() + TransformDirection(delta));
    }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    const Quat r = math::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * math::AngleAxis(degrees, axis));
    } else {
        SetRotation(math::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (math::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    GameObject& go = gameObject();
    // The world pose has to be read before parent_ changes, as it is derived from the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    Scene* oldScene = go.scene();
    // A transform is listed either among its parent's children or among its scene's roots, so it
    // leaves the one before joining the other.
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (oldScene) {
        oldScene->RemoveRoot(&go);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // A child lives in its parent's scene.
        if (Scene* target = parent_->gameObject().scene(); target && target != oldScene && oldScene) {
            target->Adopt(oldScene->Release(&go));
        }
    } else if (oldScene) {
        // Detaching leaves the object in the scene it was in, now as a root.
        oldScene->AddRoot(&go);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent_) {
            const Vec3 ps = parent_->lossyScale();
            // Divides out the new parent's scale: world scale 6 under a parent of 3 gives local 2.
            // An axis on which the parent has scale 0 gets 0 instead of a division by zero.
            localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                               ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values were kept, because the world values now depend on another
    // parent, and localScale_ was written above without marking.
    MarkDirty();
    // Told last, when links, scene and pose are final.
    if (World* world = World::Current()) world->OnParentChanged(go);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Matches one name per level: "Arm/Hand" looks for a child "Arm", then for "Hand" below it. If
// that fails, the next sibling also named "Arm" is tried.
Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* siblings = parent_ ? &parent_->children_ : nullptr;
    if (siblings) {
        auto it = std::find(siblings->begin(), siblings->end(), this);
        return static_cast<int>(it - siblings->begin());
    }
    if (const Scene* s = gameObject().scene()) {
        const auto& roots = s->rootObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

namespace {
template <class T>
void MoveWithin(std::vector<T>& v, T item, int index) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    v.erase(it);
    // The index counts positions after the removal, so moving A to 1 in A, B, C gives B, A, C.
    // Values out of range end up first or last.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, item);
}
}  // namespace

// Order among siblings does not affect world values, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveWithin(parent_->children_, this, index);
    } else if (Scene* s = gameObject().scene()) {
        MoveWithin(s->roots_, &gameObject(), index);
    }
}

void Transform::SetAsLastSibling() {
    // Relies on MoveWithin clamping the large index to the end.
    SetSiblingIndex(1 << 30);
}

// Starts at the transform itself, so it counts as its own child; SetParent relies on this to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // Each SetParent call removes the child from children_, which ends the loop and rules out
    // iterating over the list directly. Children keep their world pose, and the last one is
    // detached first.
    while (!children_.empty())
        children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
